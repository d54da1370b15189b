/*
 * Runs one user action over and over from a saved drive state, each time with a different file
 * system operation failing, and compares what is left with a run where nothing failed. The driver
 * first gets the clean run, whose counts say how many failures to try; each case then restores the
 * drive, arms one fault, runs the step, checks the drive, and runs the step again with the fault
 * gone. A road must be set before a case is run, because the cases use its stored callbacks and
 * starting snapshot. Drive states are compared as maps from relative path to bytes, with the logs
 * judged by a looser rule.
 */
#include "faults/FaultRoad.h"

#include "Forms.h"
#include "platform/FileSystem.h"

#include <QFile>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened reads as empty bytes, so it still counts as a file and not as a
// folder, which has no bytes at all.
QByteArray hostBytes(const fs::path& p)
{
    QFile f(QString::fromStdString(p.string()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Each line added to a log is one whole line under its own time stamp.
bool grewByWholeLines(const QByteArray& before, const QByteArray& after, const QString& stamp)
{
    // The old content must be an untouched prefix; only the tail after it is split into lines.
    if (!after.startsWith(before))
        return false;
    const QString added = QString::fromLatin1(after.mid(before.size()));
    if (added.isEmpty())
        return true;
    // This must hold before the split, since chopped(2) drops the last line end without looking at
    // it. A tail cut off in mid-line fails here.
    if (!added.endsWith(QStringLiteral("\r\n")))
        return false;
    const QString prefix = stamp + QStringLiteral(": ");
    // The count catches two entries run together: "S: aS: b" starts with the stamp S but holds it
    // twice. The search for a lone line feed catches an entry broken by something other than a
    // full line end.
    for (const QString& line : added.chopped(2).split(QStringLiteral("\r\n")))
        if (!line.startsWith(prefix) || line.count(prefix) != 1 || line.contains(QChar('\n')))
            return false;
    return true;
}

// A file the road writes line by line, as far as a failure let it: whole lines from the start of
// what the clean run wrote.
bool wholeLinesOf(const std::optional<QByteArray>& part, const std::optional<QByteArray>& whole)
{
    // The second ending is the line end in UTF-16 little endian; its length is given because the
    // literal holds zero bytes. An empty part passes startsWith but has no line end, so an empty
    // file is not accepted as a beginning.
    return part && whole && whole->startsWith(*part)
        && (part->endsWith("\r\n") || part->endsWith(QByteArray("\r\0\n\0", 4)));
}
}

// The array size is the number of operation kinds, so a kind added without a row here would leave
// a zeroed last entry with null texts.
const KindCase kFaultKinds[platform::fileOperationKinds] = {
    { platform::FileOperation::Create, EACCES, "Permission denied", "Create" },
    { platform::FileOperation::Write, ENOSPC, "Disk full", "Write" },
    { platform::FileOperation::Append, ENOSPC, "Disk full", "Append" },
    { platform::FileOperation::Copy, ENOSPC, "Disk full", "Copy" },
    { platform::FileOperation::MakeFolder, EACCES, "Permission denied", "MakeFolder" },
    { platform::FileOperation::List, ENOENT, "Path not found", "List" },
    { platform::FileOperation::Rename, EIO, "Device I/O error", "Rename" },
};

void PrintTo(const KindCase& k, std::ostream* os)
{
    *os << k.name;
}

void FaultRoadTest::runEveryCase(
    const char* road, const KindCase& k, const std::function<std::string(const FaultOutcome&)>& expect)
{
    // When the clean run never reaches this kind, the count is 0, no case runs, and the row is
    // still printed.
    const int count = cleanCount(k.kind);
    std::map<std::string, std::vector<int>> shown;
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE(std::string(k.name) + " " + std::to_string(n));
        const FaultOutcome out = runCase(k.kind, n, k.errnum);
        shown[expect(out)].push_back(n);
    }
    std::cout << road << " | " << k.name << " | n=1.." << count << " |";
    for (const auto& [what, ns] : shown) {
        std::cout << " " << what << ": n=" << ns.front();
        // The numbers were added in rising order, so they have no gaps exactly when last - first +
        // 1 equals their number. 3, 4, 5 gives 3 and prints "n=3..5 (3)"; 3, 5 also gives 3 but
        // holds two, and prints "n=3,..,5 (2)".
        if (ns.size() > 1)
            std::cout << (ns.size() == size_t(ns.back() - ns.front() + 1) ? ".." : ",..,") << ns.back();
        std::cout << " (" << ns.size() << ");";
    }
    std::cout << std::endl;
}

bool isLog(const std::string& relative)
{
    return relative == "prog/DVL.txt" || relative == "DVL.log";
}

DriveState FaultRoadTest::driveState() const
{
    DriveState state;
    const fs::path top = root.toStdString();
    for (const auto& e : fs::recursive_directory_iterator(top)) {
        const std::string relative = fs::relative(e.path(), top).generic_string();
        // nullopt keeps a folder apart from an empty file, so one replacing the other shows up as
        // a change.
        if (e.is_directory())
            state.entries[relative] = std::nullopt;
        else
            state.entries[relative] = hostBytes(e.path());
    }
    return state;
}

void FaultRoadTest::restoreDrive(const DriveState& state)
{
    const fs::path top = root.toStdString();
    fs::remove_all(top);
    fs::create_directories(top);
    for (const auto& [relative, bytes] : state.entries) {
        const fs::path p = top / relative;
        if (!bytes) {
            fs::create_directories(p);
            continue;
        }
        fs::create_directories(p.parent_path());
        QFile f(QString::fromStdString(p.string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*bytes);
    }
}

void FaultRoadTest::useRoad(
    std::function<void()> prepare, std::function<void()> step, std::function<bool()> finished)
{
    prepare_ = std::move(prepare);
    step_ = std::move(step);
    finished_ = std::move(finished);
    // The snapshot is taken here, so files the road needs must be on the drive before this call.
    // Clearing the flag makes the next count run the new road instead of reusing the old results.
    base_ = driveState();
    haveClean_ = false;
}

void FaultRoadTest::mayDiffer(
    std::function<bool(const std::string& target, const std::string& relative)> when)
{
    mayDiffer_ = std::move(when);
}

void FaultRoadTest::secondTryChecked(std::function<void(const DriveState&, const DriveState&)> check)
{
    secondTry_ = std::move(check);
}

void FaultRoadTest::start()
{
    // The forms go before the drive is restored, so each case starts with new windows and anything
    // written while they close is wiped as well.
    Forms::destroyAll();
    restoreDrive(base_);
    boxes.clear();
    prepare_();
    // The streamed text is evaluated only when the assertion fails, so boxes[0] exists whenever it
    // is read.
    ASSERT_TRUE(boxes.empty()) << "the road's start showed " << boxes[0].text.toStdString();
}

FaultOutcome FaultRoadTest::outcome(bool fired, qsizetype logged) const
{
    FaultOutcome out;
    out.drive = driveState();
    for (const ShownBox& b : boxes)
        out.boxes << b.text;
    const QString error = QStringLiteral("Error occurred => Error number is ");
    // logged is the number of log lines before the step, so errors from the preparation or an
    // earlier run are left out.
    for (const QString& line : logTexts().mid(logged))
        if (line.startsWith(error))
            out.errors << line.mid(error.size());
    out.fired = fired;
    // The callback looks at the live windows or boxes, so this has to run before the boxes are
    // cleared for the next press.
    out.finished = finished_();
    return out;
}

int FaultRoadTest::cleanCount(platform::FileOperation kind)
{
    if (!haveClean_) {
        start();
        const qsizetype logged = logTexts().size();
        {
            // Operations are numbered from 1, so 0 makes none of them fail and the object only
            // counts. One run yields the counts of every kind, whichever kind is named here.
            const InjectedFault counting(platform::FileOperation::Create, 0, 0);
            step_();
            for (int k = 0; k < platform::fileOperationKinds; ++k)
                cleanCounts_[size_t(k)] = counting.count(platform::FileOperation(k));
        }
        clean_ = outcome(false, logged);
        // A second press after a clean one: what a second try may also end with.
        boxes.clear();
        // This press goes on from the first one's drive and windows, without a new start, just as
        // the second try does in a faulted case.
        step_();
        cleanTwice_ = driveState();
        haveClean_ = true;
    }
    return cleanCounts_[size_t(kind)];
}

std::string differences(const DriveState& a, const DriveState& b)
{
    std::ostringstream out;
    for (const auto& [relative, bytes] : a.entries)
        if (!isLog(relative)) {
            const auto it = b.entries.find(relative);
            if (it == b.entries.end())
                out << " only before: " << relative;
            else if (it->second != bytes)
                out << " changed: " << relative;
        }
    for (const auto& [relative, bytes] : b.entries)
        if (!isLog(relative) && !a.entries.count(relative))
            out << " only after: " << relative;
    return out.str();
}

FaultOutcome FaultRoadTest::runCase(platform::FileOperation kind, int n, int errnum)
{
    // Called for the clean results, not for the count. It has to come before start(), because a
    // first call runs the road and changes the drive.
    cleanCount(kind);
    start();
    // Taken after the preparation, so files written by it also count as there before.
    const DriveState before = driveState();
    const qsizetype logged = logTexts().size();
    bool fired = false;
    fs::path failed;
    {
        // The scope disarms the fault before the drive is read and the step is repeated; whether
        // it fired and on which path must be read while the object lives.
        const InjectedFault fault(kind, n, errnum);
        step_();
        fired = fault.fired();
        failed = fault.path();
    }
    FaultOutcome out = outcome(fired, logged);
    out.target = fs::relative(failed, root.toStdString()).generic_string();
    EXPECT_TRUE(fired) << "the clean run reached this operation, the faulted one did not";

    // Nothing there before is lost or half-written: each file holds what it held or what the clean
    // run wrote there; the logs only grew, by whole lines.
    const auto& cleanEntries = clean_.drive.entries;
    for (const auto& [relative, bytes] : before.entries) {
        if (mayDiffer_ && mayDiffer_(out.target, relative))
            continue;
        const auto now = out.drive.entries.find(relative);
        if (now == out.drive.entries.end()) {
            ADD_FAILURE() << "lost: " << relative;
            continue;
        }
        // Logs are compared by growth because a faulted run may log lines that the clean run does
        // not.
        if (isLog(relative)) {
            EXPECT_TRUE(grewByWholeLines(*bytes, *now->second, stamp()))
                << "the log " << relative << " was not only extended by whole lines";
            continue;
        }
        const auto clean = cleanEntries.find(relative);
        // Three states pass: unchanged, equal to the clean result, or a beginning of it in whole
        // lines. If the clean run wrote two lines, a file with only the first passes, and one cut
        // inside the second fails.
        EXPECT_TRUE(now->second == bytes
            || (clean != cleanEntries.end()
                && (now->second == clean->second || wholeLinesOf(now->second, clean->second))))
            << "neither kept nor as a clean run leaves it: " << relative;
    }
    // What is new is as the clean run made it, or the beginning of a file that the road writes line
    // by line up to the failure, in whole lines; nothing beside it.
    for (const auto& [relative, bytes] : out.drive.entries)
        if (!before.entries.count(relative)) {
            const auto clean = cleanEntries.find(relative);
            const bool whole = clean != cleanEntries.end() && clean->second == bytes;
            const bool lines = clean != cleanEntries.end() && wholeLinesOf(bytes, clean->second);
            const bool built = mayDiffer_ && mayDiffer_(out.target, relative);
            EXPECT_TRUE(whole || lines || built)
                << "new and not as a clean run leaves it: " << relative << "\n"
                << (bytes ? platform::decodeUnicode(*bytes).toStdString() : std::string()) << "\nclean:\n"
                << (clean != cleanEntries.end() && clean->second
                           ? platform::decodeUnicode(*clean->second).toStdString()
                           : std::string());
        }

    // The second try, with the cause gone, shows what a clean run shows.
    boxes.clear();
    step_();
    QStringList secondBoxes;
    for (const ShownBox& b : boxes)
        secondBoxes << b.text;
    EXPECT_EQ(secondBoxes, clean_.boxes) << "the second try";
    const DriveState second = driveState();
    if (secondTry_) {
        // The road's own check replaces the two comparisons below, but not the check of the boxes
        // above.
        secondTry_(out.drive, second);
        return out;
    }
    // It leaves at least what a clean run leaves, and nothing but what two clean runs leave (the
    // settings are saved before the folders are made, so a first press of Next saves nothing and a
    // second one may).
    for (const auto& [relative, bytes] : cleanEntries)
        if (!isLog(relative)) {
            // Together with the loop below, this means a file must have the same bytes after one
            // clean run and after two. A road that rewrites a file differently on each press
            // cannot meet both, and needs its own check.
            const auto now = second.entries.find(relative);
            EXPECT_TRUE(now != second.entries.end() && now->second == bytes)
                << "the second try left less than a clean run: " << relative;
        }
    for (const auto& [relative, bytes] : second.entries)
        if (!isLog(relative)) {
            const auto twice = cleanTwice_.entries.find(relative);
            EXPECT_TRUE(twice != cleanTwice_.entries.end() && twice->second == bytes)
                << "the second try left what two clean runs do not: " << relative;
        }
    // This is the outcome of the faulted run, taken before the second try, so the caller judges
    // only what the failure showed.
    return out;
}
