// The paragraph cutting: the one-pass routine gives, for any text, number of words and choice of
// steps, what the cutting's steps give when they are done one after the other.
#include "FuzzCommon.h"

#include "core/Marks.h"
#include "core/Paragraphs.h"

#include <climits>
#include <cstdint>

namespace {

// The cutting as its steps read: whole-text replacements, then line by line.
QString cutStepByStep(QString t, int w, bool joinLines, bool sentenceLines)
{
    if (joinLines) {
        t.replace(CRLF + CRLF, QStringLiteral("#0#"));
        t.replace(CRLF, QStringLiteral(" "));
        t.replace(QStringLiteral("#0#"), CRLF);
        while (t.contains(QStringLiteral("  ")))
            t.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    if (sentenceLines) {
        t.replace(QStringLiteral("."), QStringLiteral(".") + RLM + CRLF);
        t.replace(QStringLiteral("!"), QStringLiteral("!") + RLM + CRLF);
        t.replace(QStringLiteral("\u061F"), QStringLiteral("\u061F") + CRLF);
    }
    QString r;
    for (QString line : t.split(CRLF)) {
        // More pieces at the blanks than words per line and one: every w-th blank breaks the line,
        // a blank in the line's first place not counted. No words per line cuts nothing.
        if (w != 0 && qint64(line.count(QChar(' '))) + 1 > qint64(w) + 1) {
            QString cut;
            qint64 counted = 0;
            for (qsizetype i = 0; i < line.size(); ++i) {
                if (line[i] == QChar(' ') && i > 0 && ++counted % w == 0)
                    cut += CRLF;
                else
                    cut += line[i];
            }
            line = cut;
        }
        r += line;
        if (!r.isEmpty() && !r.endsWith(CRLF))
            r += CRLF;
    }
    const QString markAfterBreak = CRLF + RLM + QChar(' ');
    while (r.contains(markAfterBreak))
        r.replace(markAfterBreak, CRLF);
    return r;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool joinLines = in.ConsumeBool();
    const bool sentenceLines = in.ConsumeBool();
    // Mostly small numbers of words, which cut often; now and then any number at all.
    static const int far[] = { INT_MIN, INT_MIN + 1, -1000, 1000, INT_MAX - 1, INT_MAX };
    const int pick = in.ConsumeIntegralInRange(0, 15);
    const int w = pick == 15 ? far[in.ConsumeIntegralInRange<size_t>(0, std::size(far) - 1)]
                             : in.ConsumeIntegralInRange(-3, 40);
    const QString text = fuzz::someText(in,
        { u" ", u"\r\n", u"\r\n\r\n", u"\r", u"\n", u"a", u"bc", u"\u0633\u0644\u0627\u0645", u".", u"!",
            u"\u061F", u"\u200F", u"\u200F ", u"#", u"0", u"#0#", u"  ", u"\t", u"?", u". ", u"\r\n " });
    fuzz::expectEqual("the cutting gives what its steps give",
        cutStepByStep(text, w, joinLines, sentenceLines),
        paragraphs::cutParagraphs(text, w, joinLines, sentenceLines));
    return 0;
}
