// The normalisation of an opened text: the one-pass routine gives, for any text, what its ten
// replacements give when they are done one after the other.
#include "FuzzCommon.h"

#include "core/TextRoutines.h"
#include "support/TextSteps.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // The markup, its broken halves and the characters next to which the steps act.
    const QString text = fuzz::someText(in,
        { u" ", u"\r\n", u"\r", u"\n", u"&nbsp;", u"<ircMAIN>", u"</ircMAIN>", u"&nbsp", u"<ircMAIN",
            u"</ircMAIN", u"&", u"<", u"/", u">", u"\u0649", u"\u064A", u"!", u".", u":", u"\u200F", u"a",
            u"\u0633", u"  ", u" \r\n ", u"\t", u"nbsp;", u"ircMAIN>" });
    fuzz::expectEqual(
        "Rep gives what its ten replacements give", support::repStepByStep(text), core::text::rep(text));
    return 0;
}
