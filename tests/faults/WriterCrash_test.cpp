// The crash driver: make file in a child process that is killed (SIGKILL, as kill -9 does) at each
// file system operation in turn; after each kill, what the program itself makes of the output build
// folder: the selection combo at a new start, Output of the folder, and the next run.
#include "faults/CrashChild.h"
#include "faults/WriterRoad.h"

#include "Forms.h"
#include "app/Form1.h"
#include "core/RandomNames.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FaultPlan.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {
const char* const kChild = "DARVENK_CRASH_CHILD";
// The main window's output build folder at a start without settings.
const QString kBuild = QStringLiteral("C:\\prog\\Data");

// The relative host path of a path text on C:.
std::string relativePath(const QString& pathText)
{
    return QString(pathText).mid(3).replace(QChar('\\'), QChar('/')).toStdString();
}

std::string fileName(const std::string& relative)
{
    return std::filesystem::path(relative).filename().string();
}
}

std::optional<int> runCrashChild()
{
    // "first|again N FOLDER": the road, the operation to die at, the host folder behind C:.
    const QString order = QString::fromLocal8Bit(qgetenv(kChild));
    if (order.isEmpty())
        return std::nullopt;
    const QString road = order.section(QChar(' '), 0, 0);
    const int n = order.section(QChar(' '), 1, 1).toInt();
    platform::Paths::resetDrives();
    platform::Paths::clearDrives();
    platform::Paths::setDrive(QChar('C'), order.section(QChar(' '), 2).toStdString());
    platform::Application::setFolder(QStringLiteral("C:\\prog"));
    platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog"));
    platform::Dialogs::setMessageBox([](const QString&, const QString&) {});
    platform::Dialogs::setQuestion([](const QString&, const QString&) { return true; });
    WriterRoad writer(kBuild);
    writer.prepare();
    if (road == QStringLiteral("again") && !writer.makeFile())
        return 2;
    platform::FaultPlan plan;
    plan.crashAt = n;
    platform::setFaultPlan(&plan);
    return writer.makeFile() ? 0 : 3;
}

class WriterCrashTest : public FaultRoadTest {
protected:
    void SetUp() override
    {
        FaultRoadTest::SetUp();
        road.makeDrive();
        makeFolder(kBuild + QStringLiteral("\\FlashIMG")); // as Next leaves it, for Output
        onQuestion = [](const QString&) { return true; };
    }
    void TearDown() override
    {
        core::setNameSource(nullptr);
        FaultRoadTest::TearDown();
    }

    // The road in a child process over this drive, killed at the n-th operation; whether it died
    // there.
    bool killedAt(bool again, int n)
    {
        const std::string order = std::string(kChild) + "=" + (again ? "again " : "first ")
            + std::to_string(n) + " " + root.toStdString();
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind(std::string(kChild) + "=", 0) != 0)
                env.push_back(*e);
        env.push_back(const_cast<char*>(order.c_str()));
        env.push_back(nullptr);
        char self[] = "/proc/self/exe";
        char* argv[] = { self, nullptr };
        pid_t pid = 0;
        if (posix_spawn(&pid, self, nullptr, nullptr, argv, env.data()) != 0)
            return false;
        int status = 0;
        // A child that hangs is stopped, so that the case fails instead of the whole test.
        for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++waited) {
            if (waited == 60000) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // Whether the selection combo of a new start offers the collection.
    static bool offered()
    {
        Forms::destroyAll();
        const QComboBox* combo = Forms::form1().dataName;
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).endsWith(QStringLiteral("(a1)")))
                return true;
        return false;
    }

    void runEveryCrash(const char* name, bool again);

    WriterRoad road { kBuild };
};

