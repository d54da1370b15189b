/*
 * Stages a small fixed collection and runs the make-file or output step on it, either in the
 * calling process or as a separate run of the test program. For a separate run, runSecondCopy
 * first sets the process-wide drive table, folders, clock and dialog handlers, then creates and
 * prepares one session and hands it to the requested step. The result comes back as the exit code:
 * 0 when the step ran, 1 when make file reports false, 2 for an unknown step name.
 */
#include "SecondCopy.h"

#include "TestEnv.h"
#include "core/CollectionWriter.h"
#include "core/Export.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "support/MakeFile.h"

#include <cstring>
#include <iostream>
#include <string>

using core::Collection;
using core::Session;

namespace copies {

Collection collection()
{
    Collection c = support::firstCollection();
    const struct {
        QString title;
        QString text;
    } entries[] = {
        { QStringLiteral("شناسنامه"), QStringLiteral("کتاب") },
        { QStringLiteral("عنوان"), QStringLiteral("متن\r\nدوم") },
        { QStringLiteral("تصوير"), QStringLiteral("پيش\r\n {0}") },
    };
    // The index moves on only in the text assignment, so a row's title and text land in the same
    // entry: row 2 fills entry 2.
    int i = 0;
    for (const auto& e : entries) {
        c.entry(i).title = e.title;
        c.entry(i++).text = e.text;
    }
    c.inlinePicturePath(0) = QStringLiteral("C:\\pics\\a.jpg");
    return c;
}

bool makeFile(Session& session)
{
    return core::makeTitle(collection(), session, session.Fso,
        { QStringLiteral("کتاب من"), QStringLiteral("عنوان مجموعه اول در رديف اول:"), {}, {}, {}, {} });
}

void output(Session& session)
{
    core::exportAll(session, { QStringLiteral("C:\\soft"), QStringLiteral("C:\\out"), true });
}

int runSecondCopy(int argc, char** argv)
{
    // Checked before any global state is touched, so a normal test run that gets -1 carries on
    // unaffected.
    if (argc != 4 || std::strcmp(argv[1], "--second-copy") != 0)
        return -1;
    const std::string step = argv[2];
    platform::Paths::clearDrives();
    platform::Paths::setDrive(QChar('C'), argv[3]);
    platform::Application::setFolder(QStringLiteral("C:\\prog2"));
    platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog2"));
    platform::Application::setClock([] { return DarvenkTest::fixedTime(); });
    platform::Dialogs::setMessageBox([](const QString&, const QString&) {});
    platform::Dialogs::setQuestion([](const QString&, const QString&) {
        // std::endl flushes, so a process reading this output through a pipe sees the question
        // before getline blocks for its answer.
        std::cout << "question" << std::endl;
        std::string answer;
        return std::getline(std::cin, answer) && answer == "yes";
    });
    platform::Shell::setOpen([](const QString&, const QString&) {});

    Session session;
    BuildFolderFields fields;
    support::prepareForMakeFile(session, fields);
    if (step == "make-file")
        return makeFile(session) ? 0 : 1;
    if (step == "output") {
        output(session);
        return 0;
    }
    return 2;
}

}
