#include "platform/Paths.h"

#include "platform/PlatformError.h"

#include <map>

namespace platform {

namespace {
    struct Table {
        std::map<QChar, std::filesystem::path> drives { { QChar('C'), std::filesystem::path("/") } };
        QString current = QStringLiteral("C:\\");
    };
    Table& table()
    {
        static Table t;
        return t;
    }
    bool hasDrive(const QString& t)
    {
        return t.size() >= 2 && t[1] == QChar(':') && t[0].isLetter() && t[0].unicode() < 128;
    }
}

void Paths::resetDrives()
{
    table() = Table {};
}

void Paths::setDrive(QChar letter, const std::filesystem::path& hostFolder)
{
    table().drives[letter.toUpper()] = hostFolder;
}

void Paths::clearDrives()
{
    table().drives.clear();
}

QStringList Paths::drives()
{
    QStringList out;
    for (const auto& [letter, host] : table().drives)
        out << QString(letter.toLower()) + QStringLiteral(":");
    return out;
}

QString Paths::currentFolder()
{
    return table().current;
}

void Paths::setCurrentFolder(const QString& pathText)
{
    table().current = pathText;
}

QString Paths::absolute(const QString& pathText)
{
    if (hasDrive(pathText))
        return pathText;
    const QString cur = table().current;
    if (pathText.startsWith(QChar('\\')))
        return cur.left(2) + pathText;
    if (cur.endsWith(QChar('\\')))
        return cur + pathText;
    return cur + QChar('\\') + pathText;
}

std::filesystem::path Paths::toHost(const QString& pathText)
{
    if (pathText.isEmpty())
        throw PlatformError(QStringLiteral("Bad file name or number"));
    const QString abs = absolute(pathText);
    const auto it = table().drives.find(abs[0].toUpper());
    if (it == table().drives.end())
        throw PlatformError(QStringLiteral("Path not found"));
    std::filesystem::path host = it->second;
    // The file system itself takes "/" as a separator too; a name never holds one on the host.
    const QStringList parts = abs.mid(2).replace(QChar('/'), QChar('\\')).split(QChar('\\'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QStringLiteral("."))
            continue;
        if (part == QStringLiteral("..")) {
            // Never climb above the drive's own folder.
            if (host != it->second)
                host = host.parent_path();
            continue;
        }
        host /= part.toStdString();
    }
    return host;
}

QString Paths::fromHost(const std::filesystem::path& host)
{
    const std::filesystem::path norm = host.lexically_normal();
    QString best;
    size_t bestLen = 0;
    for (const auto& [letter, root] : table().drives) {
        const std::filesystem::path r = root.lexically_normal();
        auto rel = norm.lexically_relative(r);
        if (rel.empty() || rel.native().starts_with(".."))
            continue;
        const size_t len = r.native().size();
        if (!best.isEmpty() && len <= bestLen)
            continue;
        QString text = QString(letter) + QStringLiteral(":\\");
        if (rel != ".") {
            QStringList parts;
            for (const auto& p : rel)
                if (!p.empty() && p != ".")
                    parts << QString::fromStdString(p.string());
            text += parts.join(QChar('\\'));
        }
        best = text;
        bestLen = len;
    }
    return best;
}

}
