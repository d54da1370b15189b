#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class FileSystem;
}

// The export: a new numbered export root filled by the export instructions file beside the
// program, printable pages when the print option is on, and the exported player opened.
namespace core {

class Session;

// What the Output button hands the export, as its boxes stand after it: both paths absolute.
struct ExportFields {
    QString softwarePath;
    QString outputBuildPath;
    bool print = false;
};

// The entries of the instructions' three sections, all cut before anything is made.
struct ExportInstructions {
    QStringList makeFolders;
    QStringList copyFolders;
    QStringList copyFiles;
};

// None when a header is missing or no "[" follows it.
std::optional<ExportInstructions> cutInstructions(const QString& text);

// The software path's "Export n" with the smallest n from 1 that names no existing folder.
QString freeExportRoot(const platform::FileSystem& fso, const QString& softwarePath);

// ExportAll: every failure after the instructions were found ends the export where it stood with
// message 28, leaving what was made; missing instructions give message 27 and make nothing. An
// entry that would reach outside the output build path, the Resources folder or the export root
// fails the same way before anything is read or written for it. The output build folder is held
// from before the export root is made until the root is on the disk: when another copy of the
// program holds it (writing a collection or exporting), the export fails so before making anything.
void exportAll(Session& session, const ExportFields& fields);

// Wsre with its own trap: a failure is the error line 41 and the result "".
QString reportedWsre(Session& session, const QString& oip, const QString& wht);

// RunFile: opens the file through the shell in the folder before its last "\".
void runFile(const QString& itPa);

}
