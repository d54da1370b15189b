#pragma once

#include <functional>

class QWidget;
class QWindow;

namespace platform {

// A window without a task-bar button of its own. Being a tool window does not keep every window
// manager from listing it, so the window manager is asked to leave it out each time the window is
// shown (it forgets the request when the window is hidden).
void leaveOutOfTaskBar(QWidget* window);

// The request to the window manager, for a window about to be mapped or already on the screen;
// tests replace it. Without a window manager to ask (the offscreen platform) it does nothing.
using TaskBarRequestFn = std::function<void(QWindow* window)>;
void setTaskBarRequest(TaskBarRequestFn fn);

}
