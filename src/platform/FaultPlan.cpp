#include "platform/FaultPlan.h"

#include <array>

namespace platform {

namespace {
    FaultPlan plan;
    std::array<int, fileOperationKinds> counts {};
    bool fired = false;
    std::filesystem::path failed;
}

bool faults::armed = false;

void setFaultPlan(const FaultPlan* p)
{
    faults::armed = p != nullptr;
    plan = p ? *p : FaultPlan {};
    counts.fill(0);
    fired = false;
    failed.clear();
}

int faultCount(FileOperation kind)
{
    return counts[size_t(kind)];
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
    if (kind != plan.kind || n != plan.nth)
        return false;
    fired = true;
    failed = host;
    return true;
}

int faults::errnum()
{
    return plan.errnum;
}

}
