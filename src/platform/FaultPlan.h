#pragma once

#include <filesystem>

namespace platform {

// For tests only: the file system object fails the n-th operation of a kind with the host's error,
// as a full disk or a refused folder would. No plan is armed in the program, and then nothing is
// counted.
enum class FileOperation {
    Create, // a whole-file write or a new file, before its first byte
    Write, // the bytes of a whole-file write, a new file, an append or a copy: half go, then it fails
    Append,
    Copy,
    MakeFolder,
    List, // the files or the subfolders of a folder
};
constexpr int fileOperationKinds = 6;

struct FaultPlan {
    FileOperation kind = FileOperation::Create;
    int nth = 0; // 1 for the first operation of the kind; 0 only counts
    int errnum = 0; // the host's error number the failure carries
};

// Arms a plan (its counts start at 0) or, with nullptr, disarms it.
void setFaultPlan(const FaultPlan* plan);
// Operations of the kind counted since the plan was armed; 0 with no plan.
int faultCount(FileOperation kind);
// Whether the armed plan's failure has happened, and on which host path.
bool faultFired();
std::filesystem::path faultPath();

namespace faults {
    extern bool armed;
    // Counts one operation of the kind on the host path; true when it is the one to fail.
    bool hit(FileOperation kind, const std::filesystem::path& host);
    int errnum();
    // Fails the operation as the host would (throws PlatformError) when the plan says so.
    inline void check(FileOperation kind, const std::filesystem::path& host, bool folder = false);
}

}

#include "platform/PlatformError.h"

inline void platform::faults::check(FileOperation kind, const std::filesystem::path& host, bool folder)
{
    if (armed && hit(kind, host)) [[unlikely]]
        throw osError(errnum(), host, folder ? Sought::Folder : Sought::File);
}
