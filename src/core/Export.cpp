#include "core/Export.h"

#include "core/ExportText.h"
#include "core/PathJoin.h"
#include "core/Session.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"
#include "platform/PlatformError.h"
#include "platform/Shell.h"

#include <exception>
#include <optional>

namespace core {

namespace {
    using platform::Sync;
    using platform::TextFormat;

    // Ends the export: the trap shows message 28.
    [[noreturn]] void failExport()
    {
        throw platform::PlatformError(QStringLiteral("Export failed"));
    }

    // A joined path of an entry that would lie outside its folder is never read or written.
    void requireInside(const QString& folder, const QString& path)
    {
        if (!staysInside(folder, path))
            failExport();
    }

    // Wsre's trap: the description stays as the last error text and only an error line is
    // written.
    void reportWsreFailure(Session& session, const QString& error)
    {
        session.wErr = error;
        session.bepayam(41);
    }

    // A printable page beside every exported text page ("htm"): the page name with "l" added.
    void printablePages(
        Session& session, const platform::FileSystem& fso, const QString& app, const QString& root)
    {
        const QString pageTemplate
            = fso.readAll(app + QStringLiteral("Resources\\Default.html"), TextFormat::Unicode);
        const QString folder = root + QStringLiteral("\\Data\\TXT");
        for (const QString& name : fso.folderFiles(folder)) {
            if (printExtension(name) != QStringLiteral("htm"))
                continue;
            const QString pagePath = folder + QStringLiteral("\\") + name;
            const TextResult page = printablePage(fso.readAll(pagePath, TextFormat::Unicode), pageTemplate);
            if (page.failed())
                reportWsreFailure(session, page.error);
            fso.writeText(pagePath + QStringLiteral("l"), page.text, TextFormat::Unicode, Sync::Later);
        }
    }
}

std::optional<ExportInstructions> cutInstructions(const QString& text)
{
    const std::optional<QStringList> make = cutSection(text, QStringLiteral("[ Make Folder ]"));
    const std::optional<QStringList> folders = cutSection(text, QStringLiteral("[ Copy Folder ]"));
    const std::optional<QStringList> files = cutSection(text, QStringLiteral("[ Copy File ]"));
    if (!make || !folders || !files)
        return std::nullopt;
    return ExportInstructions { *make, *folders, *files };
}

QString freeExportRoot(const platform::FileSystem& fso, const QString& softwarePath)
{
    const QString stem = slashLoose(softwarePath) + QStringLiteral("Export ");
    for (qint64 n = 1;; ++n) {
        const QString root = stem + QString::number(n);
        if (!fso.folderExists(root))
            return root;
    }
}

void exportAll(Session& session, const ExportFields& fields)
{
    try {
        session.LogMe(QStringLiteral("Exporting files..."));
        const platform::FileSystem& fso = platform::created(session.Fso);
        const QString app = slashLoose(platform::Application::folder());
        const QString instructionsFile = app + QStringLiteral("Resources\\Export.inf");
        if (!fso.fileExists(instructionsFile)) {
            session.bepayam(27);
            return;
        }
        const std::optional<ExportInstructions> instructions
            = cutInstructions(fso.readAll(instructionsFile, TextFormat::Ansi));
        if (!instructions)
            failExport();

        // No other copy of the program writes or exports the build folder until the new root is
        // on the disk.
        std::optional<platform::FolderLock> lock(std::in_place, fields.outputBuildPath);
        const QString root = freeExportRoot(fso, fields.softwarePath);
        fso.makeFolder(root);

        for (const QString& entry : instructions->makeFolders) {
            const QString folder = root + QStringLiteral("\\") + entry;
            requireInside(root, folder);
            fso.makeFolder(folder);
        }

        const QString build = slashLoose(fields.outputBuildPath);
        for (const QString& entry : instructions->copyFolders) {
            const std::optional<CopyEntry> copy = copyFolderEntry(entry);
            if (!copy)
                failExport();
            const QString source = build + copy->source;
            const QString target = root + QStringLiteral("\\") + copy->target;
            requireInside(fields.outputBuildPath, source);
            requireInside(root, target);
            fso.makeFolder(target);
            // Files only, in the order the folder lists them; subfolders stay behind, and so do the
            // lock's files and the files the program's runs had not finished, which are its own.
            for (const QString& name : fso.folderFiles(source))
                if (!platform::FolderLock::isLockFile(name) && !platform::isTemporaryName(name))
                    fso.copyFile(source + QStringLiteral("\\") + name, target + QStringLiteral("\\") + name,
                        Sync::Later);
        }

        const QString resources = app + QStringLiteral("Resources");
        for (const QString& entry : instructions->copyFiles) {
            const std::optional<CopyEntry> copy = copyFileEntry(entry);
            if (!copy)
                failExport();
            const QString source = resources + QStringLiteral("\\") + copy->source;
            const QString target = root + copy->target + QStringLiteral("\\") + copy->source;
            requireInside(resources, source);
            requireInside(root, target);
            fso.copyFile(source, target, Sync::Later);
        }

        if (fields.print)
            printablePages(session, fso, app, root);
        // The files of the new root go to the disk together, before the export is called made.
        fso.flushToDisk(root);
        lock.reset();

        session.bepayam(29);
        session.LogMe(QStringLiteral("Files exported."));
        const QString player = root + QStringLiteral("\\main.exe");
        if (fso.fileExists(player))
            runFile(player);
        session.LogMe(QStringLiteral("Exported Main.exe played."));
    } catch (const std::exception&) {
        // The export's own trap: the message alone, no error line and no last error text.
        session.bepayam(28);
    }
}

QString reportedWsre(Session& session, const QString& oip, const QString& wht)
{
    const TextResult result = wsre(oip, wht);
    if (result.failed())
        reportWsreFailure(session, result.error);
    return result.text;
}

void runFile(const QString& itPa)
{
    const qsizetype slash = itPa.lastIndexOf(QChar('\\'));
    platform::Shell::open(itPa, slash < 0 ? QString() : itPa.left(slash));
}

}
