/*
 * Checks the routine that cuts text into lines of a given number of words, and the window that
 * runs it. A table fixes exact results, and random texts compare the routine with a slower
 * step-by-step version as the reference. The window tests put text in matn and a word count in
 * chnd, start the cutting through DoPara or the HazC[12] button, and read back matn and the log.
 * The count is checked when chnd loses the focus, so a direct DoPara call can meet values the box
 * would not keep.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "core/Marks.h"
#include "core/Paragraphs.h"
#include "format/Form3.h"
#include "platform/widgets/RichTextBox.h"
#include "support/TextSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>

using core::CRLF;
using core::RLM;

using core::paragraphs::cutParagraphs;

namespace {
// "w1 w2 ... wn"
QString words(int n, int first = 1)
{
    // Numbering runs on from first, so words(2, 11) is "w11 w12" and an expected result can name
    // the words after a cut.
    QStringList w;
    for (int i = first; i < first + n; ++i)
        w << QStringLiteral("w%1").arg(i);
    return w.join(QChar(' '));
}

// The cutting written out step by step, with no attention to speed.
constexpr auto cutStepByStep = support::cutParagraphsStepByStep;

// The one-pass routine against the steps on t, with options drawn from gen: words per line from
// -2 to maxWords but 0 (below 1 they reach the routine only through code, never past the box's
// check) and either state of both check boxes.
testing::AssertionResult sameAsStepByStep(const QString& t, QRandomGenerator& gen, int maxWords)
{
    // The upper bound of bounded() is not included, hence maxWords + 1. A drawn 0 becomes 1, so 1
    // comes up twice as often as the other counts.
    int w = int(gen.bounded(-2, maxWords + 1));
    if (w == 0)
        w = 1;
    // The draws come in a fixed order from a seeded generator, so a failing round fails again on
    // the next run. Adding or moving a draw changes the texts that follow.
    const bool hazP = gen.bounded(2) == 1;
    const bool noghte = gen.bounded(2) == 1;
    const QString got = cutParagraphs(t, w, hazP, noghte);
    const QString expected = cutStepByStep(t, w, hazP, noghte);
    if (got == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
        << "text " << t.toStdString() << " w " << w << " hazP " << hazP << " noghte " << noghte
        << "\n got      " << got.toStdString() << "\n expected " << expected.toStdString();
}
}

TEST(CutParagraphs, Cases)
{
    // The Arabic question mark. With noghte on, a line ends after it, as after a full stop, but a
    // full stop without an RLM also gets one. Where a full stop or exclamation mark is already
    // followed by an RLM and a blank, that blank is dropped; otherwise it starts the next line.
    const QString q(QChar(0x061F));
    // Words are counted by blanks, and a line is cut only if it holds more than w of them. With w
    // = 10, 11 words have 10 blanks and stay whole, 12 words have 11 and are cut after the tenth
    // word, and 21 words are cut twice, leaving one word alone. A leading blank helps to pass that
    // limit but is not counted when the cut is placed, so a blank and 11 words give ten words and
    // one.
    const struct {
        const char* name;
        QString text;
        int w;
        bool hazP, noghte;
        QString expected;
    } cases[] = {
        { "empty", QString(), 10, true, true, QString() },
        { "empty, options off", QString(), 10, false, false, QString() },
        { "12 words", words(12), 10, false, false, words(10) + CRLF + words(2, 11) + CRLF },
        { "11 words stay whole", words(11), 10, false, false, words(11) + CRLF },
        { "21 words", words(21), 10, false, false,
            words(10) + CRLF + words(10, 11) + CRLF + words(1, 21) + CRLF },
        { "leading blank not counted", QStringLiteral(" ") + words(11), 10, false, false,
            QStringLiteral(" ") + words(10) + CRLF + words(1, 11) + CRLF },
        { "paragraph lines joined", QStringLiteral("a\r\nb\r\n\r\nc"), 10, true, false,
            QStringLiteral("a b\r\nc\r\n") },
        { "empty lines dropped", QStringLiteral("a\r\n\r\n\r\nb\r\n"), 10, false, false,
            QStringLiteral("a\r\nb\r\n") },
        { "runs of blanks become one", QStringLiteral("a    b \r\n  c"), 10, true, false,
            QStringLiteral("a b c\r\n") },
        { "ends with CRLF: no second one", QStringLiteral("a b\r\n"), 10, false, false,
            QStringLiteral("a b\r\n") },
        { "opened text: sentence ends",
            QStringLiteral("aa.") + RLM + QStringLiteral(" bb.") + RLM + QStringLiteral("\r\n\r\ncc"), 10,
            true, true,
            QStringLiteral("aa.") + RLM + CRLF + QStringLiteral("bb.") + RLM + CRLF + RLM + CRLF
                + QStringLiteral("cc") + CRLF },
        { "opened text: exclamation", QStringLiteral("aa!") + RLM + QStringLiteral(" bb"), 10, false, true,
            QStringLiteral("aa!") + RLM + CRLF + QStringLiteral("bb") + CRLF },
        { "typed text keeps the blank", QStringLiteral("aa. bb."), 10, false, true,
            QStringLiteral("aa.") + RLM + CRLF + QStringLiteral(" bb.") + RLM + CRLF },
        { "question mark keeps the blank", QStringLiteral("aa") + q + QStringLiteral(" bb"), 10, false, true,
            QStringLiteral("aa") + q + CRLF + QStringLiteral(" bb") + CRLF },
        { "every full stop counts", QStringLiteral("a...b"), 10, false, true,
            QStringLiteral("a.") + RLM + CRLF + QStringLiteral(".") + RLM + CRLF + QStringLiteral(".") + RLM
                + CRLF + QStringLiteral("b") + CRLF },
        { "marks after a break dropped until none is left",
            QStringLiteral("x\r\n") + RLM + QStringLiteral(" ") + RLM + QStringLiteral(" y"), 10, false,
            false, QStringLiteral("x\r\ny\r\n") },
        { "marker text of the joining", QStringLiteral("a#0#b"), 10, true, false,
            QStringLiteral("a\r\nb\r\n") },
        { "cut after sentence lines", words(12) + QStringLiteral(". ") + words(3), 10, false, true,
            words(10) + CRLF + words(2, 11) + QStringLiteral(".") + RLM + CRLF + QStringLiteral(" ")
                + words(3) + CRLF },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cutParagraphs(c.text, c.w, c.hazP, c.noghte), c.expected);
        // The reference has to meet the same table. The random tests only compare the two routines
        // with each other, so a mistake shared by both would go unnoticed there.
        EXPECT_EQ(cutStepByStep(c.text, c.w, c.hazP, c.noghte), c.expected);
    }
}

TEST(CutParagraphs, OnePassGivesTheStepByStepResult)
{
    // The blank is listed three times to give 3 chances in 13, enough for lines to be cut. CR and
    // LF are separate entries, so halves of a line break turn up alone as well.
    const QChar alphabet[] = { QChar('a'), QChar('b'), QChar(' '), QChar(' '), QChar(' '), QChar('\r'),
        QChar('\n'), QChar('.'), QChar('!'), QChar(0x061F), QChar(0x200F), QChar('#'), QChar('0') };
    QRandomGenerator gen(20261219);
    for (int round = 0; round < 3000; ++round) {
        QString t;
        const int len = int(gen.bounded(60));
        for (int i = 0; i < len; ++i)
            t += alphabet[gen.bounded(int(std::size(alphabet)))];
        ASSERT_TRUE(sameAsStepByStep(t, gen, 4));
    }
}

TEST(CutParagraphs, OnePassGivesTheStepByStepResultOnPieces)
{
    // Pieces of what the steps look for, so that joined lines, the joining's marker, sentence
    // ends and the marks of an opened text meet in every order, in lines long enough to be cut.
    const QString pieces[] = { QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("  "), CRLF, CRLF,
        CRLF + CRLF, QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("#"), QStringLiteral("0"),
        QStringLiteral("#0#"), QStringLiteral("."), QStringLiteral("!"), QString(QChar(0x061F)), RLM,
        RLM + QStringLiteral(" "), QStringLiteral(".") + RLM + QStringLiteral(" "), QStringLiteral("word"),
        QStringLiteral("x"), QStringLiteral("ab cd") };
    // Whole pieces are added until size is reached, so the text can run over by up to 4
    // characters, as the longest piece has 5. Size 0 gives an empty text.
    const auto text = [&](QRandomGenerator& gen, qsizetype size) {
        QString t;
        while (t.size() < size)
            t += pieces[gen.bounded(int(std::size(pieces)))];
        return t;
    };
    QRandomGenerator gen(20261107);
    for (int round = 0; round < 20000; ++round) {
        ASSERT_TRUE(sameAsStepByStep(text(gen, gen.bounded(120)), gen, 6)) << "round " << round;
    }
    // Long texts: across the blocks the routine reads in, and one that grows to four times its
    // length.
    const QString longText = text(gen, 300000);
    // With noghte on, each full stop becomes a full stop, an RLM, CR and LF, so 100000 characters
    // grow to 400000.
    const QString stops(100000, QChar('.'));
    for (const bool hazP : { false, true }) {
        for (const bool noghte : { false, true }) {
            // Comparing inside EXPECT_TRUE keeps a failure from printing texts of several hundred
            // thousand characters; the two options are printed instead.
            EXPECT_TRUE(cutParagraphs(longText, 3, hazP, noghte) == cutStepByStep(longText, 3, hazP, noghte))
                << hazP << noghte;
            EXPECT_TRUE(cutParagraphs(stops, 3, hazP, noghte) == cutStepByStep(stops, 3, hazP, noghte))
                << hazP << noghte;
        }
    }
}

class ParagraphWindowTest : public DarvenkTest {
protected:
    void SetUp() override
    {
        DarvenkTest::SetUp();
        f = &Forms::form3();
        Forms::form1();
        // Comes after both forms have been fetched, so that a test sees only the lines its own
        // steps write.
        clearLog();
    }
    void focusOut() const
    {
        // The event is sent straight to the box and handled before sendEvent returns, so the
        // window need not be shown or active.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f->chnd, &out);
    }
    Form3* f = nullptr;
};

TEST_F(ParagraphWindowTest, CuttingButtonRebuildsTheWorkingText)
{
    f->chnd->setText(QStringLiteral("10"));
    f->HazP->setChecked(true);
    f->Noghte->setChecked(false);
    // The two lines of six words are joined into one of twelve, which is then cut after the tenth.
    // The empty line ends the paragraph, so "last" is not joined to it.
    f->matn->setText(words(6) + CRLF + words(6, 7) + CRLF + CRLF + QStringLiteral("last"));
    f->HazC[12]->click();
    EXPECT_EQ(f->matn->text(), words(10) + CRLF + words(2, 11) + CRLF + QStringLiteral("last") + CRLF);
    for (QTextBlock b = f->matn->document()->begin(); b.isValid(); b = b.next())
        EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignRight) << b.blockNumber();
    EXPECT_EQ(f->matn->selStart(), 0);
    EXPECT_EQ(f->matn->selLength(), 0);
    EXPECT_EQ(logTexts(), QStringList { QStringLiteral("Cutting end of paragraphs...") });
}

TEST_F(ParagraphWindowTest, HalfWordsRoundToEven)
{
    f->HazP->setChecked(false);
    f->Noghte->setChecked(false);
    // 30.6 passes the box's check and cuts after every 31st blank.
    f->chnd->setText(QStringLiteral("30.6"));
    f->matn->setText(words(33));
    f->DoPara();
    EXPECT_EQ(f->matn->text(), words(31) + CRLF + words(2, 32) + CRLF);
    // 10.5 goes down to 10, so the 11 blanks of 12 words are one too many and the line is cut;
    // with 11 it would stay whole. 11.5 goes up to 12, and 13 words with their 12 blanks stay
    // whole.
    f->chnd->setText(QStringLiteral("10.5"));
    f->matn->setText(words(12));
    f->DoPara();
    EXPECT_EQ(f->matn->text(), words(10) + CRLF + words(2, 11) + CRLF);
    f->chnd->setText(QStringLiteral("11.5"));
    f->matn->setText(words(13));
    f->DoPara();
    EXPECT_EQ(f->matn->text(), words(13) + CRLF);
}

TEST_F(ParagraphWindowTest, UnreadableWordCountLeavesTheTextAndLogsError80)
{
    const QString text = words(30);
    const struct {
        QString box;
        QString description;
    } cases[] = {
        { QStringLiteral("many"), QStringLiteral("Type mismatch") },
        { QString(), QStringLiteral("Type mismatch") },
        { QStringLiteral("0.2"), QStringLiteral("Division by zero") },
    };
    for (const auto& c : cases) {
        clearLog();
        // Setting the text does not run the check made on leaving the box, so DoPara meets the bad
        // value itself. "0.2" is a readable number but rounds to 0, hence the other description.
        f->chnd->setText(c.box);
        f->matn->setText(text);
        f->DoPara();
        EXPECT_EQ(f->matn->text(), text);
        EXPECT_EQ(logTexts(),
            (QStringList { QStringLiteral("Cutting end of paragraphs..."),
                QStringLiteral("Error occurred => Error number is 80 (") + c.description
                    + QStringLiteral(")") }));
    }
}

TEST_F(ParagraphWindowTest, EmptyWorkingTextStaysEmpty)
{
    f->matn->setText(QString());
    f->DoPara();
    EXPECT_EQ(f->matn->text(), QString());
}

TEST_F(ParagraphWindowTest, WordsBoxKeepsTenToThirtyWhenLeft)
{
    // The limits 10 and 30 are themselves kept, and the whole part of the number decides: 30.6
    // counts as 30 and stays as typed, while 9.9 counts as 9 and is replaced by 22.
    const struct {
        QString typed;
        QString kept;
    } cases[] = {
        { QStringLiteral("9"), QStringLiteral("22") },
        { QStringLiteral("31"), QStringLiteral("22") },
        { QStringLiteral("words"), QStringLiteral("22") },
        { QString(), QStringLiteral("22") },
        { QStringLiteral("10"), QStringLiteral("10") },
        { QStringLiteral("30"), QStringLiteral("30") },
        { QStringLiteral("30.6"), QStringLiteral("30.6") },
        { QStringLiteral("9.9"), QStringLiteral("22") },
    };
    for (const auto& c : cases) {
        f->chnd->setText(c.typed);
        focusOut();
        EXPECT_EQ(f->chnd->text(), c.kept) << c.typed.toStdString();
    }
}

TEST_F(ParagraphWindowTest, FocusIntoWordsBoxSelectsItsText)
{
    f->chnd->setText(QStringLiteral("17"));
    f->chnd->deselect();
    // With the mouse as the reason, QLineEdit does not select its text by itself as it does for
    // Tab, so the selection has to come from the form.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(f->chnd, &in);
    QApplication::processEvents();
    EXPECT_EQ(f->chnd->selectedText(), QStringLiteral("17"));
}

TEST_F(ParagraphWindowTest, LeavingTheWordsBoxForTheButtonChecksItFirst)
{
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    f->chnd->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The box must really hold the focus, or moving to the button would send it no focus-out event
    // and the check would not run.
    ASSERT_TRUE(f->chnd->hasFocus());
    f->chnd->setText(QStringLiteral("5"));
    f->HazP->setChecked(false);
    f->Noghte->setChecked(false);
    f->matn->setText(words(24));
    // A click on the button takes the focus from the box before the button acts.
    f->HazC[12]->setFocus(Qt::MouseFocusReason);
    // click() does not move the focus, which is why it is set by hand first. The 5 has become 22
    // by now, so 24 words are cut after the 22nd.
    f->HazC[12]->click();
    EXPECT_EQ(f->chnd->text(), QStringLiteral("22"));
    EXPECT_EQ(f->matn->text(), words(22) + CRLF + words(2, 23) + CRLF);
}
