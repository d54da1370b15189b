#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace platform {

// The application object and the clock.
class Application {
public:
    // The program's folder as a path text: no trailing "\" except at a drive root.
    static QString folder();
    static void setFolder(const QString& pathText);

    static QString title() { return QStringLiteral("Darvenk"); }
    static int major() { return DARVENK_VERSION_MAJOR; }
    static int minor() { return DARVENK_VERSION_MINOR; }
    static int revision() { return DARVENK_VERSION_PATCH; }
    // The maker's web address carried inside the credit element; a build setting without "|".
    static QString webAddress() { return QStringLiteral(DARVENK_WEB_ADDRESS); }

    // The clock; tests fix it.
    static QDateTime now();
    static void setClock(std::function<QDateTime()> clock);
    // Date and time in the general date format: short date, a blank, long time.
    static QString generalDate(const QDateTime& when);
    static QString nowText() { return generalDate(now()); }

    // Sets the folder and the drive table from where the executable lies on the host.
    static void initFromHost(const QString& hostExecutableDir);
};

}
