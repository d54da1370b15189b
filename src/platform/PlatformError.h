#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A platform operation that failed; the description is short English, as it reaches the log.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& description)
        : std::runtime_error(description.toStdString())
    {
    }
};

}
