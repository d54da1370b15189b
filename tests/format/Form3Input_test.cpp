/*
 * Sends mouse and key events to the list of input texts and to the title field, then checks the
 * working text, the selection and the log. Files are written before the window loads, because
 * loading fills the list. Opening a row afterwards reads the file from the folder that the main
 * window names at that moment.
 */
#include "Form3Fixture.h"

#include "core/Marks.h"
#include "platform/widgets/RichTextBox.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

using core::CRLF;
using core::RLM;

namespace {
// "<ircMAIN>سلام دنيا</ircMAIN><ircMAIN>كتاب موسى: يك!</ircMAIN>" in Windows-1256.
const QByteArray PersianFile
    = QByteArray::fromHex("3C6972634D41494E3ED3E1C7E320CFE4EDC73C2F6972634D41494E3E3C6972634D41494E3E"
                          "DFCAC7C820E3E6D3EC3A20EDDF213C2F6972634D41494E3E");
// What the window makes of those bytes: the tags are gone, both texts end in CRLF, the first
// starts with a blank, the last letter of the fourth word changes form, and ':' and '!' are
// followed by a right-to-left mark.
const QString PersianText = QStringLiteral(" سلام دنيا") + CRLF + QStringLiteral("كتاب موسي:") + RLM
    + QStringLiteral(" يك!") + RLM + CRLF;

bool allRight(const platform::RichTextBox* box)
{
    // Alignment belongs to a paragraph, so one block without it is enough to fail.
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        if (!(b.blockFormat().alignment() & Qt::AlignRight))
            return false;
    return true;
}
}

class Form3InputTest : public Form3Test {
protected:
    // clickRow aims at the rectangle of an item, so the window is shown and its pending events are
    // handled before a test clicks.
    Form3& openShown(const QString& folder)
    {
        Form3& f = openFormat(folder);
        f.show();
        settle();
        return f;
    }
    // Looks the row up by name, so a test need not know the order in which the folder lists its
    // files; -1 when the name is not listed.
    static int row(const Form3& f, const QString& name)
    {
        const auto items = f.books->findItems(name, Qt::MatchExactly);
        return items.isEmpty() ? -1 : f.books->row(items.first());
    }
};

TEST_F(Form3InputTest, ClickOpensAWindows1256TextNormalisedAndRightAligned)
{
    writeBytes(QStringLiteral("C:\\in\\fa.txt"), PersianFile);
    writeBytes(QStringLiteral("C:\\in\\other.txt"), QByteArray("x"));
    Form3& f = openShown(QStringLiteral("C:\\in"));
    f.bname->setText(QStringLiteral("عنوان"));
    clearLog();

    clickRow(f.books, row(f, QStringLiteral("fa.txt")));

    EXPECT_EQ(f.matn->text(), PersianText);
    EXPECT_TRUE(allRight(f.matn));
    EXPECT_EQ(f.matn->selStart(), 0);
    EXPECT_EQ(f.matn->selLength(), 0);
    EXPECT_EQ(logTexts(), QStringList({ QStringLiteral("Opening a text file...") }));
    EXPECT_EQ(f.bname->text(), QStringLiteral("عنوان")); // the collection is not touched
}

