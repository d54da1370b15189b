#pragma once

namespace platform {

// Makes the toolkit's message box and a modal show of the window itself the dialogs' defaults.
void useDefaultDialogs();

}
