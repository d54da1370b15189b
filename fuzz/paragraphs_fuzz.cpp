// The paragraph cutting: the one-pass routine gives, for any text, number of words and choice of
// steps, what the cutting's steps give when they are done one after the other.
#include "FuzzCommon.h"

#include "core/Paragraphs.h"
#include "support/TextSteps.h"

#include <climits>
#include <cstdint>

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
        support::cutParagraphsStepByStep(text, w, joinLines, sentenceLines),
        core::paragraphs::cutParagraphs(text, w, joinLines, sentenceLines));
    return 0;
}
