#pragma once
// Shared by the tests and the fuzz targets: the text routines written out as their steps, one after
// the other, with no attention to speed. A one-pass routine must give the very same text.

#include "core/Marks.h"

#include <QString>
#include <QStringList>

namespace support {

// The blanks at either end dropped (no other white space).
inline QString trimmedBlanks(QString t)
{
    while (t.startsWith(QChar(' ')))
        t.remove(0, 1);
    while (t.endsWith(QChar(' ')))
        t.chop(1);
    return t;
}

// Rep: the ten whole-text replacements, each one pass from left to right over the result of the one
// before.
inline QString repStepByStep(QString t)
{
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    t.replace(QStringLiteral("<ircMAIN>"), QStringLiteral(" "));
    t.replace(QStringLiteral("</ircMAIN>"), core::CRLF);
    t.replace(QStringLiteral(" ") + core::CRLF, core::CRLF);
    t.replace(core::CRLF + QStringLiteral(" "), core::CRLF);
    t.replace(core::CRLF + QStringLiteral(" "), core::CRLF);
    t.replace(QChar(u'\u0649'), QChar(u'\u064A'));
    t.replace(QStringLiteral("!"), QStringLiteral("!") + core::RLM);
    t.replace(QStringLiteral("."), QStringLiteral(".") + core::RLM);
    t.replace(QStringLiteral(":"), QStringLiteral(":") + core::RLM);
    return t;
}

// The paragraph cutting as its steps read: whole-text replacements, each repeated as the rules say,
// then line by line.
inline QString cutParagraphsStepByStep(QString t, int w, bool joinLines, bool sentenceLines)
{
    if (joinLines) {
        t.replace(core::CRLF + core::CRLF, QStringLiteral("#0#"));
        t.replace(core::CRLF, QStringLiteral(" "));
        t.replace(QStringLiteral("#0#"), core::CRLF);
        while (t.contains(QStringLiteral("  ")))
            t.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    if (sentenceLines) {
        t.replace(QStringLiteral("."), QStringLiteral(".") + core::RLM + core::CRLF);
        t.replace(QStringLiteral("!"), QStringLiteral("!") + core::RLM + core::CRLF);
        t.replace(QStringLiteral("\u061F"), QStringLiteral("\u061F") + core::CRLF);
    }
    QString r;
    for (QString line : t.split(core::CRLF)) {
        // More pieces at the blanks than words per line and one: every w-th blank breaks the line,
        // a blank in the line's first place not counted. No words per line cuts nothing.
        if (w != 0 && qint64(line.count(QChar(' '))) + 1 > qint64(w) + 1) {
            QString cut;
            qint64 counted = 0;
            for (qsizetype i = 0; i < line.size(); ++i) {
                if (line[i] == QChar(' ') && i > 0 && ++counted % w == 0)
                    cut += core::CRLF;
                else
                    cut += line[i];
            }
            line = cut;
        }
        r += line;
        if (!r.isEmpty() && !r.endsWith(core::CRLF))
            r += core::CRLF;
    }
    const QString markAfterBreak = core::CRLF + core::RLM + QChar(' ');
    while (r.contains(markAfterBreak))
        r.replace(markAfterBreak, core::CRLF);
    return r;
}

// ---- the page markup ----

inline QString addEntrStepByStep(int n, const QString& M)
{
    QString s = core::CRLF;
    for (int count = 1; count <= n; ++count)
        s = s + QStringLiteral("<") + M + QStringLiteral(">&nbsp;</") + M + QStringLiteral(">") + core::CRLF;
    return s;
}

// A line of the book's text never becomes markup: "&", "<" and ">" as entities.
inline QString escapedStepByStep(QString t)
{
    t.replace(QStringLiteral("&"), QStringLiteral("&amp;"));
    t.replace(QStringLiteral("<"), QStringLiteral("&lt;"));
    t.replace(QStringLiteral(">"), QStringLiteral("&gt;"));
    return t;
}

inline QString wrappedStepByStep(const QString& text, const QString& tag)
{
    QString s = escapedStepByStep(text);
    s.replace(core::CRLF,
        QStringLiteral("</") + tag + QStringLiteral(">") + core::CRLF + QStringLiteral("<") + tag
            + QStringLiteral(">"));
    return QStringLiteral("<") + tag + QStringLiteral(">") + s + QStringLiteral("</") + tag
        + QStringLiteral(">");
}

inline QString setMatnStepByStep(const QString& text, const QString& M)
{
    return addEntrStepByStep(1, M) + wrappedStepByStep(text, M);
}

inline QString setShenasStepByStep(const QString& text, const QString& I)
{
    QString s = wrappedStepByStep(text, I);
    for (int twice = 0; twice < 2; ++twice)
        s = QStringLiteral("<") + I + QStringLiteral("></") + I + QStringLiteral(">") + core::CRLF + s;
    return s;
}

// RemCrLf: every CRLF a blank, double blanks once made single, the blanks at either end dropped.
inline QString remCrLfStepByStep(QString t)
{
    t.replace(core::CRLF, QStringLiteral(" "));
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return trimmedBlanks(t);
}

}
