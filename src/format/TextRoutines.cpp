/*
 * Cuts and normalises texts without keeping any state between calls. rep is a chain of replaceAll
 * passes whose order matters: the markup becomes blanks and line breaks first, so that the
 * trimming passes also catch the blanks it produced.
 */
#include "format/TextRoutines.h"

#include "platform/PlatformError.h"

#include <cmath>

namespace format {

namespace {
    const QString CRLF = QStringLiteral("\r\n");
    const QChar RLM(0x200F);
}

QString replaceAll(const QString& text, QStringView find, QStringView with)
{
    // An empty find matches without moving from forward, so the loop below would never end.
    if (find.isEmpty())
        return text;
    qsizetype at = text.indexOf(find);
    if (at < 0)
        return text;
    // Built piece by piece into a new text: replacing in place moves the tail once per batch of
    // hits, which grows with the square of the length for a text full of hits.
    QString out;
    out.reserve(text.size() + (with.size() > find.size() ? text.size() / 8 : 0));
    const QStringView src(text);
    qsizetype from = 0;
    while (at >= 0) {
        out.append(src.mid(from, at - from));
        out.append(with);
        from = at + find.size();
        at = text.indexOf(find, from);
    }
    out.append(src.mid(from));
    return out;
}

QString beBor(const QString& mata, int tam)
{
    if (mata.size() <= tam)
        return mata;
    if (tam < 1)
        throw platform::PlatformError(QStringLiteral("Invalid procedure call or argument"));
    // With tam 5, "abc def ghi" is searched from index 4, finds the blank at index 7 and gives
    // "abc def ...".
    const qsizetype blank = mata.indexOf(QChar(' '), tam - 1);
    if (blank >= 0)
        return mata.left(blank + 1) + QStringLiteral("...");
    return mata.left(tam) + QStringLiteral("...");
}

QString rep(const QString& mata)
{
    const QString rlm(RLM);
    QString t = replaceAll(mata, u"&nbsp;", u" ");
    t = replaceAll(t, u"<ircMAIN>", u" ");
    t = replaceAll(t, u"</ircMAIN>", CRLF);
    t = replaceAll(t, QString(QChar(' ') + CRLF), CRLF);
    t = replaceAll(t, QString(CRLF + QChar(' ')), CRLF);
    // Repeated because a pass does not look again at what it has just written: two blanks after a
    // break need two passes, and a third blank stays.
    t = replaceAll(t, QString(CRLF + QChar(' ')), CRLF);
    t = replaceAll(t, u"\u0649", u"\u064A");
    t = replaceAll(t, u"!", QString(QChar('!') + rlm));
    t = replaceAll(t, u".", QString(QChar('.') + rlm));
    t = replaceAll(t, u":", QString(QChar(':') + rlm));
    return t;
}

}
