#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

namespace platform {

// The program speaks in path texts ("C:\Data\TXT"): "\" is the only separator and an absolute
// path starts with a drive letter and ":". Only this table turns such a text into a host path.
class Paths {
public:
    // Replaces the whole table with C: -> host root "/".
    static void resetDrives();
    // Maps a drive letter (A..Z, either case) to a host folder.
    static void setDrive(QChar letter, const std::filesystem::path& hostFolder);
    static void clearDrives();
    // Drive texts in letter order ("c:"), as a drive list offers them.
    static QStringList drives();

    // The folder a relative path text is resolved against (a path text, absolute).
    static QString currentFolder();
    static void setCurrentFolder(const QString& pathText);

    // The path text made absolute: "X:..." stays, "\x" takes the current drive, others are
    // joined to the current folder.
    static QString absolute(const QString& pathText);
    // The names a path text made absolute walks through below its drive's root: "/" separates
    // as "\" does, "." and ".." are taken out (never above the root), and trailing blanks and
    // dots of a name are dropped ("C:\out\ " and "C:\out." are "C:\out").
    static QStringList parts(const QString& pathText);
    // Host path for a path text; throws PlatformError for an unknown drive or an empty text.
    static std::filesystem::path toHost(const QString& pathText);
    // Path text for a host path; empty when no drive holds it or a name on the way is not one
    // that a path text can hold.
    static QString fromHost(const std::filesystem::path& host);
    // The path text name of one host file name; none when no path text can name that file (it
    // holds "\", is no valid text of the file system's encoding, or ends in a blank or a dot).
    static std::optional<QString> nameText(const std::filesystem::path& hostName);
};

}
