#pragma once

namespace platform {

// Makes the toolkit's message boxes and a modal show of the window itself the dialogs' defaults.
void useDefaultDialogs();

}
