/*
 * Builds attribute texts, each starting with a blank, from file paths; the two attribute builders
 * take the extension from ext and hand its failure on, so a caller gets a whole attribute text or
 * an empty one.
 */
#include "core/NodeAttributes.h"

#include "core/PageMarkup.h"
#include "core/XmlText.h"
#include "platform/RtfReader.h"

namespace core {

TextResult ext(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QChar('.'));
    if (dot < 0)
        return { QString(), QStringLiteral("Invalid procedure call or argument") };
    return { path.mid(dot), QString() };
}

TextResult pasBin(const QString& background, const QString& base)
{
    if (background.isEmpty())
        return {};
    const TextResult e = ext(background);
    if (e.failed())
        return e;
    // Background "D:\p\sky.JPG" with base "X1" gives the value "Data/TXT/X1.JPG"; the file's own
    // name is not used.
    return { QStringLiteral(" bgBackground=\"Data/TXT/") + xmlEscaped(base + e.text) + QLatin1Char('"'),
        QString() };
}

QString mainTitleLabel(const QString& text)
{
    return remCrLf(platform::rtf::isRtf(text) ? rtfToPlainText(text) : text);
}

TextResult sndBin(const QString& file)
{
    if (file.isEmpty())
        return {};
    const TextResult e = ext(file);
    if (e.failed())
        return e;
    // Lower case serves the comparison alone, so "run.EXE" gives snd="1" and keeps pas=".EXE".
    const QString snd = e.text.toLower() == QLatin1String(".exe") ? QStringLiteral(" snd=\"1\"")
                                                                  : QStringLiteral(" snd=\"0\"");
    return { snd + QStringLiteral(" pas=\"") + xmlEscaped(e.text) + QLatin1Char('"'), QString() };
}

}
