/*
 * Cuts the export instructions into entries, checks joined paths and turns text pages into
 * printable HTML. The instructions go through cutSection first, then the copy entry routines split
 * its lines. Missing parts come back as an empty optional, while a failed tag cut comes back as
 * error text beside an empty result, so no exception from the cut reaches the caller.
 */
#include "core/ExportText.h"

#include "core/Marks.h"
#include "core/TextRoutines.h"
#include "platform/Conversions.h"
#include "platform/Paths.h"
#include "platform/PlatformError.h"

namespace core {

std::optional<QStringList> cutSection(const QString& text, const QString& header)
{
    const qsizetype p = text.indexOf(header);
    if (p < 0)
        return std::nullopt;
    // The search starts behind the header because the header itself may hold a "[".
    const qsizetype q = text.indexOf(QChar('['), p + header.size());
    if (q < 0 || q - p - 1 < 0)
        return std::nullopt;
    QStringList pieces = text.mid(p, q - p - 1).split(CRLF);
    // The last piece is what stands before the next "[", so the final entry needs a blank line
    // after it: header, "a", blank line, "[" gives just "a".
    if (pieces.size() < 3)
        return QStringList();
    return pieces.mid(1, pieces.size() - 2);
}

std::optional<CopyEntry> copyFolderEntry(const QString& entry)
{
    const qsizetype arrow = entry.indexOf(QStringLiteral("=>"));
    if (arrow < 0)
        return std::nullopt;
    return CopyEntry { text::trimBlanks(entry.left(arrow)), text::trimBlanks(entry.mid(arrow + 2)) };
}

std::optional<CopyEntry> copyFileEntry(const QString& entry)
{
    std::optional<CopyEntry> e = copyFolderEntry(entry);
    // "a.exe => root\Data" leaves the target "\Data"; its leading backslash is the separator when
    // the export root is put in front.
    if (e)
        e->target = text::replaceAll(e->target, QStringLiteral("root"), QString());
    return e;
}

bool staysInside(const QString& folder, const QString& path)
{
    // What is checked is what the file system walks: the names of the path made absolute.
    const QString f = platform::Paths::absolute(folder);
    const QString p = platform::Paths::absolute(path);
    // Both begin with their drive; the path's only ":" is its drive's.
    if (f.indexOf(QChar(':')) != 1 || p.indexOf(QChar(':'), 2) >= 0
        || p.left(2).compare(f.left(2), Qt::CaseInsensitive) != 0)
        return false;
    const QStringList inner = platform::Paths::parts(f);
    const QStringList names = platform::Paths::parts(p);
    // Whole names are compared, not characters, so "C:\Out2" is not inside "C:\Out".
    return names.size() >= inner.size() && names.mid(0, inner.size()) == inner;
}

TextResult wsre(const QString& oip, const QString& wht)
{
    const qsizetype open = oip.indexOf(QLatin1Char('<') + wht + QLatin1Char('>'));
    if (open < 0)
        return {};
    // Positions from 1, as the cut counts them; a missing closing tag stands at 0.
    const qsizetype po = open + 1;
    const qsizetype pc = oip.indexOf(QStringLiteral("</") + wht + QLatin1Char('>')) + 1;
    try {
        // For "<a>xy</a>" and "a", po is 1 and pc is 6: the cut starts at 4 and is 2 long. With pc
        // at 0 the length is negative, which ends in the catch below.
        return { platform::midText(oip, po + wht.size() + 2, pc - po - wht.size() - 2), QString() };
    } catch (const platform::PlatformError& e) {
        return { QString(), QString::fromStdString(e.what()) };
    }
}

QString printExtension(const QString& fileName)
{
    return fileName.mid(fileName.lastIndexOf(QChar('.')) + 1).toLower();
}

TextResult printablePage(const QString& page, const QString& pageTemplate)
{
    const TextResult title = wsre(page, QStringLiteral("pgTitle"));
    // From the first character after "</pgTitle>"; without it, from the tenth character on.
    const qsizetype end = page.indexOf(QStringLiteral("</pgTitle>")) + 1;
    QString body = page.mid(end + 10 - 1);
    body = text::replaceAll(body, QStringLiteral("<pgMain>"), QStringLiteral("<p align=\"right\">"));
    body = text::replaceAll(body, QStringLiteral("</pgMain>"), QStringLiteral("</p>"));
    body = text::replaceAll(body, QStringLiteral("Data/IMG"), QStringLiteral("../IMG"));
    const QString withTitle = text::replaceAll(pageTemplate, QStringLiteral("%Title%"), title.text);
    // The body goes in last, so a "%Title%" within it stays as written.
    return { text::replaceAll(withTitle, QStringLiteral("%Matn%"), body), title.error };
}

}
