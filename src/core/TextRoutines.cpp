#include "core/TextRoutines.h"

#include "core/Marks.h"
#include "platform/PlatformError.h"

#include <algorithm>
#include <string_view>

namespace core::text {

QString replaceAll(const QString& text, QStringView find, QStringView with)
{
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

QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QChar(' '))
        ++from;
    while (to > from && text[to - 1] == QChar(' '))
        --to;
    return text.mid(from, to - from);
}

QString beBor(const QString& mata, int tam)
{
    if (mata.size() <= tam)
        return mata;
    if (tam < 1)
        throw platform::PlatformError(QStringLiteral("Invalid procedure call or argument"));
    const qsizetype blank = mata.indexOf(QChar(' '), tam - 1);
    if (blank >= 0)
        return mata.left(blank + 1) + QStringLiteral("...");
    return mata.left(tam) + QStringLiteral("...");
}

namespace {
    constexpr char16_t AlefMaksura = u'\u0649';

    bool startsWith(const char16_t* s, qsizetype n, qsizetype i, std::u16string_view piece)
    {
        return n - i >= qsizetype(piece.size()) && std::u16string_view(s + i, piece.size()) == piece;
    }

    // After a line break: past the (at most two) blanks that the trimming drops.
    qsizetype skipBlanksAfterBreak(const char16_t* s, qsizetype n, qsizetype i)
    {
        for (int k = 0; k < 2 && i < n; ++k) {
            if (s[i] == u' ')
                i += 1;
            else if (startsWith(s, n, i, u"&nbsp;"))
                i += 6;
            else if (startsWith(s, n, i, u"<ircMAIN>"))
                i += 9;
            else
                break;
        }
        return i;
    }
}

TextWriter::TextWriter(qsizetype estimate)
    : text(estimate, Qt::Uninitialized)
    , begin(reinterpret_cast<char16_t*>(text.data()))
    , end(begin + estimate)
{
}

char16_t* TextWriter::grow(char16_t* o, qsizetype more)
{
    const qsizetype used = o - begin;
    const qsizetype size = std::max(used + more, text.size() + text.size() / 2);
    text.resize(size);
    begin = reinterpret_cast<char16_t*>(text.data());
    end = begin + size;
    return begin + used;
}

QString TextWriter::take(char16_t* o)
{
    text.truncate(o - begin);
    begin = end = nullptr;
    return std::move(text);
}

QString rep(const QString& mata)
{
    // One pass does the ten replacements. The three markup pieces share no character, so each is
    // found where it stands in the input; the letter and the marks after punctuation touch
    // single characters that no other step looks at. No step makes or unmakes a line break, so
    // the trimming sees the breaks of the input and its markup: a break takes back the blank
    // written just before it and skips up to two blanks right after it.
    const qsizetype n = mata.size();
    const char16_t* const s = reinterpret_cast<const char16_t*>(mata.constData());
    const auto at = [s, n](qsizetype i, std::u16string_view piece) { return startsWith(s, n, i, piece); };
    // Only the marks lengthen the text, by one character each: room is made ahead for a block of
    // input at a time, so that the writing itself checks for none.
    constexpr qsizetype Block = 1 << 16;
    TextWriter out(n + n / 16 + 2);
    char16_t* o = out.start();
    // A line break takes back the blank just before it; returns where the input goes on after
    // the (at most two) blanks it skips.
    const auto lineBreak = [s, n, &out](char16_t*& to, qsizetype i) {
        to -= to != out.start() && to[-1] == u' ';
        to[0] = u'\r';
        to[1] = u'\n';
        to += 2;
        return skipBlanksAfterBreak(s, n, i);
    };
    qsizetype i = 0;
    while (i < n) {
        const qsizetype stop = std::min(n, i + Block);
        // Two characters for each one read at most, and the eight the copying may write ahead.
        o = out.room(o, 2 * (stop - i) + 10);
        while (i < stop) {
            const qsizetype plain
                = copyUntil<u'\r', u'&', u'<', u'!', u'.', u':', AlefMaksura>(s + i, s + stop, o);
            i += plain;
            o += plain;
            if (i == stop)
                break;
            const char16_t c = s[i++];
            switch (c) {
            case u'\r':
                if (i < n && s[i] == u'\n') {
                    i = lineBreak(o, i + 1);
                } else {
                    *o++ = c;
                }
                break;
            case u'&':
                if (at(i - 1, u"&nbsp;")) {
                    i += 5;
                    *o++ = u' ';
                } else {
                    *o++ = c;
                }
                break;
            case u'<':
                if (at(i - 1, u"<ircMAIN>")) {
                    i += 8;
                    *o++ = u' ';
                } else if (at(i - 1, u"</ircMAIN>")) {
                    i = lineBreak(o, i + 9);
                } else {
                    *o++ = c;
                }
                break;
            case AlefMaksura:
                *o++ = u'\u064A';
                break;
            default: // '!', '.' and ':'
                *o++ = c;
                *o++ = RLM.unicode();
            }
        }
    }
    return out.take(o);
}

}
