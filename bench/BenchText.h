#pragma once
// The realistic Persian input texts of the benchmarks, made once per size by the project's text maker.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace bench {

// The maker: DARVENK_TEXT_MAKER, else the shared folder beside the checkout (or beside its parent).
inline QString textMaker()
{
    const QString set = qEnvironmentVariable("DARVENK_TEXT_MAKER");
    if (!set.isEmpty())
        return set;
    const QString source = QStringLiteral(DARVENK_RESOURCES_SOURCE "/..");
    for (const char* up : { "/../shared", "/../../shared" }) {
        const QString maker
            = QDir::cleanPath(source + QLatin1String(up) + QStringLiteral("/bench-data/make-persian-text"));
        if (QFileInfo::exists(maker))
            return maker;
    }
    return {};
}

// A Windows-1256 text of about mb megabytes (mb * 2^20 bytes) in folder; empty when it cannot be made.
inline QString persianText(const QString& folder, int mb)
{
    const QString path = folder + QStringLiteral("/persian%1mb.txt").arg(mb);
    if (QFileInfo(path).size() > 0)
        return path;
    const QString maker = textMaker();
    if (maker.isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("python3"), { maker, QString::number(qint64(mb) << 20), path });
    if (!p.waitForFinished(300000) || p.exitCode() != 0 || QFileInfo(path).size() == 0)
        return {};
    return path;
}

}