void WriterCrashTest::runEveryCrash(const char* name, bool again)
{
    const DriveState pristine = driveState();
    road.prepare();
    if (again)
        ASSERT_TRUE(road.makeFile());
    const DriveState before = driveState();
    int count = 0;
    {
        const InjectedFault counting(platform::FileOperation::Create, 0, 0);
        ASSERT_TRUE(road.makeFile());
        count = platform::operationCount();
    }
    const DriveState clean = driveState();

    const std::string out = road.relative();
    const std::string index = out + "_xml/Index.xml";
    const std::string file = out + "_xml/aTitle1.xml";
    const std::string unfinished
        = relativePath(platform::unfinishedPath(kBuild + QStringLiteral("\\_xml\\aTitle1.xml")));
    const QByteArray indexHead
        = platform::encodeUnicode(QStringLiteral("<strings>\r\n\t<credit>www.darvenk.example</credit>\r\n"));
    const auto bytesOf = [](const DriveState& d, const std::string& relative) {
        const auto it = d.entries.find(relative);
        return it == d.entries.end() ? std::nullopt : it->second;
    };
    // Whether a path is of a file in the folders that make file writes.
    const auto writtenThere = [&](const std::string& relative, const std::optional<QByteArray>& bytes) {
        for (const char* sub : { "TXT/", "_xml/", "IMG/" })
            if (bytes && relative.rfind(out + sub, 0) == 0)
                return true;
        return false;
    };
    // Those files, the drawn names set aside.
    const QRegularExpression drawn(QStringLiteral("P\\d{13}"));
    const auto undrawnFiles = [&](const DriveState& d) {
        std::set<std::string> names;
        for (const auto& [relative, bytes] : d.entries)
            if (writtenThere(relative, bytes) && !QString::fromStdString(relative).contains(drawn))
                names.insert(relative);
        return names;
    };
    std::set<std::string> cleanFiles = undrawnFiles(clean);
    cleanFiles.insert(out + "TXT/CDProperty.xml"); // what Output saves there

    std::map<std::string, std::vector<int>> shown;
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE(std::string(name) + ", killed at operation " + std::to_string(n));
        restoreDrive(pristine);
        ASSERT_TRUE(killedAt(again, n));
        const DriveState crashed = driveState();

        // What stands under a name of its own is whole: as it was before the run, or as the
        // clean run leaves it (the title index file also as the run made it, before its line).
        for (const auto& [relative, bytes] : crashed.entries)
            if (writtenThere(relative, bytes)
                && !platform::isTemporaryName(QString::fromStdString(fileName(relative))))
                EXPECT_TRUE(bytes == bytesOf(before, relative) || bytes == bytesOf(clean, relative)
                    || (relative == index && *bytes == indexHead))
                    << "not whole: " << relative;

        // A new start offers the collection again while it is missing or unfinished.
        const bool missing = !crashed.entries.count(file) || crashed.entries.count(unfinished);
        EXPECT_EQ(offered(), missing);
        if (!missing)
            EXPECT_EQ(unicodeText(bytesOf(crashed, index)).count(QStringLiteral("<aTitle1 ")), 1);

        // Output of the folder takes no file that a run had not finished.
        boxes.clear();
        Form1& f = Forms::form1();
        f.Pcheck->setChecked(true);
        f.Command10->click();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, core::payamText(29));
        const DriveState exported = driveState();
        const std::string data = "prog/Export/Export 1/Data/";
        for (const auto& [relative, bytes] : exported.entries)
            if (bytes && relative.rfind(data, 0) == 0) {
                EXPECT_FALSE(platform::isTemporaryName(QString::fromStdString(fileName(relative))))
                    << relative;
                const std::string source = out + relative.substr(data.size());
                if (!relative.ends_with(".html")) // a printable page is Output's own
                    EXPECT_TRUE(bytes == bytesOf(exported, source)) << relative;
            }

        // The next run writes the collection whole, asking first when its file is there.
        const bool made = bytesOf(crashed, file) == bytesOf(clean, file) && !missing;
        if (!made) {
            questions.clear();
            road.prepare();
            EXPECT_TRUE(road.makeFile());
            EXPECT_EQ(questions.size(), crashed.entries.count(file) ? 1u : 0u);
        }
        const DriveState second = driveState();
        EXPECT_EQ(road.told(second).join(QStringLiteral("\n")).toStdString(),
            road.told(clean).join(QStringLiteral("\n")).toStdString());
        EXPECT_EQ(road.indexLines(second), road.indexLines(clean));
        std::set<std::string> files = undrawnFiles(second);
        files.insert(out + "TXT/CDProperty.xml");
        EXPECT_EQ(files, cleanFiles) << differences(second, clean);
        for (const auto& [relative, bytes] : second.entries)
            EXPECT_FALSE(platform::isTemporaryName(QString::fromStdString(fileName(relative)))) << relative;
        EXPECT_FALSE(offered());

        shown[made        ? "made"
                : missing ? (crashed.entries.count(file) ? "offered, asked" : "offered")
                          : "asked"]
            .push_back(n);
    }
    std::cout << name << " | kill -9 | n=1.." << count << " |";
    for (const auto& [what, ns] : shown)
        std::cout << " " << what << ": " << ns.size() << ";";
    std::cout << std::endl;
}

TEST_F(WriterCrashTest, AKillDuringMakeFileIsPutRightByTheNextRun)
{
    runEveryCrash("Make file", false);
}

// The same collection written a second time, the user answering Yes to its replacement.
TEST_F(WriterCrashTest, AKillDuringMakeFileAgainIsPutRightByTheNextRun)
{
    runEveryCrash("Make file again, Yes", true);
}
