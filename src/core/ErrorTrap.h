#pragma once

#include <functional>

namespace core {

// A step whose failure is harmless: a failure is swallowed and the caller goes on.
void ignoreErrors(const std::function<void()>& step);

// Raises a failure with a short description, for the checks the runtime would make itself
// (a conversion that fails, an index outside a list).
[[noreturn]] void raiseError(const char* description);

}
