/*
 * Opens a path as a desktop user would: a regular file with execute permission is started as a
 * detached process, and anything else that exists goes to the desktop's URL opener. Both public
 * calls share one function-local slot; while it is empty, the built-in behaviour runs.
 */
#include "platform/Shell.h"

#include "platform/Paths.h"
#include "platform/PlatformError.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
    QString hostText(const std::filesystem::path& host)
    {
        return QFile::decodeName(QByteArray::fromStdString(host.native()));
    }

    void desktopOpen(const QString& file, const QString& workingFolder)
    {
        std::filesystem::path host;
        try {
            host = Paths::toHost(file);
        } catch (const PlatformError&) {
            return;
        }
        struct stat st;
        if (::stat(host.c_str(), &st) != 0)
            return;
        // Folders usually carry the execute bit too; the regular-file test keeps them from being
        // started as programs and sends them to the desktop instead.
        if (S_ISREG(st.st_mode) && ::access(host.c_str(), X_OK) == 0) {
            QString folder;
            try {
                folder = hostText(Paths::toHost(workingFolder));
            } catch (const PlatformError&) {
                // Without a folder of its own it starts in the program's.
            }
            QProcess::startDetached(hostText(host), {}, folder);
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(hostText(host)));
    }

    Shell::OpenFn& opener()
    {
        static Shell::OpenFn fn;
        return fn;
    }
}

void Shell::open(const QString& file, const QString& workingFolder)
{
    if (opener())
        opener()(file, workingFolder);
    else
        desktopOpen(file, workingFolder);
}

void Shell::setOpen(OpenFn fn)
{
    opener() = std::move(fn);
}

}