TEST_F(Form3InputTest, RemovedFileGivesError55AndKeepsTheWorkingText)
{
    writeBytes(QStringLiteral("C:\\in\\gone.txt"), QByteArray("x"));
    Form3& f = openShown(QStringLiteral("C:\\in"));
    const QString before = f.matn->text();
    // Removed after the list was filled: the row is still there to click, and the failure comes at
    // opening.
    removeAll(QStringLiteral("C:\\in\\gone.txt"));
    clearLog();

    clickRow(f.books, 0);

    EXPECT_EQ(f.matn->text(), before);
    EXPECT_EQ(logTexts(),
        QStringList(
            { QStringLiteral("Opening a text file..."), errorLine(55, QStringLiteral("File not found")) }));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Form3InputTest, ClickReadsTheInputPathAsItIsNow)
{
    writeBytes(QStringLiteral("C:\\in\\a.txt"), QByteArray("first"));
    writeBytes(QStringLiteral("C:\\in2\\a.txt"), QByteArray("second"));
    writeBytes(QStringLiteral("C:\\in\\empty.txt"), QByteArray());
    Form3& f = openShown(QStringLiteral("C:\\in"));
    // The list still shows the first folder. Both folders hold an a.txt, so the text "second"
    // proves that the path is read at the click.
    main().Text1->setText(QStringLiteral("C:\\in2"));
    clickRow(f.books, row(f, QStringLiteral("a.txt")));
    EXPECT_EQ(f.matn->text(), QStringLiteral("second"));

    main().Text1->setText(QStringLiteral("C:\\in"));
    // An empty file is a valid text and has to replace "second", not leave it standing.
    clickRow(f.books, row(f, QStringLiteral("empty.txt")));
    EXPECT_EQ(f.matn->text(), QString());
}

TEST_F(Form3InputTest, CtrlASelectsTheWholeCollectionTitle)
{
    Form3& f = openShown(QStringLiteral("C:\\prog\\Resources"));
    f.bname->setText(QStringLiteral("عنوان مجموعه"));
    f.bname->setCursorPosition(2);
    f.bname->setFocus();
    // Ctrl+A carries character code 1, the same value that is passed straight to bname_KeyPress
    // below.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    QApplication::sendEvent(f.bname, &press);
    EXPECT_EQ(f.bname->selectedText(), f.bname->text());

    f.bname->deselect();
    f.bname_KeyPress('a');
    EXPECT_FALSE(f.bname->hasSelectedText());
    f.bname_KeyPress(1);
    EXPECT_EQ(f.bname->selectionStart(), 0);
    EXPECT_EQ(f.bname->selectedText(), f.bname->text());

    f.bname->clear();
    f.bname_KeyPress(1);
    EXPECT_FALSE(f.bname->hasSelectedText());
}

TEST_F(Form3InputTest, KeysThatChooseAnotherTextOpenIt)
{
    writeBytes(QStringLiteral("C:\\in\\a.txt"), QByteArray("first"));
    writeBytes(QStringLiteral("C:\\in\\b.txt"), QByteArray("second"));
    writeBytes(QStringLiteral("C:\\in\\c.txt"), QByteArray("third"));
    Form3& f = openShown(QStringLiteral("C:\\in"));
    f.activateWindow();
    // Activation arrives through the window system, so the wait is limited to 100 rounds and the
    // assertion after it ends the test if it never comes.
    for (int i = 0; i < 100 && !f.isActiveWindow(); ++i)
        QApplication::processEvents();
    ASSERT_TRUE(f.isActiveWindow());
    const QString instructions = f.matn->text();
    clearLog();
    auto press = [&](Qt::Key key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(f.books, &e);
    };
    const QString texts[] = { QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") };
    auto shownText = [&] {
        const QString name = f.books->currentItem() ? f.books->currentItem()->text() : QString();
        // Turns the first letter into an index, a.txt to 0 and c.txt to 2, so the expected text
        // follows the current row in whatever order the files are listed. A row must be current.
        return texts[name.at(0).unicode() - 'a'];
    };

    // Reaching the list by Tab chooses nothing.
    f.books->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.matn->text(), instructions);

    int opened = 0;
    // Home leads to row 0, Down to 1 and Up back to 0. All five keys change the row, so opened
    // ends at 5.
    for (Qt::Key key : { Qt::Key_Down, Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_Up }) {
        press(key);
        ++opened;
        EXPECT_EQ(f.matn->text(), shownText()) << key;
    }
    EXPECT_EQ(f.books->currentRow(), 0);
    // A key that leaves the chosen line where it is opens nothing again.
    press(Qt::Key_Up);
    // Setting the row from code opens nothing, and End on the last row does not move it, so the
    // log still counts 5.
    f.books->setCurrentRow(2);
    press(Qt::Key_End);
    EXPECT_EQ(logTexts().count(QStringLiteral("Opening a text file...")), opened);
}
