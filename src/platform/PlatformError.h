#pragma once

#include <QString>
#include <filesystem>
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

// What a failed file operation was after: a file, or a folder itself.
enum class Sought { File, Folder };

// The failure of an operation on a host path, described from the operating system's error number.
// Something missing is "File not found" only when a file was sought in a folder that exists;
// otherwise it is "Path not found".
PlatformError osError(int errnum, const std::filesystem::path& host, Sought sought);

}
