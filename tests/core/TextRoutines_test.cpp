/*
 * Pins down three text routines: shortening a title at a blank, normalising page text, and plain
 * replacement. The normaliser is checked twice over. Fixed cases tie both it and the step-by-step
 * reference to literal results, then random and very long texts compare the two with each other,
 * so the reference can be relied on where no expected text is written out.
 */
#include "core/TextRoutines.h"

#include "core/Marks.h"
#include "platform/PlatformError.h"
#include "support/TextSteps.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using core::CRLF;
using core::RLM;

using support::repStepByStep;

namespace {
// Positions and tam count characters from 1, so a blank "at 5" is the fifth character.
struct BeBorCase {
    const char* name;
    QString mata;
    int tam;
    QString expected;
};
}

// A text no longer than tam comes back unchanged. A longer one is kept up to and including the
// first blank at position tam or later, then gets three dots. In "abcd efgh ijkl" with tam 6 the
// blank at 5 is passed over and the one at 10 ends the kept part.
TEST(TextRoutines, BeBorCutsAtTheFirstBlankFromTam)
{
    const BeBorCase cases[] = {
        { "empty text", QString(), 20, QString() },
        { "exactly tam long stays", QStringLiteral("abcdef"), 6, QStringLiteral("abcdef") },
        { "blanks at 5 and 10, tam 6: kept part ends with the blank at 10", QStringLiteral("abcd efgh ijkl"),
            6, QStringLiteral("abcd efgh ...") },
        { "blank exactly at tam is the cut", QStringLiteral("abcd efgh"), 5, QStringLiteral("abcd ...") },
        { "no blank: first tam letters", QStringLiteral("abcdefgh"), 5, QStringLiteral("abcde...") },
        { "blank before tam is no cut", QStringLiteral("a bcdefgh"), 4, QStringLiteral("a bc...") },
        { "only the blank cuts, not a tab", QStringLiteral("abcdef\tghij"), 3, QStringLiteral("abc...") },
        { "Persian title", QStringLiteral("فصل اول كتاب"), 5, QStringLiteral("فصل اول ...") },
        { "tam 0 with an empty text stays", QString(), 0, QString() },
    };
    for (const BeBorCase& c : cases)
        EXPECT_EQ(core::text::beBor(c.mata, c.tam), c.expected) << c.name;
    // Tam 0 is accepted only for the empty text, which already fits; a text that would need
    // cutting throws.
    EXPECT_THROW(core::text::beBor(QStringLiteral("abc"), 0), platform::PlatformError);
}

TEST(TextRoutines, RepNormalisesInOnePassPerStep)
{
    // Each step runs once over the whole text, so a run of blanks beside a line break loses one
    // blank and not all. In the first case the opening tags become blanks and the closing tags
    // line breaks, giving a blank, A, a break, a blank, B, a break; the blank after the first
    // break is then dropped, while the leading one has no break before it and stays.
    const struct {
        const char* name;
        QString in;
        QString out;
    } cases[] = {
        { "paragraph tags: the first keeps its blank, the second loses it",
            QStringLiteral("<ircMAIN>A</ircMAIN><ircMAIN>B</ircMAIN>"),
            QStringLiteral(" A") + CRLF + QStringLiteral("B") + CRLF },
        { "two entities make two blanks", QStringLiteral("a&nbsp;&nbsp;b"), QStringLiteral("a  b") },
        { "three blanks before a break keep two", QStringLiteral("a   ") + CRLF + QStringLiteral("b"),
            QStringLiteral("a  ") + CRLF + QStringLiteral("b") },
        { "three blanks after a break keep one", QStringLiteral("a") + CRLF + QStringLiteral("   b"),
            QStringLiteral("a") + CRLF + QStringLiteral(" b") },
        { "every full stop gets a mark", QStringLiteral("...1.5"),
            QStringLiteral(".") + RLM + QStringLiteral(".") + RLM + QStringLiteral(".") + RLM
                + QStringLiteral("1.") + RLM + QStringLiteral("5") },
        { "a mark already there gets a second", QStringLiteral("!") + RLM, QStringLiteral("!") + RLM + RLM },
        { "colon", QStringLiteral("C:\\a"), QStringLiteral("C:") + RLM + QStringLiteral("\\a") },
        { "only alef maksura is unified", QStringLiteral("موسى كتاب ی"), QStringLiteral("موسي كتاب ی") },
        { "other markup stays", QStringLiteral("<b>x</b>&amp;"), QStringLiteral("<b>x</b>&amp;") },
        { "an empty text", QString(), QString() },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::text::rep(c.in), c.out) << c.name;
        // The reference must meet the same literals, or its agreement in the random test would
        // prove nothing.
        EXPECT_EQ(repStepByStep(c.in), c.out) << c.name;
    }
}

