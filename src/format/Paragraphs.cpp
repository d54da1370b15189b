#include "format/Paragraphs.h"

#include <algorithm>
#include <cmath>

namespace paragraphs {

namespace {
    const QChar Blank(' ');
    const QChar RLM(0x200F);
    const QChar Cr('\r');
    const QChar Lf('\n');
    const QChar ArabicQuestion(0x061F);
    const QString CRLF = QStringLiteral("\r\n");

    // Every occurrence of find, left to right and not overlapping, replaced in one pass.
    QString replaceAll(const QString& s, QStringView find, QStringView with)
    {
        QString out;
        out.reserve(s.size());
        const QStringView v(s);
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = v.indexOf(find, from);
            if (at < 0)
                break;
            out.append(v.mid(from, at - from));
            out.append(with);
            from = at + find.size();
        }
        out.append(v.mid(from));
        return out;
    }

    // Halving every pair of blanks until no two stand together leaves one blank of each run.
    QString collapseBlanks(const QString& s)
    {
        QString out(s.size(), Qt::Uninitialized);
        const QChar* p = s.constData();
        QChar* o = out.data();
        const qsizetype n = s.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (p[i] == Blank && i > 0 && p[i - 1] == Blank)
                continue;
            *o++ = p[i];
        }
        out.truncate(o - out.constData());
        return out;
    }

    // The three sentence-end replacements: none of them inserts a mark another one looks for,
    // so one pass does all three.
    QString breakSentences(const QString& s)
    {
        qsizetype extra = 0;
        for (const QChar c : s) {
            if (c == QChar('.') || c == QChar('!'))
                extra += 3;
            else if (c == ArabicQuestion)
                extra += 2;
        }
        QString out(s.size() + extra, Qt::Uninitialized);
        QChar* o = out.data();
        for (const QChar c : s) {
            *o++ = c;
            if (c == QChar('.') || c == QChar('!')) {
                *o++ = RLM;
                *o++ = Cr;
                *o++ = Lf;
            } else if (c == ArabicQuestion) {
                *o++ = Cr;
                *o++ = Lf;
            }
        }
        return out;
    }

    // Appends one line, its blanks cut every w-th blank when it holds more than w of them.
    void appendLine(QString& r, QStringView line, int w)
    {
        const qint64 blanks = std::count(line.begin(), line.end(), Blank);
        if (w == 0 || line.isEmpty() || blanks <= qint64(w)) {
            r.append(line);
            return;
        }
        // A blank in the first position is not counted.
        qsizetype from = 0;
        if (line.front() == Blank) {
            r.append(Blank);
            from = 1;
        }
        qint64 counted = 0;
        for (;;) {
            const qsizetype at = line.indexOf(Blank, from);
            if (at < 0)
                break;
            r.append(line.mid(from, at - from));
            ++counted;
            if (counted % w == 0)
                r.append(CRLF);
            else
                r.append(Blank);
            from = at + 1;
        }
        r.append(line.mid(from));
    }

    // Repeating "CRLF U+200F blank" := CRLF until none is left drops every such pair after a
    // line break; removing one never makes a new line break, so one pass is enough.
    QString dropMarksAfterBreaks(const QString& s)
    {
        QString out(s.size(), Qt::Uninitialized);
        const QChar* p = s.constData();
        QChar* o = out.data();
        const qsizetype n = s.size();
        qsizetype i = 0;
        while (i < n) {
            if (p[i] == Cr && i + 1 < n && p[i + 1] == Lf) {
                *o++ = Cr;
                *o++ = Lf;
                i += 2;
                while (i + 1 < n && p[i] == RLM && p[i + 1] == Blank)
                    i += 2;
                continue;
            }
            *o++ = p[i++];
        }
        out.truncate(o - out.constData());
        return out;
    }
}

QString cutParagraphs(const QString& text, int wordsPerLine, bool joinLines, bool sentenceLines)
{
    QString t = text;
    if (joinLines) {
        t = replaceAll(t, u"\r\n\r\n", u"#0#");
        t = replaceAll(t, u"\r\n", u" ");
        t = replaceAll(t, u"#0#", u"\r\n");
        t = collapseBlanks(t);
    }
    if (sentenceLines)
        t = breakSentences(t);

    QString r;
    r.reserve(t.size() + t.size() / 16 + 2);
    const QStringView v(t);
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = v.indexOf(CRLF, from);
        const QStringView line = at < 0 ? v.mid(from) : v.mid(from, at - from);
        appendLine(r, line, wordsPerLine);
        if (!r.isEmpty() && !r.endsWith(CRLF))
            r.append(CRLF);
        if (at < 0)
            break;
        from = at + 2;
    }
    return dropMarksAfterBreaks(r);
}

}
