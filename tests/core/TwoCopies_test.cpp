#include "SecondCopy.h"
#include "TestEnv.h"

#include "core/Export.h"
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"
#include "support/MakeFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

#include <signal.h>

namespace fs = std::filesystem;

namespace {
const QString kLockName = QStringLiteral(".darvenk.lock");
const QString kRefused = QStringLiteral("Error occurred => Error number is 57 (Permission denied)");

QString unicodeText(const QByteArray& bytes)
{
    return platform::decodeUnicode(bytes);
}

// The state letter of a process ("T" stopped), from the host's process table.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || close + 2 >= line.size() ? '?' : line[close + 2];
}
}

// Two copies of the program on one output build folder: this process and a second copy started
// as a process of its own on the same drive.
class TwoCopiesTest : public DarvenkTest {
protected:
    void SetUp() override
    {
        DarvenkTest::SetUp();
        ASSERT_TRUE(platform::FolderLock::isLockFile(kLockName));
        for (const char* sub : { "TXT", "_xml", "IMG", "FlashIMG" })
            makeFolder(QStringLiteral("C:\\out\\") + QString::fromLatin1(sub));
        makeFolder(QStringLiteral("C:\\soft"));
        makeFolder(QStringLiteral("C:\\prog2"));
        fs::copy(DARVENK_RESOURCES_SOURCE, (root + QStringLiteral("/prog2/Resources")).toStdString(),
            fs::copy_options::recursive);
        writeBytes(QStringLiteral("C:\\pics\\a.jpg"), "picture a");
        support::prepareForMakeFile(session, fields);
        onQuestion = [](const QString&) { return true; };
    }

    std::unique_ptr<QProcess> start(const char* step) const
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--second-copy"), QString::fromLatin1(step), root });
        EXPECT_TRUE(p->waitForStarted(30000));
        return p;
    }
    // Until the second copy asks its replace question, and so holds the folder.
    static void waitForQuestion(QProcess& p)
    {
        QByteArray said;
        while (!said.contains("question\n") && p.waitForReadyRead(30000))
            said += p.readAllStandardOutput();
        ASSERT_TRUE(said.contains("question\n")) << said.toStdString();
    }
    // Its end, a question it asks refused unless an answer was given; its exit code.
    static int finish(QProcess& p, const QByteArray& answer = {})
    {
        p.write(answer);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        return p.exitCode();
    }
    // Stops a running Output of the second copy while it holds the folder; false when it ended
    // before it could be caught there.
    bool stopInsideItsLock(QProcess& p) const
    {
        const fs::path lock = lockPath();
        const QDeadlineTimer deadline(30000);
        for (int i = 0; !fs::exists(lock); ++i)
            if (deadline.hasExpired() || (i % 64 == 0 && p.waitForFinished(0)))
                return false;
        ::kill(pid_t(p.processId()), SIGSTOP);
        while (processState(p.processId()) != 'T' && !deadline.hasExpired()) { }
        if (fs::exists(lock))
            return true;
        ::kill(pid_t(p.processId()), SIGCONT);
        return false;
    }

    fs::path lockPath() const
    {
        return fs::path(host(QStringLiteral("C:\\out")).toStdString()) / kLockName.toStdString();
    }
    QStringList secondLog() const { return logTexts(QStringLiteral("C:\\prog2\\DVL.txt")); }

    // Every file under a folder but the lock's: relative host path -> bytes.
    std::map<std::string, QByteArray> files(const QString& folder) const
    {
        std::map<std::string, QByteArray> out;
        const fs::path top = host(folder).toStdString();
        for (const auto& e : fs::recursive_directory_iterator(top))
            if (e.is_regular_file()
                && !platform::FolderLock::isLockFile(QString::fromStdString(e.path().filename().string())))
                out[fs::relative(e.path(), top).generic_string()] = platform::readHostFile(e.path());
        return out;
    }

    // The collection as one whole writing leaves it: its file ends, its index line stands once,
    // and each page it names is there with its closing paragraphs.
    void expectWholeCollection() const
    {
        const QString collection = unicodeText(readBytes(QStringLiteral("C:\\out\\_xml\\aTitle1.xml")));
        EXPECT_TRUE(collection.startsWith(QStringLiteral("<?xml version=\"1.0\"?>\r\n<Tree>\r\n")));
        EXPECT_TRUE(collection.endsWith(QStringLiteral("</Tree>\r\n"))) << collection.toStdString();
        const QString index = unicodeText(readBytes(QStringLiteral("C:\\out\\_xml\\Index.xml")));
        EXPECT_EQ(index.count(QStringLiteral("<aTitle1 ")), 1) << index.toStdString();
        int pages = 0;
        for (auto m = QRegularExpression(QStringLiteral("DATA/TXT/(\\w+\\.htm)")).globalMatch(collection);
             m.hasNext(); ++pages) {
            const QString page
                = unicodeText(readBytes(QStringLiteral("C:\\out\\TXT\\") + m.next().captured(1)));
            EXPECT_TRUE(page.endsWith(QStringLiteral("</pgMain>\r\n"))) << page.toStdString();
        }
        EXPECT_EQ(pages, 3);
        EXPECT_FALSE(fs::exists(lockPath()));
    }

    core::Session session;
    copies::BuildFolderFields fields;
};

