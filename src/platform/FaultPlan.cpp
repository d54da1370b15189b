/*
 * Counts file operations against one process-wide plan and picks the one that must fail. Arming
 * resets the counts and the record of the last failure; after that, a hit is recorded first and
 * carried out by a separate call, which lets a write put down half its bytes in between.
 */
#include "platform/FaultPlan.h"

#include <array>

#include <csignal>
#include <unistd.h>

namespace platform {

namespace {
    FaultPlan plan;
    std::array<int, fileOperationKinds> counts {};
    int total = 0;
    bool fired = false;
    std::filesystem::path failed;
}

bool faults::armed = false;

void setFaultPlan(const FaultPlan* p)
{
    faults::armed = p != nullptr;
    plan = p ? *p : FaultPlan {};
    counts.fill(0);
    total = 0;
    fired = false;
    failed.clear();
}

int faultCount(FileOperation kind)
{
    return counts[size_t(kind)];
}

int operationCount()
{
    return total;
}

bool faultFired()
{
    return fired;
}

std::filesystem::path faultPath()
{
    return failed;
}

bool faults::hit(FileOperation kind, const std::filesystem::path& host)
{
    const int n = ++counts[size_t(kind)];
    ++total;
    // A crash plan looks only at the total, ignoring kind and nth. Otherwise n starts at 1, so nth
    // = 0 never matches.
    if (plan.crashAt > 0 ? total != plan.crashAt : kind != plan.kind || n != plan.nth)
        return false;
    fired = true;
    failed = host;
    return true;
}

void faults::fail(const std::filesystem::path& host, Sought sought)
{
    if (plan.crashAt > 0) {
        ::kill(::getpid(), SIGKILL);
        ::_exit(137);
    }
    throw osError(plan.errnum, host, sought);
}

}
