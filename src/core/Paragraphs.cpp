#include "core/Paragraphs.h"

#include "core/Marks.h"
#include "core/TextRoutines.h"

#include <cstring>
#include <vector>

namespace core::paragraphs {

namespace {
    constexpr char16_t RLM = core::RLM.unicode();
    constexpr char16_t ArabicQuestion = u'\u061F';

    // Room made ahead per block of input. A character of the input becomes at most four of the
    // output (a full stop, its mark and the line break after them), and the copying may write
    // eight past what it copies.
    constexpr qsizetype Block = 1 << 16;
    constexpr qsizetype roomFor(qsizetype input)
    {
        return 4 * input + 32;
    }

    // The text is rebuilt in one pass. Each line of the text after the joining and the sentence
    // ends is written where it will stand in the result and finished when its end is reached:
    // cut if it holds too many blanks, and rid of the marks and blanks that are dropped after a
    // line break. Dropping them never makes a new line break, so it is done as the lines are
    // written.
    class Cutter {
    public:
        Cutter(qsizetype size, int wordsPerLine, bool sentenceLines)
            : out(size + size / 8 + roomFor(0))
            , o(out.start())
            , w(wordsPerLine)
            , sentences(sentenceLines)
        {
        }

        // The lines of the text, every CRLF ending one, or with the joining, which makes each
        // paragraph one line.
        template <bool Joined, bool Sentences>
        QString cut(const char16_t* s, qsizetype n);

    private:
        template <bool Joined, bool Sentences>
        qsizetype copyPlain(const char16_t* p, const char16_t* end);
        // A character of the text after the joining, which may end a sentence.
        void put(char16_t c);
        void endLine();
        void cutLine(char16_t* start, qsizetype length);
        QString finish();

        text::TextWriter out;
        char16_t* o;
        qsizetype lineFrom = 0; // where the line being written starts, counted from the start
        qsizetype blanks = 0; // blanks of the line being written
        qsizetype blockRoom = 0; // the room made for the block of input being read
        bool any = false; // something has been written
        bool endsWithBreak = false; // the text written, before any drop, ends with a line break
        const int w;
        const bool sentences;
        std::vector<char16_t> uncut; // a copy of the line being cut
    };

    // Copies the characters that need no look of their own: all but line breaks, blanks (counted,
    // and halved when joining), the "#" that joining may take for its marker, and the sentence ends.
    template <bool Joined, bool Sentences>
    qsizetype Cutter::copyPlain(const char16_t* p, const char16_t* end)
    {
        if constexpr (Joined && Sentences)
            return text::copyUntil<u'\r', u' ', u'#', u'.', u'!', ArabicQuestion>(p, end, o);
        else if constexpr (Joined)
            return text::copyUntil<u'\r', u' ', u'#'>(p, end, o);
        else if constexpr (Sentences)
            return text::copyUntil<u'\r', u' ', u'.', u'!', ArabicQuestion>(p, end, o);
        else
            return text::copyUntil<u'\r', u' '>(p, end, o);
    }

    void Cutter::put(char16_t c)
    {
        *o++ = c;
        if (c == u' ') {
            ++blanks;
        } else if (sentences && (c == u'.' || c == u'!')) {
            *o++ = RLM;
            endLine();
        } else if (sentences && c == ArabicQuestion) {
            endLine();
        }
    }

    void Cutter::endLine()
    {
        char16_t* const start = out.start() + lineFrom;
        const qsizetype length = o - start;
        if (w != 0 && blanks > qsizetype(w)) {
            cutLine(start, length);
        } else if (length > 0) {
            // Marks and blanks right after a line break: at the start of a line that is not cut.
            qsizetype drop = 0;
            if (any) {
                while (drop + 1 < length && start[drop] == RLM && start[drop + 1] == u' ')
                    drop += 2;
            }
            if (drop > 0) {
                std::memmove(start, start + drop, sizeof(char16_t) * size_t(length - drop));
                o -= drop;
            }
            any = true;
            endsWithBreak = false;
        }
        if (any && !endsWithBreak) {
            *o++ = u'\r';
            *o++ = u'\n';
            endsWithBreak = true;
        }
        lineFrom = o - out.start();
        blanks = 0;
    }

