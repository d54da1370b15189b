// The normalisation of an opened text: the one-pass routine gives, for any text, what its ten
// replacements give when they are done one after the other.
#include "FuzzCommon.h"

#include "core/Marks.h"
#include "core/TextRoutines.h"

#include <cstdint>

namespace {

// The ten whole-text replacements, each one pass from left to right over the result of the one before.
QString repStepByStep(QString t)
{
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    t.replace(QStringLiteral("<ircMAIN>"), QStringLiteral(" "));
    t.replace(QStringLiteral("</ircMAIN>"), CRLF);
    t.replace(QStringLiteral(" ") + CRLF, CRLF);
    t.replace(CRLF + QStringLiteral(" "), CRLF);
    t.replace(CRLF + QStringLiteral(" "), CRLF);
    t.replace(QChar(u'\u0649'), QChar(u'\u064A'));
    t.replace(QStringLiteral("!"), QStringLiteral("!") + RLM);
    t.replace(QStringLiteral("."), QStringLiteral(".") + RLM);
    t.replace(QStringLiteral(":"), QStringLiteral(":") + RLM);
    return t;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // The markup, its broken halves and the characters next to which the steps act.
    const QString text = fuzz::someText(in,
        { u" ", u"\r\n", u"\r", u"\n", u"&nbsp;", u"<ircMAIN>", u"</ircMAIN>", u"&nbsp", u"<ircMAIN",
            u"</ircMAIN", u"&", u"<", u"/", u">", u"\u0649", u"\u064A", u"!", u".", u":", u"\u200F", u"a",
            u"\u0633", u"  ", u" \r\n ", u"\t", u"nbsp;", u"ircMAIN>" });
    fuzz::expectEqual("Rep gives what its ten replacements give", repStepByStep(text), format::rep(text));
    return 0;
}
