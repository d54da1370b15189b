/*
 * Holds the program's folder and a replaceable clock in function-local statics, which are created
 * on first use. initFromHost resets the drives, converts the host directory to a path text, and
 * makes the stored folder the current one.
 */
#include "platform/Application.h"

#include "platform/Paths.h"

#include <QLocale>

namespace platform {

namespace {
    QString& folderText()
    {
        static QString f = QStringLiteral("C:\\");
        return f;
    }
    std::function<QDateTime()>& clock()
    {
        static std::function<QDateTime()> c;
        return c;
    }
}

QString Application::folder()
{
    return folderText();
}

void Application::setFolder(const QString& pathText)
{
    QString f = pathText;
    // Stops at three characters so that "C:\" keeps its backslash, while "C:\data\" becomes
    // "C:\data".
    while (f.size() > 3 && f.endsWith(QChar('\\')))
        f.chop(1);
    folderText() = f;
}

QDateTime Application::now()
{
    // An empty function, the initial state, means the system clock.
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void Application::setClock(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

QString Application::generalDate(const QDateTime& when)
{
    return QLocale::c().toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

void Application::initFromHost(const QString& hostExecutableDir)
{
    Paths::resetDrives();
    const QString text = Paths::fromHost(hostExecutableDir.toStdString());
    setFolder(text);
    Paths::setCurrentFolder(folder());
}

}
