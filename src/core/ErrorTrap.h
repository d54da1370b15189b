#pragma once

#include <functional>

// A procedure with an error number runs its body here: a failure stores its description in the
// main window's last error text and reports the number; the rest of the body does not run.
// Returns true when the body ran to its end.
bool trapErrors(int errorNumber, const std::function<void()>& body);

// A step whose failure is harmless: a failure is swallowed and the caller goes on.
void ignoreErrors(const std::function<void()>& step);

// Raises a failure with a short description, for the checks the runtime would make itself
// (a conversion that fails, an index outside a list).
[[noreturn]] void raiseError(const char* description);
