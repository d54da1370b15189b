#pragma once

class QWidget;

namespace platform {

// Centres a window by its frame on its owner's frame, or on the screen when it has none; call it as
// the window is shown. A window manager frames a window only once it is on the screen: until then
// its frame is reckoned as that of another framed window of the program, and the window is centred
// again if its own frame turns out otherwise.
void centreWindow(QWidget* window);

}