TEST_F(TwoCopiesTest, MakeFileInBothCopies)
{
    ASSERT_TRUE(copies::makeFile(session)); // a second writing asks to replace the collection

    // This copy holds the folder from its replace question on: the second copy's make file fails
    // as a failed write does, before its own question, and writes nothing.
    onQuestion = [this](const QString&) {
        const auto before = files(QStringLiteral("C:\\out"));
        const auto second = start("make-file");
        EXPECT_EQ(finish(*second), 1);
        EXPECT_FALSE(second->readAllStandardOutput().contains("question"));
        EXPECT_EQ(secondLog(), (QStringList { QStringLiteral("Making Title..."), kRefused }));
        EXPECT_TRUE(files(QStringLiteral("C:\\out")) == before);
        return true;
    };
    ASSERT_TRUE(copies::makeFile(session));
    EXPECT_EQ(questions.size(), 1u);
    expectWholeCollection();

    // The other way round, the second copy at its question for two hours already: this copy's
    // make file is refused; the second copy then writes the collection whole.
    const auto second = start("make-file");
    waitForQuestion(*second);
    fs::last_write_time(lockPath(), fs::file_time_type::clock::now() - std::chrono::hours(2));
    clearLog();
    questions.clear();
    boxes.clear();
    const auto before = files(QStringLiteral("C:\\out"));
    EXPECT_FALSE(copies::makeFile(session));
    EXPECT_EQ(logTexts(), (QStringList { QStringLiteral("Making Title..."), kRefused }));
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(files(QStringLiteral("C:\\out")) == before);
    EXPECT_EQ(finish(*second, "yes\n"), 0);
    expectWholeCollection();
}

