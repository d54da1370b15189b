#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace platform {

// A folder that one copy of the program at a time works on: while the lock lives, a lock file of
// the program's own stands in the folder, held open and locked by the host. A copy that finds it
// held fails ("Permission denied", as a file in use does). A lock left behind by a copy that
// ended without removing it is cleared: at once when its process no longer runs on this machine,
// after an hour when it was made on another machine or its process number went to another copy,
// and a few seconds after it was made when it names no holder (its copy was killed before writing it).
// The host's lock on the open file keeps a copy that still runs from losing its lock however
// long it holds it (a step may wait on a question). Where no lock file can be made (a folder that
// is missing or cannot be written), nothing is held and the step meets the folder as it is.
class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Whether a file of a locked folder is one the lock makes (the lock file, or the one that
    // guards the clearing of a lock left behind).
    static bool isLockFile(const QString& name);

private:
    std::unique_ptr<QLockFile> lock_;
};

}
