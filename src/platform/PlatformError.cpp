/*
 * Maps a host error number to the short description a PlatformError carries; numbers without a
 * case keep the general access error set at the start.
 */
#include "platform/PlatformError.h"

#include <cerrno>
#include <system_error>

namespace platform {

PlatformError osError(int errnum, const std::filesystem::path& host, Sought sought)
{
    const char* text = "Path/File access error";
    switch (errnum) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: {
        std::error_code ec;
        // When a file was sought, an existing parent folder means only the file is missing: with
        // "/a" present, "/a/x" gives "File not found". The error_code form does not throw when the
        // check itself fails, which then counts as no folder.
        const bool inFolder = sought == Sought::File && std::filesystem::is_directory(host.parent_path(), ec);
        text = inFolder ? "File not found" : "Path not found";
        break;
    }
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
        text = "Permission denied";
        break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        text = "Disk full";
        break;
    case EEXIST:
        text = "File already exists";
        break;
    case EMFILE:
    case ENFILE:
        text = "Too many files";
        break;
    case ENAMETOOLONG:
    case EILSEQ:
        text = "Bad file name or number";
        break;
    case ENOMEM:
        text = "Out of memory";
        break;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        text = "Disk not ready";
        break;
    case EIO:
        text = "Device I/O error";
        break;
    default:
        break;
    }
    return PlatformError(QString::fromLatin1(text));
}

}
