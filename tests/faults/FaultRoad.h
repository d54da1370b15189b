#pragma once

#include "TestEnv.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

// Every file and folder on the C: drive: relative host path -> bytes (a folder has none).
struct DriveState {
    std::map<std::string, std::optional<QByteArray>> entries;
};

// What one run of a road under a fault left and showed.
struct FaultOutcome {
    DriveState drive;
    QStringList boxes; // the texts of the message boxes shown
    QStringList errors; // the log's error lines, after "Error occurred => Error number is "
    bool fired = false;
    std::string target; // the failed operation's path, relative to the drive's folder
    bool finished = false; // whether the road reached its end
};

// A kind of failure as the tests inject it: the host error it carries and the platform's words
// for it.
struct KindCase {
    platform::FileOperation kind;
    int errnum;
    const char* description;
    const char* name;
};
extern const KindCase kFaultKinds[platform::fileOperationKinds];
void PrintTo(const KindCase& k, std::ostream* os);

// A road run again and again from one starting state, with the n-th file system operation of a
// kind failing in turn, for every n that a clean run reaches.
class FaultRoadTest : public DarvenkTest {
protected:
    // prepare brings the program to the road's start (no fault is armed then); step is what the
    // user does, run under the fault and then once more as the second try; finished tells, after
    // the step, whether the road reached its end.
    void useRoad(std::function<void()> prepare, std::function<void()> step, std::function<bool()> finished);

    // For a road that makes new names on each run (a numbered folder, drawn names), the road's own
    // check of the second try, given what the faulted run left and what the second try left.
    void secondTryChecked(std::function<void(const DriveState& faulted, const DriveState& second)> check);

    // A file that may differ from the clean run's (or, when it was there before, be gone) when the
    // operation on target fails: one the road writes on with what a failed routine built, or one
    // the user agreed to replace.
    void mayDiffer(std::function<bool(const std::string& target, const std::string& relative)> when);

    // The clean run: the counts of the kind and what it left.
    int cleanCount(platform::FileOperation kind);
    const FaultOutcome& clean() const { return clean_; }

    // One case: the road from its start with the n-th operation failing. It checks that no file
    // there before is lost or half-written and that a second try leaves what the clean run left,
    // and returns what the faulted run showed.
    FaultOutcome runCase(platform::FileOperation kind, int n, int errnum);

    // Every case of the kind in turn, each outcome checked by expect, which returns what was shown
    // ("-" for nothing); prints the road's row of the table of cases.
    void runEveryCase(
        const char* road, const KindCase& k, const std::function<std::string(const FaultOutcome&)>& expect);

    DriveState driveState() const;
    // The drive holds what the state holds, and nothing else.
    void restoreDrive(const DriveState& state);

private:
    void start();
    FaultOutcome outcome(bool fired, qsizetype logged) const;

    std::function<void()> prepare_;
    std::function<void()> step_;
    std::function<bool()> finished_;
    DriveState base_;
    FaultOutcome clean_;
    DriveState cleanTwice_;
    std::function<void(const DriveState&, const DriveState&)> secondTry_;
    std::function<bool(const std::string&, const std::string&)> mayDiffer_;
    bool haveClean_ = false;
    std::array<int, platform::fileOperationKinds> cleanCounts_ {};
};

// The log files, which only grow by whole lines.
bool isLog(const std::string& relative);

// The files that differ between two states, the logs left out, for a failure's message.
std::string differences(const DriveState& a, const DriveState& b);
