#include "platform/FolderLock.h"

#include "platform/Paths.h"
#include "platform/PlatformError.h"

#include <QFile>
#include <QLockFile>

#include <chrono>
#include <filesystem>

namespace platform {

namespace {
    const QString LockName = QStringLiteral(".darvenk.lock");
    // The toolkit's guard while it removes a lock left behind.
    const QString ClearingName = LockName + QStringLiteral(".rmlock");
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
