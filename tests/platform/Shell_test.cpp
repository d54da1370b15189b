#include "TestEnv.h"

#include "platform/Shell.h"

#include <QFile>
#include <QThread>

class ShellTest : public DarvenkTest { };

// The desktop's opener itself: a program file starts in the working folder it is given, and the
// call returns without waiting for it.
TEST_F(ShellTest, AProgramIsStartedInItsWorkingFolderWithoutWaiting)
{
    writeBytes(QStringLiteral("C:\\Export 1\\main.exe"), "#!/bin/sh\nsleep 1\npwd > ran.txt\n");
    QFile::setPermissions(host(QStringLiteral("C:\\Export 1\\main.exe")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::Shell::setOpen(nullptr);
    platform::Shell::open(QStringLiteral("C:\\Export 1\\main.exe"), QStringLiteral("C:\\Export 1"));
    EXPECT_FALSE(exists(QStringLiteral("C:\\Export 1\\ran.txt"))) << "the opener waited for the program";
    for (int i = 0; i < 200 && !exists(QStringLiteral("C:\\Export 1\\ran.txt")); ++i)
        QThread::msleep(50);
    QThread::msleep(100);
    EXPECT_EQ(readBytes(QStringLiteral("C:\\Export 1\\ran.txt")).trimmed(),
        QFile::encodeName(host(QStringLiteral("C:\\Export 1"))));
    // A file that is not there opens nothing and reports nothing.
    platform::Shell::open(QStringLiteral("C:\\none\\main.exe"), QStringLiteral("C:\\none"));
}
