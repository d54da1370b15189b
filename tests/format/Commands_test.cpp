/*
 * Drives the main window's command buttons and function keys on a short working text and checks
 * what they leave in the text, the index list, the model, the collection title and the log. The
 * usual path is work() or select(), then a click on Com[index] or key(), then a comparison of the
 * list lines with the model's entries, which are filled in step but can differ. Com[2] puts down a
 * title that waits in its slot, and Com[3] completes it with a text and raises EntryCount. With
 * Chek ticked, many commands also delete the selection, so tests that use positions twice untick
 * it or set the text again.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "core/Marks.h"
#include "format/Form3.h"
#include "platform/widgets/RichTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

using core::Collection;
using core::RLM;

namespace {
// Stands between title and text in an index line. A title still waiting for its text has a line
// without it.
const QString Sep = QStringLiteral("   =>   ");
const QString MainMarker = QStringLiteral(">>> تيتر اصلي");
const QString EndMarker = QStringLiteral(">>> پايان تيتر");
const QString Identity = QStringLiteral("شناسنامه");

// The caption Com[9] should carry at nesting depth n, with the right-to-left mark at its end.
QString depthCaption(int n)
{
    return QStringLiteral("تيتر اصلي (") + QString::number(n) + QStringLiteral(")") + RLM;
}

// "alpha beta gamma", CRLF, "delta epsilon": " beta " is 5..10, "beta" 6..9, "delta" 18..22.
const QString Work = QStringLiteral("alpha beta gamma\r\ndelta epsilon");
}

// The window as its start-up leaves it: marker titles set, Chek ticked, log ready.
class CommandsTest : public DarvenkTest {
protected:
    void SetUp() override
    {
        DarvenkTest::SetUp();
        openWindow();
    }
    // Gives a fresh window with an empty model and list. Tests also call it inside loops, where
    // each case expects its entry in slot 0. Pointers taken from the earlier window are no longer
    // valid afterwards.
    void openWindow()
    {
        Forms::destroyAll();
        f = &Forms::form3();
        f->model.MainTitleMarker = MainMarker;
        f->model.EndTitleMarker = EndMarker;
        f->model.IdentityTitle = Identity;
        f->Chek->setChecked(true);
        Forms::form1();
        // Comes last, so that nothing logged while the forms open is counted by a test.
        clearLog();
    }
    void work(const QString& text, int start, int length) const
    {
        f->matn->setText(text);
        select(start, length);
    }
    // Positions count a line break as two characters, CR and LF, as in the string given to
    // setText().
    void select(int start, int length) const
    {
        f->matn->setSelStart(start);
        f->matn->setSelLength(length);
    }
    // Delivers the press straight to the working text and returns when it has been handled, so the
    // window needs neither focus nor to be shown.
    void key(Qt::Key k) const
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(f->matn, &press);
    }
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < f->bindex->count(); ++i)
            out << f->bindex->item(i)->text();
        return out;
    }
    // The selection as RTF without its outer blanks, as the entry commands store it.
    QString selectedRtf() const
    {
        // Has to be read before the command is clicked: a ticked Chek removes the selection.
        // Blanks outside the RTF are cut, while those inside it stay part of the stored text.
        QString r = f->matn->selRtf();
        while (r.startsWith(QChar(' ')))
            r.remove(0, 1);
        while (r.endsWith(QChar(' ')))
            r.chop(1);
        return r;
    }
    QString title(int i) const { return f->model.entryAt(i).title; }
    QString text(int i) const { return f->model.entryAt(i).text; }
    // Most commands end by putting the caret at 0 with nothing selected, whether or not they
    // deleted something.
    void expectCaretAtStart() const
    {
        EXPECT_EQ(f->matn->selStart(), 0);
        EXPECT_EQ(f->matn->selLength(), 0);
    }
    // Owned by Forms and set anew by openWindow().
    Form3* f = nullptr;
};

// Com[0] joins with a blank, but adds none when the title is empty. Com[5], Com[6] and Com[8] put
// in their brackets or separator even then. The selection is taken untrimmed: " beta " after
// "Book" gives "Book  beta " with two blanks, one added and one its own. These commands make no
// entry and no index line.
TEST_F(CommandsTest, TitlePiecesBuildTheCollectionTitle)
{
    const struct {
        int index;
        QString before;
        int start, length;
        QString after;
    } cases[] = {
        { 0, QStringLiteral("Book"), 5, 6, QStringLiteral("Book  beta ") },
        { 0, QString(), 6, 4, QStringLiteral("beta") },
        { 0, QStringLiteral("Book"), 0, 0, QStringLiteral("Book ") },
        { 0, QString(), 0, 0, QString() },
        { 5, QStringLiteral("Book"), 6, 4, QStringLiteral("Book (beta)") },
        { 5, QString(), 0, 0, QStringLiteral(" ()") },
        { 6, QStringLiteral("Book"), 6, 4, QStringLiteral("Book - beta") },
        { 6, QString(), 6, 4, QStringLiteral(" - beta") },
        { 7, QStringLiteral("Book"), 6, 4, QStringLiteral("Book: beta") },
        { 8, QStringLiteral("Book"), 6, 4, QStringLiteral("Book؛ beta") },
        { 8, QString(), 6, 4, QStringLiteral("؛ beta") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        clearLog();
        f->bname->setText(c.before);
        work(Work, c.start, c.length);
        f->Com[size_t(c.index)]->click();
        EXPECT_EQ(f->bname->text(), c.after);
        // Chek is ticked, so the piece has moved out of the working text into the title.
        EXPECT_EQ(f->matn->text(), QString(Work).remove(c.start, c.length));
        expectCaretAtStart();
        EXPECT_EQ(f->bindex->count(), 0);
        EXPECT_EQ(f->model.EntryCount, 0);
        EXPECT_EQ(logTexts(), QStringList { QStringLiteral("Format number %1 clicked.").arg(c.index) });
    }
}

TEST_F(CommandsTest, ALongSelectionGoesWholeIntoTheCollectionTitle)
{
    // 40000 characters are more than a signed 16-bit length can count, so a title cut or refused
    // at that limit would show here.
    const QString piece(40000, QChar(0x0628));
    work(piece, 0, int(piece.size()));
    f->Com[0]->click();
    // The first click deleted the text, so it is set again for the second piece.
    work(piece, 0, int(piece.size()));
    f->Com[5]->click();
    EXPECT_EQ(f->bname->text(), piece + QStringLiteral(" (") + piece + QStringLiteral(")"));
}

// Com[1] shows the selection with its outer blanks and stores it as RTF, while Com[2] and Com[9]
// store it trimmed and plain. A title from Com[2] leaves EntryCount at 0, because the entry counts
// once its text arrives. A long title is stored whole; just its index line is shortened, here
// after "five" with "...".
TEST_F(CommandsTest, EntryCommandsMakeEntriesAndLines)
{
    const QString longTitle = QStringLiteral("one two three four five six");
    const struct {
        int index;
        QString text;
        int start, length;
        QString title, entryText, line;
        int count;
    } cases[] = {
        { 1, Work, 5, 6, Identity, QString(), Identity + Sep + QStringLiteral(" beta "), 1 },
        { 1, Work, 0, 0, Identity, QString(), Identity + Sep, 1 },
        { 2, Work, 5, 6, QStringLiteral("beta"), QString(), QStringLiteral("beta"), 0 },
        { 2, longTitle, 0, int(longTitle.size()), longTitle, QString(),
            QStringLiteral("one two three four five ..."), 0 },
        { 2, Work, 0, 0, QString(), QString(), QString(), 0 },
        { 9, Work, 5, 6, MainMarker, QStringLiteral("beta"), MainMarker + Sep + QStringLiteral("beta"), 1 },
        { 9, Work, 0, 0, MainMarker, QString(), MainMarker + Sep, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        openWindow();
        work(c.text, c.start, c.length);
        const QString rtf = selectedRtf();
        f->Com[size_t(c.index)]->click();
        EXPECT_EQ(title(0), c.title);
        // For Com[1] the stored text is the RTF read before the click, even when nothing was
        // selected.
        EXPECT_EQ(text(0), c.index == 1 ? rtf : c.entryText);
        EXPECT_EQ(lines(), QStringList { c.line });
        EXPECT_EQ(f->bindex->currentRow(), 0);
        EXPECT_EQ(f->model.EntryCount, c.count);
        EXPECT_EQ(f->matn->text(), QString(c.text).remove(c.start, c.length));
        expectCaretAtStart();
        EXPECT_EQ(f->Com[9]->text(), depthCaption(c.index == 9 ? 1 : 0));
        EXPECT_EQ(f->model.MainTitleDepth, c.index == 9 ? 1 : 0);
        // Com[9] keeps its heading here as well, and the end command later takes its text from
        // this field.
        EXPECT_EQ(f->model.LastMainTitle, c.index == 9 ? c.entryText : QString());
        EXPECT_EQ(f->bname->text(), QString());
    }
}

// With Chek off the text stays as it is, so 18 still begins "delta epsilon" after the first
// command.
TEST_F(CommandsTest, TitleThenRelatedTextCompletesTheEntry)
{
    f->Chek->setChecked(false);
    work(Work, 6, 4);
    f->Com[2]->click();
    select(18, 13);
    const QString rtf = selectedRtf();
    f->Com[3]->click();
    EXPECT_EQ(title(0), QStringLiteral("beta"));
    EXPECT_EQ(text(0), rtf);
    EXPECT_EQ(lines(), QStringList { QStringLiteral("beta") + Sep + QStringLiteral("delta epsilon") });
    // The text completed the waiting title in place: one entry and one line, not two.
    EXPECT_EQ(f->model.EntryCount, 1);
    EXPECT_EQ(f->matn->text(), Work);
    expectCaretAtStart();
    EXPECT_EQ(logTexts(),
        (QStringList {
            QStringLiteral("Format number 2 clicked."), QStringLiteral("Format number 3 clicked.") }));
}

TEST_F(CommandsTest, EntryTextsHoldTheSelectionAsRtf)
{
    // Paragraphs with blanks at their ends, an empty paragraph and a last one ending in a break.
    const QString crlf = QStringLiteral("\r\n");
    const QString t = QStringLiteral("  سلام دنيا  ") + crlf + QStringLiteral("كتاب موسي:") + RLM
        + QStringLiteral(" يك!") + crlf + crlf + QStringLiteral("پايان ") + crlf;
    const struct {
        int start, length;
    } selections[] = {
        { 0, 5 }, // leading blanks
        { 2, 11 }, // a paragraph with its trailing blanks
        { 0, 15 }, // ending with a line break
        { 13, 12 }, // beginning with a line break
        { 24, 6 }, // across the empty paragraph
        { 0, int(t.size()) }, // the whole text
    };
    for (const int index : { 1, 3 }) {
        for (const auto& s : selections) {
            SCOPED_TRACE(testing::Message() << "index " << index << " at " << s.start << "," << s.length);
            openWindow();
            f->matn->setText(t);
            f->Mright();
            select(s.start, s.length);
            const QString selection = f->matn->selText();
            // Stops the case if the box counts positions differently from the string, since the
            // checks below would then compare the wrong piece.
            ASSERT_EQ(selection, t.mid(s.start, s.length));
            f->Com[size_t(index)]->click();
            const QString stored = text(0);
            EXPECT_TRUE(stored.startsWith(QStringLiteral("{\\rtf")));
            EXPECT_FALSE(stored.endsWith(QChar(' ')));
            // A second box loads the stored RTF and must give back the exact selection, blanks and
            // line breaks included. This is compared instead of the raw RTF.
            platform::RichTextBox other;
            other.setTextRtf(stored);
            EXPECT_EQ(other.text(), selection);
            const QString line = lines().value(0);
            // The list line is made from the plain selection, shortened by BeBor() to 70. Com[1]
            // puts the identity title before it and Com[3] has no title here, so the end of the
            // line is what both share.
            EXPECT_TRUE(line.endsWith(Sep + f->BeBor(selection, 70))) << line.toStdString();
            EXPECT_EQ(f->matn->text(), QString(t).remove(s.start, s.length));
            expectCaretAtStart();
        }
    }
}

TEST_F(CommandsTest, FunctionKeysAreNotConsumed)
{
    // The working text takes every function key on, also the ones that run a command: an F-key it
    // has no use for goes on unaccepted, as it would without the commands.
    for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k) {
        SCOPED_TRACE(k - Qt::Key_F1 + 1);
        openWindow();
        f->Chek->setChecked(false);
        work(Work, 6, 4);
        // Built here and not through key(), because the accepted flag is read afterwards. A new
        // key event starts out accepted, so the flag is false only if the handlers ignored the
        // key.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(f->matn, &press);
        EXPECT_FALSE(press.isAccepted());
        // F7 flips Chek without a log line and F8 to F10 do nothing. F4 counts as acting: it logs
        // its click even with no heading to close.
        const bool acts = k != Qt::Key_F7 && k != Qt::Key_F8 && k != Qt::Key_F9 && k != Qt::Key_F10;
        // The filter leaves out other log lines, such as the "Making Title..." that F12 adds.
        EXPECT_EQ(logTexts().filter(QStringLiteral(" clicked.")).size(), acts ? 1 : 0);
    }
    // Other keys still reach the control's own editing.
    work(Work, 6, 4);
    // The event carries the text "x", which the box inserts in place of the selected "beta".
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(f->matn, &x);
    EXPECT_EQ(f->matn->text(), QStringLiteral("alpha x gamma\r\ndelta epsilon"));
}

// Selecting 16 and 17 removes just the break and joins the paragraphs as "gammadelta". Selecting
// 15 to 18 takes the last "a", the break and the "d", which leaves "gammelta". A break counted as
// one character would shift these results.
TEST_F(CommandsTest, AfterStepDeletesExactlyTheSelectionAcrossLineBreaks)
{
    // "gamma" is 11..15, the line break 16..17, "delta" 18..22.
    const struct {
        int start, length;
        QString left;
    } cases[] = {
        { 16, 2, QStringLiteral("alpha beta gammadelta epsilon") },
        { 11, 7, QStringLiteral("alpha beta delta epsilon") },
        { 16, 7, QStringLiteral("alpha beta gamma epsilon") },
        { 15, 4, QStringLiteral("alpha beta gammelta epsilon") },
        { 0, int(Work.size()), QString() },
    };
    // One title piece, one entry command and the plain delete. The window is kept between cases,
    // so entries pile up, but the text alone is checked.
    for (const int index : { 0, 2, 4 }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "index " << index << " at " << c.start << "," << c.length);
            work(Work, c.start, c.length);
            ASSERT_EQ(f->matn->selText(), Work.mid(c.start, c.length));
            f->Com[size_t(index)]->click();
            EXPECT_EQ(f->matn->text(), c.left);
            expectCaretAtStart();
        }
    }
}

// A title waits in the slot at EntryCount. A second title before any text takes that same slot,
// while its line is inserted above the first one.
TEST_F(CommandsTest, TwoTitlesInARowPushTheFirstLineDown)
{
    f->Chek->setChecked(false);
    f->matn->setText(QStringLiteral("T1 T2 body more"));
    select(0, 2);
    f->Com[2]->click();
    select(3, 2);
    f->Com[2]->click();
    EXPECT_EQ(lines(), (QStringList { QStringLiteral("T2"), QStringLiteral("T1") }));
    EXPECT_EQ(f->bindex->currentRow(), 0);
    select(6, 4);
    f->Com[3]->click();
    // The old title's line now stands where the next entry goes; its text completes an untitled entry.
    select(11, 4);
    const QString rtf = selectedRtf();
    f->Com[3]->click();
    EXPECT_EQ(lines(),
        (QStringList { QStringLiteral("T2") + Sep + QStringLiteral("body"),
            QStringLiteral("T1") + Sep + QStringLiteral("more") }));
    EXPECT_EQ(title(0), QStringLiteral("T2"));
    // T2 replaced T1 in slot 0, so T1 lives on only in its list line. The entry that completes
    // that line has no title of its own.
    EXPECT_EQ(title(1), QString());
    EXPECT_EQ(text(1), rtf);
    EXPECT_EQ(f->model.EntryCount, 2);
}

// The identity entry is stored at EntryCount, which the waiting title has not raised, so it
// replaces T1 in slot 0. The line "T1" moves down to row 1 and is completed by the next related
// text.
TEST_F(CommandsTest, EntryAfterAWaitingTitleTakesItsSlot)
{
    f->Chek->setChecked(false);
    f->matn->setText(QStringLiteral("T1 id x"));
    select(0, 2);
    f->Com[2]->click();
    select(3, 2);
    f->Com[1]->click();
    EXPECT_EQ(title(0), Identity);
    EXPECT_EQ(lines(), (QStringList { Identity + Sep + QStringLiteral("id"), QStringLiteral("T1") }));
    EXPECT_EQ(f->model.EntryCount, 1);
    select(6, 1);
    f->Com[3]->click();
    EXPECT_EQ(lines(),
        (QStringList {
            Identity + Sep + QStringLiteral("id"), QStringLiteral("T1") + Sep + QStringLiteral("x") }));
    EXPECT_EQ(title(1), QString());
    EXPECT_EQ(f->model.EntryCount, 2);
}

// With no title waiting, the text makes an entry with an empty title and a line that begins with
// the separator. EntryCount moves on, so the next title goes to slot 1 and leaves the first entry
// alone.
TEST_F(CommandsTest, RelatedTextWithoutTitleGetsALineOfItsOwn)
{
    f->Chek->setChecked(false);
    f->matn->setText(QStringLiteral("first T second"));
    select(0, 5);
    const QString rtf = selectedRtf();
    f->Com[3]->click();
    select(6, 1);
    f->Com[2]->click();
    select(8, 6);
    f->Com[3]->click();
    EXPECT_EQ(lines(),
        (QStringList {
            Sep + QStringLiteral("first"), QStringLiteral("T") + Sep + QStringLiteral("second") }));
    EXPECT_EQ(title(0), QString());
    EXPECT_EQ(text(0), rtf);
    EXPECT_EQ(title(1), QStringLiteral("T"));
    EXPECT_EQ(f->model.EntryCount, 2);
}

// Each heading raises the depth by one and each end lowers it. Both ends carry "B", the last
// heading given, because a single LastMainTitle is kept and not one for each level.
TEST_F(CommandsTest, NestedMainTitlesCloseWithTheLastHeading)
{
    f->Chek->setChecked(false);
    f->matn->setText(QStringLiteral("A B"));
    select(0, 1);
    f->Com[9]->click();
    EXPECT_EQ(f->Com[9]->text(), depthCaption(1));
    select(2, 1);
    f->Com[9]->click();
    EXPECT_EQ(f->Com[9]->text(), depthCaption(2));
    select(0, 3);
    f->Com[10]->click();
    EXPECT_EQ(f->Com[9]->text(), depthCaption(1));
    // The end command leaves the selection and the caret alone.
    EXPECT_EQ(f->matn->selStart(), 0);
    EXPECT_EQ(f->matn->selLength(), 3);
    // Ticked for the second end, to show that this command skips the deletion even when Chek asks
    // for it.
    f->Chek->setChecked(true);
    f->Com[10]->click();
    EXPECT_EQ(f->matn->text(), QStringLiteral("A B"));
    EXPECT_EQ(f->matn->selLength(), 3);
    EXPECT_EQ(f->Com[9]->text(), depthCaption(0));
    EXPECT_EQ(f->model.MainTitleDepth, 0);
    EXPECT_EQ(lines(),
        (QStringList { MainMarker + Sep + QStringLiteral("A"), MainMarker + Sep + QStringLiteral("B"),
            EndMarker + Sep + QStringLiteral("B"), EndMarker + Sep + QStringLiteral("B") }));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(title(i), i < 2 ? MainMarker : EndMarker);
        EXPECT_EQ(text(i), i == 0 ? QStringLiteral("A") : QStringLiteral("B"));
    }
    EXPECT_EQ(f->model.EntryCount, 4);
    EXPECT_TRUE(boxes.empty());
}

// F4 runs the end command. The click is logged before the depth is checked, so the log has its
// line, while the text, selection, list and model stay as they were and one message box appears.
TEST_F(CommandsTest, EndAtDepthZeroRefusesAndChangesNothing)
{
    work(Work, 6, 4);
    key(Qt::Key_F4);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("تيتري براي بستن وجود ندارد!") + RLM);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Darvenk"));
    EXPECT_EQ(f->matn->text(), Work);
    EXPECT_EQ(f->matn->selStart(), 6);
    EXPECT_EQ(f->matn->selLength(), 4);
    EXPECT_EQ(f->bindex->count(), 0);
    EXPECT_EQ(f->model.EntryCount, 0);
    EXPECT_EQ(f->model.usedEntries(), 0);
    EXPECT_EQ(f->Com[9]->text(), depthCaption(0));
    EXPECT_EQ(logTexts(), QStringList { QStringLiteral("Format number 10 clicked.") });
}

// Four commands are left out of the list: 4 deletes in either state and is checked below, 10 keeps
// the selection, 11 empties the text and 12 is the gallery switch. The caret returns to the start
// even when nothing is deleted.
TEST_F(CommandsTest, AfterStepDeletesOnlyWhenTicked)
{
    for (const bool ticked : { true, false }) {
        for (const int index : { 0, 1, 2, 3, 5, 6, 7, 8, 9, 13 }) {
            SCOPED_TRACE(testing::Message() << "index " << index << " ticked " << ticked);
            f->Chek->setChecked(ticked);
            work(Work, 6, 4);
            f->Com[size_t(index)]->click();
            EXPECT_EQ(f->matn->text(), ticked ? QString(Work).remove(6, 4) : Work);
            expectCaretAtStart();
        }
        // Delete removes the selection either way.
        f->Chek->setChecked(ticked);
        work(Work, 6, 4);
        f->Com[4]->click();
        EXPECT_EQ(f->matn->text(), QString(Work).remove(6, 4));
        expectCaretAtStart();
    }
}

// Com[13] leaves the text alone, while F12, which runs command 11, clears it although Chek is off.
TEST_F(CommandsTest, MakeFileEmptiesTheWorkingTextMakeGalleryDoesNot)
{
    f->Chek->setChecked(false);
    work(Work, 6, 4);
    f->Com[13]->click();
    EXPECT_EQ(f->matn->text(), Work);
    work(Work, 6, 4);
    key(Qt::Key_F12);
    EXPECT_EQ(f->matn->text(), QString());
    f->matn->setText(Work);
    key(Qt::Key_F12); // without a selection too
    EXPECT_EQ(f->matn->text(), QString());
    // Without the output build folder each write ends at its folder guard.
    EXPECT_EQ(logTexts(),
        (QStringList { QStringLiteral("Format number 13 clicked."), QStringLiteral("Making Title..."),
            QStringLiteral("Format number 11 clicked."), QStringLiteral("Making Title..."),
            QStringLiteral("Format number 11 clicked."), QStringLiteral("Making Title...") }));
    // One box for each of the three attempts.
    EXPECT_EQ(boxes.size(), 3u);
}

// The caption names what the next click will do: it offers to remove the gallery while gallery
// mode is on and to create it while it is off.
TEST_F(CommandsTest, GallerySwitchFlipsCaptionPanelAndHeadings)
{
    f->Com[12]->click();
    EXPECT_TRUE(f->model.CollectionGalleryMode);
    EXPECT_EQ(f->Com[12]->text(), QStringLiteral("حذف گالري تصوير"));
    // isHidden() tells the control's own state. isVisible() would be false for each control here,
    // since the window is never shown in this test.
    EXPECT_FALSE(f->Frame4->isHidden());
    EXPECT_TRUE(f->Label1->isHidden());
    EXPECT_TRUE(f->Label3->isHidden());
    f->Com[12]->click();
    EXPECT_FALSE(f->model.CollectionGalleryMode);
    EXPECT_EQ(f->Com[12]->text(), QStringLiteral("ايجاد گالري تصوير"));
    EXPECT_TRUE(f->Frame4->isHidden());
    EXPECT_FALSE(f->Label1->isHidden());
    EXPECT_FALSE(f->Label3->isHidden());
}

// Each key is pressed twice in the same window, first with a bare caret at 6 and then with "beta"
// selected. The first press must leave no trace, not even a log line. F4 and F12 are not listed
// because they act without a selection.
TEST_F(CommandsTest, FunctionKeysNeedASelection)
{
    const struct {
        Qt::Key key;
        int index;
    } keys[] = { { Qt::Key_F1, 9 }, { Qt::Key_F2, 2 }, { Qt::Key_F3, 3 }, { Qt::Key_F5, 0 },
        { Qt::Key_F6, 1 }, { Qt::Key_F11, 4 } };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.index);
        openWindow();
        f->bname->setText(QStringLiteral("Book"));
        work(Work, 6, 0);
        key(k.key);
        EXPECT_TRUE(logTexts().isEmpty());
        EXPECT_EQ(f->bname->text(), QStringLiteral("Book"));
        EXPECT_EQ(f->bindex->count(), 0);
        EXPECT_EQ(f->matn->text(), Work);
        // A command that ran would have sent the caret to 0.
        EXPECT_EQ(f->matn->selStart(), 6);

        select(6, 4);
        key(k.key);
        EXPECT_EQ(logTexts(), QStringList { QStringLiteral("Format number %1 clicked.").arg(k.index) });
        EXPECT_EQ(f->matn->text(), QString(Work).remove(6, 4));
        expectCaretAtStart();
        // Com[0] changes the collection title, Com[4] just deletes, and the other four each add
        // one index line.
        if (k.index == 0)
            EXPECT_EQ(f->bname->text(), QStringLiteral("Book beta"));
        else if (k.index != 4)
            EXPECT_EQ(f->bindex->count(), 1);
    }
}

TEST_F(CommandsTest, F7FlipsTheDeleteBoxOtherKeysDoNothing)
{
    work(Work, 6, 4);
    key(Qt::Key_F7);
    EXPECT_FALSE(f->Chek->isChecked());
    key(Qt::Key_F7);
    EXPECT_TRUE(f->Chek->isChecked());
    for (const Qt::Key k : { Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_BraceLeft, Qt::Key_P })
        key(k);
    // Covers the two F7 presses as well: flipping the box is not logged as a command.
    EXPECT_TRUE(logTexts().isEmpty());
    EXPECT_TRUE(f->Chek->isChecked());
}

// Breaks before a title are dropped and breaks after it are kept. In "a", CRLF, "Title", CRLF, "b"
// the title is at 3 to 7, so 1 with length 7 takes the break before it and 3 with length 7 the one
// after it.
TEST_F(CommandsTest, LineBreaksAroundATitle)
{
    f->Chek->setChecked(false);
    const QString t = QStringLiteral("a\r\nTitle\r\nb");
    work(t, 1, 7); // CRLF "Title"
    f->Com[2]->click();
    EXPECT_EQ(title(0), QStringLiteral("Title"));
    work(t, 3, 7); // "Title" CRLF
    f->Com[2]->click();
    // The first title was still waiting, so this one replaced it in slot 0 and its line went in at
    // row 0.
    EXPECT_EQ(title(0), QStringLiteral("Title\r\n"));
    EXPECT_EQ(f->bindex->item(0)->text(), QStringLiteral("Title\r\n"));
}

// CR and LF are dropped in either order until the first other character. A blank is such a
// character, so CRLF followed by " x" gives " x" and not "x".
TEST_F(CommandsTest, DelCrLfDropsOnlyLeadingBreaks)
{
    const struct {
        QString in, out;
    } cases[] = {
        { QStringLiteral("\r\n\r\nab"), QStringLiteral("ab") },
        { QStringLiteral("\n\rab\r\n"), QStringLiteral("ab\r\n") },
        { QStringLiteral("\r\n x"), QStringLiteral(" x") },
        { QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb") },
        { QStringLiteral("\r\n"), QString() },
        { QString(), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(f->DelCrLf(c.in), c.out);
}

// Entries go into slots 0 to MaxEntries - 1. With EntryCount at the maximum, the commands that
// need a slot log error 59 and stop before they touch the list, the depth or the text.
TEST_F(CommandsTest, FullTableRefusesEveryNewEntry)
{
    const int max = Collection::MaxEntries;
    for (int i = 0; i < max; ++i)
        f->model.insertIndexLine(i, QStringLiteral("line %1").arg(i));
    f->model.EntryCount = max;
    // Without an open heading, command 10 would stop at its depth check and never reach the full
    // table. The caption is set by hand because the model was changed directly.
    f->model.MainTitleDepth = 1;
    f->Com[9]->setText(depthCaption(1));
    for (const int index : { 1, 2, 3, 9, 10 }) {
        SCOPED_TRACE(index);
        clearLog();
        work(Work, 6, 4);
        f->Com[size_t(index)]->click();
        EXPECT_EQ(logTexts(),
            (QStringList { QStringLiteral("Format number %1 clicked.").arg(index),
                QStringLiteral("Error occurred => Error number is 59 (Subscript out of range)") }));
        EXPECT_EQ(f->bindex->count(), max);
        EXPECT_EQ(f->bindex->item(max - 1)->text(), QStringLiteral("line %1").arg(max - 1));
        EXPECT_EQ(f->model.EntryCount, max);
        // Neither the refused heading raised the depth nor the refused end lowered it.
        EXPECT_EQ(f->model.MainTitleDepth, 1);
        EXPECT_EQ(f->Com[9]->text(), depthCaption(1));
        // The command stopped: the selection is still there.
        EXPECT_EQ(f->matn->text(), Work);
        EXPECT_EQ(f->matn->selLength(), 4);
    }
    EXPECT_LE(f->model.usedEntries(), max);
}

// Starts one entry short of full. The title takes slot max - 1 without raising EntryCount, so its
// text can still complete it and bring the count to max. The next title then finds no slot.
TEST_F(CommandsTest, LastSlotFillsThenTheTableIsFull)
{
    const int max = Collection::MaxEntries;
    for (int i = 0; i < max - 1; ++i)
        f->model.insertIndexLine(i, QStringLiteral("line %1").arg(i));
    f->model.EntryCount = max - 1;
    work(Work, 6, 4);
    f->Com[2]->click();
    // The first command deleted "beta", so the whole text is set again before "delta" is selected
    // at 18.
    work(Work, 18, 5);
    f->Com[3]->click();
    EXPECT_EQ(f->model.EntryCount, max);
    EXPECT_EQ(title(max - 1), QStringLiteral("beta"));
    EXPECT_EQ(f->bindex->item(max - 1)->text(), QStringLiteral("beta") + Sep + QStringLiteral("delta"));
    clearLog();
    work(Work, 6, 4);
    f->Com[2]->click();
    EXPECT_EQ(logTexts(),
        (QStringList { QStringLiteral("Format number 2 clicked."),
            QStringLiteral("Error occurred => Error number is 59 (Subscript out of range)") }));
    EXPECT_EQ(f->bindex->count(), max);
}

// A related text across a paragraph break keeps the break in its index line, but the line is
// drawn on one row like any other, the break showing as blanks.
TEST_F(CommandsTest, IndexLineWithLineBreaksIsDrawnOnOneRow)
{
    // The window is shown and its events are run so that the list has laid out its rows before
    // their heights are compared.
    f->show();
    QApplication::processEvents();
    f->Chek->setChecked(false);
    work(Work, 0, 5);
    f->Com[9]->click(); // "alpha": a line of one row
    work(Work, 6, 17); // "beta gamma", CRLF, "delta"
    f->Com[1]->click();
    const QString stored = Identity + Sep + QStringLiteral("beta gamma\r\ndelta");
    // If the break were lost when the line was stored, the drawing checks below would prove
    // nothing.
    ASSERT_EQ(lines(), QStringList({ MainMarker + Sep + QStringLiteral("alpha"), stored }));

    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(f->bindex->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // CR and LF each become a blank, hence two blanks between "gamma" and "delta". The stored line
    // keeps its break.
    EXPECT_EQ(delegate->displayText(stored, QLocale()), Identity + Sep + QStringLiteral("beta gamma  delta"));
    // Row 0 has no break, so its height is the measure of a single row.
    EXPECT_EQ(f->bindex->visualItemRect(f->bindex->item(1)).height(),
        f->bindex->visualItemRect(f->bindex->item(0)).height());
}
