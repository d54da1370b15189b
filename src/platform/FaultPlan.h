#pragma once

#include "platform/PlatformError.h"

#include <filesystem>

namespace platform {

// For tests only: the file system object fails the n-th operation of a kind with the host's error,
// as a full disk or a refused folder would, or the process is killed at the n-th operation of any
// kind, as a crash would stop it there. No plan is armed in the program, and then nothing is
// counted.
enum class FileOperation {
    Create, // a whole-file write or a new file, before its first byte
    Write, // the bytes of a whole-file write, a new file, an append or a copy: half go, then it fails
    Append,
    Copy,
    MakeFolder,
    List, // the files or the subfolders of a folder
    Rename, // a written file taking its name, once all its bytes are written
};
constexpr int fileOperationKinds = 7;

struct FaultPlan {
    FileOperation kind = FileOperation::Create;
    int nth = 0; // 1 for the first operation of the kind; 0 only counts
    int errnum = 0; // the host's error number the failure carries
    // 1 or more: instead of failing, the process is killed (SIGKILL) at this operation, counted
    // over every kind; at a write, once half of its bytes have gone.
    int crashAt = 0;
};

// Arms a plan (its counts start at 0) or, with nullptr, disarms it.
void setFaultPlan(const FaultPlan* plan);
// Operations of the kind counted since the plan was armed; 0 with no plan.
int faultCount(FileOperation kind);
// Operations of every kind counted since the plan was armed.
int operationCount();
// Whether the armed plan's failure has happened, and on which host path.
bool faultFired();
std::filesystem::path faultPath();

namespace faults {
    extern bool armed;
    // Counts one operation of the kind on the host path; true when it is the one to fail.
    bool hit(FileOperation kind, const std::filesystem::path& host);
    // The failure of the operation hit: throws PlatformError as the host would; under a crash
    // plan, the process dies here.
    [[noreturn]] void fail(const std::filesystem::path& host, Sought sought = Sought::File);
    // Fails the operation as the host would when the plan says so.
    inline void check(FileOperation kind, const std::filesystem::path& host, bool folder = false);
}

}

inline void platform::faults::check(FileOperation kind, const std::filesystem::path& host, bool folder)
{
    if (armed && hit(kind, host)) [[unlikely]]
        fail(host, folder ? Sought::Folder : Sought::File);
}