    // Every w-th blank becomes a line break, a blank at the start of the line not counted; a mark
    // and blank right after a line break are dropped, unless that blank is the one cut.
    void Cutter::cutLine(char16_t* start, qsizetype length)
    {
        if (length == 0)
            return;
        uncut.assign(start, start + length);
        const char16_t* const r = uncut.data();
        // The cut line takes at most twice its length and its line break; the rest of the block
        // keeps the room made for it.
        o = out.room(start, 2 * length + 2 + blockRoom);
        bool atBreak = any;
        bool cut = false;
        qint64 counted = 0;
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t c = r[i];
            if (c == RLM && atBreak && i + 1 < length && r[i + 1] == u' ') {
                ++i;
                cut = ++counted % w == 0;
                if (cut) {
                    o[0] = RLM;
                    o[1] = u'\r';
                    o[2] = u'\n';
                    o += 3;
                }
                continue;
            }
            cut = c == u' ' && i > 0 && ++counted % w == 0;
            if (cut) {
                o[0] = u'\r';
                o[1] = u'\n';
                o += 2;
            } else {
                *o++ = c;
            }
            atBreak = cut;
        }
        any = true;
        endsWithBreak = cut;
    }

    QString Cutter::finish()
    {
        o = out.room(o, roomFor(0));
        endLine();
        return out.take(o);
    }

    template <bool Joined, bool Sentences>
    QString Cutter::cut(const char16_t* s, qsizetype n)
    {
        // The joining is three replacements and the halving of blank pairs. The first two give
        // "#0#" for each pair of line breaks that stand together and a blank for a line break
        // left over; the third is a search for "#0#" in what they give, the "#" and "0" of the
        // input among it, so it keeps what it has seen of a possible "#0#" (held: 1 for "#",
        // 2 for "#0"). Halving leaves one blank of each run.
        int held = 0;
        const auto joined = [this](char16_t c) {
            if (c == u' ' && o != out.start() + lineFrom && o[-1] == u' ')
                return;
            put(c);
        };
        const auto replaced = [&](char16_t c) {
            if (held == 2 && c == u'#') {
                held = 0;
                endLine();
            } else if (c == u'#') {
                if (held == 1)
                    joined(u'#');
                held = 1;
            } else if (held == 1 && c == u'0') {
                held = 2;
            } else {
                if (held >= 1)
                    joined(u'#');
                if (held == 2)
                    joined(u'0');
                held = 0;
                joined(c);
            }
        };
        qsizetype i = 0;
        while (i < n) {
            const qsizetype stop = std::min(n, i + Block);
            blockRoom = roomFor(stop - i);
            o = out.room(o, blockRoom);
            while (i < stop) {
                if (held == 0) {
                    const qsizetype plain = copyPlain<Joined, Sentences>(s + i, s + stop);
                    i += plain;
                    o += plain;
                    if (i == stop)
                        break;
                }
                if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') {
                    if constexpr (!Joined) {
                        i += 2;
                        endLine();
                        continue;
                    }
                    qsizetype breaks = 0;
                    while (i + 1 < n && s[i] == u'\r' && s[i + 1] == u'\n') {
                        ++breaks;
                        i += 2;
                    }
                    for (qsizetype k = 0; k < breaks / 2; ++k) {
                        replaced(u'#');
                        replaced(u'0');
                        replaced(u'#');
                    }
                    if (breaks % 2 == 1)
                        replaced(u' ');
                } else if constexpr (Joined) {
                    replaced(s[i++]);
                } else {
                    put(s[i++]);
                }
            }
        }
        o = out.room(o, roomFor(0));
        if (held >= 1)
            joined(u'#');
        if (held == 2)
            joined(u'0');
        return finish();
    }
}

QString cutParagraphs(const QString& text, int wordsPerLine, bool joinLines, bool sentenceLines)
{
    const char16_t* const s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    Cutter cutter(n, wordsPerLine, sentenceLines);
    if (joinLines)
        return sentenceLines ? cutter.cut<true, true>(s, n) : cutter.cut<true, false>(s, n);
    return sentenceLines ? cutter.cut<false, true>(s, n) : cutter.cut<false, false>(s, n);
}

}