TEST_F(TwoCopiesTest, MakeFileBesideOutput)
{
    ASSERT_TRUE(copies::makeFile(session));

    // Make file in this copy, Output in the second: message 28, and no export root.
    onQuestion = [this](const QString&) {
        const auto second = start("output");
        EXPECT_EQ(finish(*second), 0);
        EXPECT_EQ(secondLog(),
            (QStringList {
                QStringLiteral("Exporting files..."), QStringLiteral("Payam number 28 displayed.") }));
        EXPECT_TRUE(files(QStringLiteral("C:\\soft")).empty());
        return true;
    };
    ASSERT_TRUE(copies::makeFile(session));
    expectWholeCollection();
    onQuestion = [](const QString&) { return true; };

    // Output in the second copy, caught while it copies: make file and Output here are refused and
    // write nothing; the second copy's package then holds the collection as written.
    for (int i = 0; i < 400; ++i)
        writeBytes(QStringLiteral("C:\\out\\IMG\\p%1.jpg").arg(i), QByteArray(8192, char(i)));
    const auto build = files(QStringLiteral("C:\\out"));
    bool caught = false;
    for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
        const auto roots = files(QStringLiteral("C:\\soft"));
        const auto second = start("output");
        caught = stopInsideItsLock(*second);
        if (caught) {
            clearLog();
            questions.clear();
            boxes.clear();
            const auto soft = files(QStringLiteral("C:\\soft"));
            EXPECT_FALSE(copies::makeFile(session));
            copies::output(session);
            EXPECT_EQ(logTexts(),
                (QStringList { QStringLiteral("Making Title..."), kRefused,
                    QStringLiteral("Exporting files..."), QStringLiteral("Payam number 28 displayed.") }));
            EXPECT_TRUE(questions.empty());
            EXPECT_TRUE(files(QStringLiteral("C:\\out")) == build);
            EXPECT_TRUE(files(QStringLiteral("C:\\soft")) == soft);
            ::kill(pid_t(second->processId()), SIGCONT);
        }
        EXPECT_EQ(finish(*second), 0);
        const QStringList messages = secondLog().filter(QStringLiteral("Payam number"));
        EXPECT_EQ(messages.value(messages.size() - 1), QStringLiteral("Payam number 29 displayed."));
        if (!caught)
            continue;
        // The root it made: everything of the build folder's TXT, _xml and IMG, as written.
        std::map<std::string, QByteArray> made;
        for (const auto& [relative, bytes] : files(QStringLiteral("C:\\soft")))
            if (!roots.count(relative) && relative.find("/Data/") != std::string::npos
                && relative.substr(relative.size() - 5) != ".html")
                made[relative.substr(relative.find("/Data/") + 6)] = bytes;
        std::map<std::string, QByteArray> expected;
        for (const auto& [relative, bytes] : build)
            if (relative.rfind("FlashIMG/", 0) != 0)
                expected[relative] = bytes;
        EXPECT_TRUE(made == expected);
    }
    ASSERT_TRUE(caught) << "the second copy's Output was never caught while it held the folder";
    EXPECT_TRUE(copies::makeFile(session));
    expectWholeCollection();
}

// A copy killed while it held the folder leaves its lock behind; the next step clears it.
TEST_F(TwoCopiesTest, ALockLeftByAKilledCopyIsCleared)
{
    ASSERT_TRUE(copies::makeFile(session));
    const auto second = start("make-file");
    waitForQuestion(*second);
    second->kill();
    ASSERT_TRUE(second->waitForFinished(30000));
    ASSERT_TRUE(fs::exists(lockPath()));
    EXPECT_TRUE(copies::makeFile(session));
    EXPECT_EQ(questions.size(), 1u);
    expectWholeCollection();
}

// A copy killed between making its lock file and writing into it leaves a lock that names no
// holder: a moment later the next step clears it, but not while it may still be being written.
TEST_F(TwoCopiesTest, ALockThatNamesNoHolderIsClearedAMomentLater)
{
    ASSERT_TRUE(copies::makeFile(session));
    writeBytes(QStringLiteral("C:\\out\\.darvenk.lock"), "");
    EXPECT_FALSE(copies::makeFile(session));
    EXPECT_TRUE(questions.empty());
    fs::last_write_time(lockPath(), fs::file_time_type::clock::now() - std::chrono::minutes(1));
    EXPECT_TRUE(copies::makeFile(session));
    EXPECT_EQ(questions.size(), 1u);
    expectWholeCollection();
}

// Output holds the build folder while it copies it: an instructions file that copies the build
// folder itself leaves the lock out of the package.
TEST_F(TwoCopiesTest, TheLockIsNeverPacked)
{
    writeBytes(QStringLiteral("C:\\prog\\Resources\\Export.inf"),
        "[ Make Folder ]\r\nData\r\n\r\n[ Copy Folder ]\r\n => Data\\Build\r\n\r\n[ Copy File ]\r\n\r\n[ End ]\r\n");
    writeBytes(QStringLiteral("C:\\out\\notes.txt"), "notes");
    core::exportAll(session, { QStringLiteral("C:\\soft"), QStringLiteral("C:\\out"), false });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, core::payamText(29));
    QStringList packed;
    for (const auto& e :
        fs::recursive_directory_iterator(host(QStringLiteral("C:\\soft\\Export 1")).toStdString()))
        packed << QString::fromStdString(e.path().filename().string());
    packed.sort();
    EXPECT_EQ(packed,
        (QStringList { QStringLiteral("Build"), QStringLiteral("Data"), QStringLiteral("notes.txt") }));
}
