#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>

namespace platform {

// "ANSI" is the system code page of the program's users, Windows-1256; "Unicode" is UTF-16LE
// with the byte order mark FF FE.
enum class TextFormat { Ansi, Unicode };

// When a whole-file write or copy reaches the disk: EachFile before it takes the target's place;
// Later with the next flushToDisk, for a batch of new files of which a crash can leave only an
// unfinished whole (an export root that was never reported made). Either way the bytes go to a
// file without a name first (where the file system cannot make one, to one under a temporary name
// of the program's own beside the target, see isTemporaryName), and the target's name never holds
// a part of them.
enum class Sync { EachFile, Later };

// Windows-1256 <-> text; a character the code page cannot hold becomes "?".
QByteArray encodeAnsi(const QString& text);
QString decodeAnsi(const QByteArray& bytes);
QByteArray encodeUnicode(const QString& text); // with the byte order mark
QString decodeUnicode(const QByteArray& bytes); // a leading byte order mark is dropped

// The whole file at a host path as bytes; throws PlatformError when it cannot be read.
QByteArray readHostFile(const std::filesystem::path& host);

// The file system object: every operation takes path texts and throws PlatformError with a short
// English description when it fails. Each call opens and closes what it touches.
class FileSystem {
public:
    bool fileExists(const QString& path) const;
    bool folderExists(const QString& path) const;

    // The whole file as bytes.
    QByteArray readBytes(const QString& path) const;
    // The whole file as text.
    QString readAll(const QString& path, TextFormat format = TextFormat::Ansi) const;
    // Creates or replaces the file with the text.
    void writeText(const QString& path, const QString& text, TextFormat format = TextFormat::Ansi,
        Sync sync = Sync::EachFile) const;
    // Makes a new file holding the text; fails ("File already exists") when the path is taken. It
    // takes its name only once it is whole: a write that fails or is cut short leaves no file
    // there. Unlike a replacing write it is not forced to the disk at once: there is no earlier
    // content to keep, so a run of many new files costs their writing.
    void createText(const QString& path, const QString& text, TextFormat format = TextFormat::Ansi) const;
    // Appends to an existing file (never creates it). A Unicode append adds no byte order mark; an
    // append that fails leaves the file as it was.
    // Neither this nor a whole-file write nor a copy touches a read-only file ("Permission denied").
    void appendText(const QString& path, const QString& text, TextFormat format = TextFormat::Ansi) const;

    // Names of the files in a folder (no folders), in the host's listing order; a name that no
    // path text can hold is not listed.
    QStringList folderFiles(const QString& path) const;
    // Names of the subfolders of a folder, sorted case-insensitively.
    QStringList subFolders(const QString& path) const;

    // Makes one folder level; fails when it exists or its parent is missing.
    void makeFolder(const QString& path) const;
    // Copies a file over the target (replacing it). A write or copy that fails leaves the target
    // as it was, and nothing beside it.
    void copyFile(const QString& source, const QString& target, Sync sync = Sync::EachFile) const;
    // Everything written on the folder's file system is on the disk when it returns.
    void flushToDisk(const QString& folder) const;
    // Copies a file to a target that does not exist yet, as createText makes a new file.
    void copyToNewFile(const QString& source, const QString& target) const;
    void deleteFile(const QString& path) const;
    // Gives a file another name in its folder, its bytes on the disk first: at once, replacing a
    // file of that name whatever its mode (as deleting it would).
    void renameFile(const QString& from, const QString& to) const;
    // Removes the temporary files that whole-file writes and copies cut short by a crash left in
    // the folder; a file under an unfinishedPath stays. Only while nothing else writes there.
    void removeTemporaryFiles(const QString& folder) const;
    // Whether two path texts name the very same file.
    bool sameFile(const QString& a, const QString& b) const;
};

// Whether a file name is one that the program gives a file only while it writes it: the temporary
// file of a whole-file write or a copy, or a file under an unfinishedPath. Such a file is never a
// whole one.
bool isTemporaryName(const QString& name);
// The path of a file written piece by piece while it is not whole yet, in the folder of the path
// it then takes (through renameFile): a temporary name of the program's own made from its name.
QString unfinishedPath(const QString& path);

// The file system object a window holds; fails with "Object variable not set" before it is created
// and after it is released.
const FileSystem& created(const std::unique_ptr<FileSystem>& fso);

}