TEST(TextRoutines, RepGivesTheStepByStepResult)
{
    // Pieces rich in what the steps look for, cut markup among them, so that blank runs meet
    // line breaks from every source and markup pieces stand next to each other.
    const QString pieces[] = { QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
        QStringLiteral("\r"), QStringLiteral("\n"), CRLF, CRLF, QStringLiteral("&nbsp;"),
        QStringLiteral("<ircMAIN>"), QStringLiteral("</ircMAIN>"), QStringLiteral("&nbsp"),
        QStringLiteral("&"), QStringLiteral("<irc"), QStringLiteral("</ircMAIN"), QStringLiteral("<"),
        QStringLiteral("ircMAIN>"), QStringLiteral("nbsp;"), QStringLiteral("/"), QString(QChar(0x0649)),
        QString(QChar(0x064A)), QStringLiteral("!"), QStringLiteral("."), QStringLiteral(":"), RLM,
        QStringLiteral("a"), QStringLiteral("\u0643") };
    // The fixed seed makes each run draw the same texts, so a failing round can be repeated.
    QRandomGenerator gen(20261106);
    for (int round = 0; round < 20000; ++round) {
        QString t;
        // The bound is exclusive: 0 to 29 pieces, the empty text included.
        const int count = int(gen.bounded(30));
        // Cut pieces can join into whole markup: "<", "/" and "ircMAIN>" in a row make a closing
        // tag.
        for (int i = 0; i < count; ++i)
            t += pieces[gen.bounded(int(std::size(pieces)))];
        ASSERT_EQ(core::text::rep(t), repStepByStep(t)) << "round " << round << " text " << t.toStdString();
    }
    // Long texts, for markup across the blocks the routine writes in and for a text that the
    // marks make twice as long.
    QString longText;
    while (longText.size() < 300000)
        longText += pieces[gen.bounded(int(std::size(pieces)))];
    // Comparing inside EXPECT_TRUE keeps a failure from printing both huge texts.
    EXPECT_TRUE(core::text::rep(longText) == repStepByStep(longText));
    const QString stops(200000, QChar('.'));
    EXPECT_TRUE(core::text::rep(stops) == repStepByStep(stops));
}

TEST(TextRoutines, ReplaceAllIsOneNonOverlappingPass)
{
    // Matches are taken from the left at 0 and 2, and the single "a" left over stays.
    EXPECT_EQ(core::text::replaceAll(QStringLiteral("aaaaa"), u"aa", u"b"), QStringLiteral("bba"));
    // Inserted text is not searched again: each of the two blanks becomes two, giving four.
    EXPECT_EQ(core::text::replaceAll(QStringLiteral("a  b"), u" ", u"  "), QStringLiteral("a    b"));
    // An empty search text matches nothing and leaves the input as it was.
    EXPECT_EQ(core::text::replaceAll(QStringLiteral("abc"), u"", u"x"), QStringLiteral("abc"));
    EXPECT_EQ(core::text::replaceAll(QStringLiteral("xax"), u"x", u""), QStringLiteral("a"));
}
