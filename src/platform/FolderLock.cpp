#include "platform/FolderLock.h"

#include "platform/Paths.h"
#include "platform/PlatformError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <chrono>
#include <filesystem>

namespace platform {

namespace {
    const QString LockName = QStringLiteral(".darvenk.lock");
    // The toolkit's guard while it removes a lock left behind.
    const QString ClearingName = LockName + QStringLiteral(".rmlock");

    bool isOlderThan(const QString& file, std::chrono::seconds age)
    {
        const QDateTime made = QFileInfo(file).lastModified();
        return made.isValid() && made.secsTo(QDateTime::currentDateTimeUtc()) > age.count();
    }
}

FolderLock::FolderLock(const QString& folder)
{
    std::filesystem::path host;
    try {
        host = Paths::toHost(folder);
    } catch (const PlatformError&) {
        return;
    }
    host /= LockName.toStdString();
    lock_ = std::make_unique<QLockFile>(QFile::decodeName(QByteArray::fromStdString(host.native())));
    // After an hour a lock is taken as left behind, and cleared unless a running copy still keeps
    // the host's lock on it.
    lock_->setStaleLockTime(std::chrono::hours(1));
    if (lock_->tryLock())
        return;
    // A lock file that names no holder a moment after it was made is one whose copy was killed
    // between making and writing it; it is cleared unless a running copy still keeps the host's
    // lock on it.
    qint64 pid = 0;
    QString hostName, appName;
    if (lock_->error() == QLockFile::LockFailedError && !lock_->getLockInfo(&pid, &hostName, &appName)
        && isOlderThan(lock_->fileName(), std::chrono::seconds(5)) && lock_->removeStaleLockFile()
        && lock_->tryLock())
        return;
    const bool held = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    if (held)
        throw PlatformError(QStringLiteral("Permission denied"));
}

FolderLock::~FolderLock() = default;

bool FolderLock::isLockFile(const QString& name)
{
    return name == LockName || name == ClearingName;
}

}
