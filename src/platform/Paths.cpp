/*
 * Translates between path texts and host paths through one process-wide table of drives and a
 * current folder. Going in, a text is made absolute, split into cleaned names and appended to its
 * drive's folder. Going out, the deepest drive folder that holds the host path is found and the
 * names below it are joined behind its letter. Callers must not change the table while another
 * thread uses it.
 */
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
        // isLetter also accepts letters of other scripts; the limit of 128 leaves A to Z in either
        // case.
        return t.size() >= 2 && t[1] == QChar(':') && t[0].isLetter() && t[0].unicode() < 128;
    }
}

void Paths::resetDrives()
{
    table() = Table {};
}

void Paths::setDrive(QChar letter, const std::filesystem::path& hostFolder)
{
    // Keys are upper case because toHost looks letters up that way.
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
    // "C:x" also stays as it is, and parts then reads it from the drive's root, as "C:\x".
    if (hasDrive(pathText))
        return pathText;
    const QString cur = table().current;
    if (pathText.startsWith(QChar('\\')))
        return cur.left(2) + pathText;
    if (cur.endsWith(QChar('\\')))
        return cur + pathText;
    return cur + QChar('\\') + pathText;
}

QStringList Paths::parts(const QString& pathText)
{
    const QString abs = absolute(pathText);
    QStringList out;
    if (!hasDrive(abs))
        return out;
    const QStringList names = abs.mid(2).replace(QChar('/'), QChar('\\')).split(QChar('\\'), Qt::SkipEmptyParts);
    for (QString name : names) {
        if (name == QStringLiteral("."))
            continue;
        if (name == QStringLiteral("..")) {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        // Trimming comes after the tests for "." and "..", so a name such as "..." shrinks to
        // nothing and is dropped without going up a level.
        qsizetype end = name.size();
        while (end > 0 && (name[end - 1] == QChar(' ') || name[end - 1] == QChar('.')))
            --end;
        name.truncate(end);
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

std::filesystem::path Paths::toHost(const QString& pathText)
{
    if (pathText.isEmpty())
        throw PlatformError(QStringLiteral("Bad file name or number"));
    const QString abs = absolute(pathText);
    const auto it = hasDrive(abs) ? table().drives.find(abs[0].toUpper()) : table().drives.end();
    if (it == table().drives.end())
        throw PlatformError(QStringLiteral("Path not found"));
    // Only names are added to the drive's folder, so no path text leads out of it.
    std::filesystem::path host = it->second;
    for (const QString& name : parts(abs)) {
        // The host would end the name at a null character and so name another file.
        if (name.contains(QChar(0)))
            throw PlatformError(QStringLiteral("Bad file name or number"));
        host /= name.toStdString();
    }
    return host;
}

std::optional<QString> Paths::nameText(const std::filesystem::path& hostName)
{
    const std::string& bytes = hostName.native();
    const QString name = QString::fromStdString(bytes);
    // Bytes that are not valid UTF-8 do not survive the round trip. A trailing blank or dot would
    // be trimmed by parts, so the text would name another file.
    if (name.isEmpty() || name.toStdString() != bytes || name.contains(QChar('\\')) || name.endsWith(QChar(' '))
        || name.endsWith(QChar('.')))
        return std::nullopt;
    return name;
}

QString Paths::fromHost(const std::filesystem::path& host)
{
    const std::filesystem::path norm = host.lexically_normal();
    QString best;
    size_t bestLen = 0;
    for (const auto& [letter, root] : table().drives) {
        // A folder written with a trailing "/" is the same folder.
        std::filesystem::path r = root.lexically_normal();
        // "/data/" has an empty last name and becomes "/data"; the root "/" has no relative part
        // and stays.
        if (!r.has_filename() && r.has_relative_path())
            r = r.parent_path();
        auto rel = norm.lexically_relative(r);
        if (rel.empty() || *rel.begin() == "..")
            continue;
        const size_t len = r.native().size();
        // The longest folder wins: with C: at "/" and D: at "/srv/d", "/srv/d/x" gives "D:\x". On
        // equal lengths the earlier letter stays.
        if (!best.isEmpty() && len <= bestLen)
            continue;
        QStringList names;
        bool expressible = true;
        if (rel != ".") {
            for (const auto& p : rel) {
                if (p.empty() || p == ".")
                    continue;
                const std::optional<QString> name = nameText(p);
                if (!name) {
                    expressible = false;
                    break;
                }
                names << *name;
            }
        }
        // This rules out one drive only; another mapped below the unusable name can still express
        // the path.
        if (!expressible)
            continue;
        best = QString(letter) + QStringLiteral(":\\") + names.join(QChar('\\'));
        bestLen = len;
    }
    return best;
}

}
