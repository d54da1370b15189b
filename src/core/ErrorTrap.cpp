/*
 * Failures travel as exceptions: one function throws them, the other stops those derived from
 * std::exception.
 */
#include "core/ErrorTrap.h"

#include "platform/PlatformError.h"

#include <exception>

namespace core {

void ignoreErrors(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

void raiseError(const char* description)
{
    throw platform::PlatformError(QString::fromUtf8(description));
}

}
