/*
 * Checks how the main window's dataName combo offers the collections still to be written. A test
 * types the three row counts, or plants files in the output folder with finish(), and then reads
 * back the combo's lines, its selection and the log. rebuild() is the usual way in: it fills the
 * count boxes and calls MakeCombo directly. The last two tests instead let a change of the output
 * path or a move of the focus start the rebuild. codes() shortens the Persian lines to codes such
 * as "a1 b2", so the expected lists stay readable.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {
// Indexed by collection number minus one, so comboLine() may only be asked for collections 1 to
// 10.
const QString Ordinals[] = { QStringLiteral("اول"), QStringLiteral("دوم"), QStringLiteral("سوم"),
    QStringLiteral("چهارم"), QStringLiteral("پنجم"), QStringLiteral("ششم"), QStringLiteral("هفتم"),
    QStringLiteral("هشتم"), QStringLiteral("نهم"), QStringLiteral("دهم") };

// The combo line of collection k of a row, built from its parts.
QString comboLine(char row, int k)
{
    const QString label = row == 'a' ? QStringLiteral("رديف اول -> مجموعه ")
        : row == 'b'                 ? QStringLiteral("رديف دوم -> مجموعه ")
                                     : QStringLiteral("رديف سوم -> مجموعه ");
    // comboLine('a', 2) takes Ordinals[1] and ends in "  (a2)" with two spaces before the bracket.
    // codes() relies on that bracketed code.
    return label + Ordinals[k - 1] + QStringLiteral("  (") + QChar(row) + QString::number(k)
        + QStringLiteral(")");
}
}

class SelectionComboTest : public DarvenkTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because fetching the main form already writes log
        // lines and fills the combo.
        DarvenkTest::SetUp();
        f = &Forms::form1();
    }
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < f->dataName->count(); ++i)
            out << f->dataName->itemText(i);
        return out;
    }
    // The collection codes of the combo's lines, in order ("a1 a2 b1").
    QString codes() const
    {
        QStringList out;
        // The first section() keeps what follows the opening bracket, "a1)", and the second cuts
        // that at the closing one, leaving "a1".
        for (const QString& l : lines())
            out << l.section(QChar('('), 1).section(QChar(')'), 0, 0);
        return out.join(QChar(' '));
    }
    void finish(const QString& code, const QString& outputFolder = QStringLiteral("C:\\prog\\Data")) const
    {
        // The code is split after its row letter: "a11" becomes aTitle11.xml. The content does not
        // matter here, since the tests only need the file to exist.
        writeBytes(outputFolder + QStringLiteral("\\_xml\\") + code.left(1) + QStringLiteral("Title")
                + code.mid(1) + QStringLiteral(".xml"),
            "<x/>");
    }
    void rebuild(const QString& a, const QString& b, const QString& c)
    {
        f->title->setText(a);
        f->matn->setText(b);
        f->shenas->setText(c);
        // Cleared after the boxes are filled, so that the log holds just the lines of the
        // MakeCombo call below.
        clearLog();
        f->MakeCombo();
    }
    Form1* f = nullptr;
};

TEST_F(SelectionComboTest, DefaultsListSixCollectionsFirstSelected)
{
    EXPECT_EQ(lines(),
        (QStringList { comboLine('a', 1), comboLine('a', 2), comboLine('b', 1), comboLine('b', 2),
            comboLine('c', 1), comboLine('c', 2) }));
    // Spelt out in full once, so that a slip in comboLine() cannot hide by standing on both sides
    // of the comparison.
    EXPECT_EQ(lines()[0], QStringLiteral("رديف اول -> مجموعه اول  (a1)"));
    EXPECT_EQ(f->dataName->currentIndex(), 0);
    EXPECT_EQ(f->dataName->currentText(), comboLine('a', 1));
    rebuild(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"));
    EXPECT_EQ(logTexts(),
        (QStringList { QStringLiteral("Making combo..."), QStringLiteral("Combo made by 2, 2, 2.") }));
}

TEST_F(SelectionComboTest, FinishedCollectionsLeaveTheList)
{
    finish(QStringLiteral("a1"));
    rebuild(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"));
    EXPECT_EQ(codes(), QStringLiteral("a2 b1 b2 c1 c2"));
    EXPECT_EQ(f->dataName->currentText(), comboLine('a', 2));

    for (const char* code : { "a2", "b1", "b2", "c1", "c2" })
        finish(QString::fromLatin1(code));
    rebuild(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"));
    // With all six files present the list is empty and nothing is selected, yet the run still
    // counts as a success and logs its closing line.
    EXPECT_EQ(f->dataName->count(), 0);
    EXPECT_EQ(f->dataName->currentIndex(), -1);
    EXPECT_EQ(f->dataName->currentText(), QString());
    EXPECT_EQ(logTexts().last(), QStringLiteral("Combo made by 2, 2, 2."));
}

TEST_F(SelectionComboTest, ACollectionWhoseWritingWasCutShortIsListedAgain)
{
    // a1 replaced and b1 written for the first time, both cut short by a crash; a2 finished.
    for (const char* code : { "a1", "a2" })
        finish(QString::fromLatin1(code));
    for (const char* file : { "aTitle1.xml", "bTitle1.xml" })
        writeBytes(
            platform::unfinishedPath(QStringLiteral("C:\\prog\\Data\\_xml\\") + QString::fromLatin1(file)),
            "<Tree>");
    // a1 has a finished and an unfinished file and is listed; a2 has only a finished one and is
    // left out; b1 has only an unfinished one and is listed; b2 has neither. The third row's count
    // is 0.
    rebuild(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0"));
    EXPECT_EQ(codes(), QStringLiteral("a1 b1 b2"));
    EXPECT_EQ(f->dataName->currentText(), comboLine('a', 1));
}

TEST_F(SelectionComboTest, CountsAreRoundedDown)
{
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        const char* codes;
    };
    // 2.9 gives two lines, 0.99 gives none, and zero or negative counts give an empty row.
    // Surrounding spaces, a plus sign and an exponent are accepted, so " 3 " is three and "1e0" is
    // one.
    const Case cases[] = {
        { "0", "-1", "0.5", "" },
        { "2.9", "1", "0.99", "a1 a2 b1" },
        { " 3 ", "-0.5", "1.0", "a1 a2 a3 c1" },
        { "+1", "1e0", "3", "a1 b1 c1 c2 c3" },
    };
    for (const Case& c : cases) {
        rebuild(QString::fromUtf8(c.a), QString::fromUtf8(c.b), QString::fromUtf8(c.c));
        EXPECT_EQ(codes(), QString::fromUtf8(c.codes)) << c.a << " " << c.b << " " << c.c;
        // The log repeats the boxes as typed, not the rounded counts: the second case ends in
        // "2.9, 1, 0.99."
        EXPECT_EQ(logTexts().last(),
            QStringLiteral("Combo made by ") + QString::fromUtf8(c.a) + QStringLiteral(", ")
                + QString::fromUtf8(c.b) + QStringLiteral(", ") + QString::fromUtf8(c.c)
                + QStringLiteral("."));
        EXPECT_EQ(f->dataName->currentIndex(), f->dataName->count() > 0 ? 0 : -1);
    }
}

TEST_F(SelectionComboTest, CountThatIsNoNumberStopsTheListing)
{
    rebuild(QStringLiteral("2"), QString(), QStringLiteral("2"));
    // The rows are listed in turn, so row a is already in the combo when the empty second count
    // fails. Row c is not reached, and neither is the step that selects the first line.
    EXPECT_EQ(codes(), QStringLiteral("a1 a2"));
    EXPECT_EQ(f->dataName->currentIndex(), -1);
    EXPECT_EQ(logTexts(),
        (QStringList { QStringLiteral("Making combo..."),
            QStringLiteral("Error occurred => Error number is 42 (Type mismatch)") }));

    struct Case {
        const char* count;
        const char* description;
    };
    // The bad count stands in the first box, so no line at all is listed although the other two
    // rows ask for two each. Finite numbers that are too large, such as 3000000000, overflow,
    // while "inf" and "nan" are treated like text.
    const Case cases[] = { { "1e300", "Overflow" }, { "-1e300", "Overflow" }, { "inf", "Type mismatch" },
        { "3000000000", "Overflow" }, { "abc", "Type mismatch" }, { "", "Type mismatch" },
        { "2x", "Type mismatch" }, { "nan", "Type mismatch" } };
    for (const Case& c : cases) {
        rebuild(QString::fromUtf8(c.count), QStringLiteral("2"), QStringLiteral("2"));
        EXPECT_EQ(f->dataName->count(), 0) << c.count;
        EXPECT_EQ(f->dataName->currentIndex(), -1) << c.count;
        EXPECT_EQ(logTexts().last(),
            QStringLiteral("Error occurred => Error number is 42 (") + QString::fromUtf8(c.description)
                + QStringLiteral(")"))
            << c.count;
        // The failure goes to the log alone; no message box opens.
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(SelectionComboTest, OrdinalsEndAtTheTenthCollection)
{
    rebuild(QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("2"));
    // The eleventh line would need an eleventh ordinal, so the listing stops after ten lines of
    // row a, before row b and before a line is selected.
    ASSERT_EQ(f->dataName->count(), 10);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(f->dataName->itemText(k - 1), comboLine('a', k));
    EXPECT_EQ(f->dataName->currentIndex(), -1);
    EXPECT_EQ(
        logTexts().last(), QStringLiteral("Error occurred => Error number is 42 (Subscript out of range)"));

    // Collections beyond the tenth whose files exist need no line.
    finish(QStringLiteral("a11"));
    finish(QStringLiteral("a12"));
    finish(QStringLiteral("a3"));
    rebuild(QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("0"));
    // Twelve collections less a3, a11 and a12 leave nine lines at indexes 0 to 8, and b1 follows
    // at index 9. The file check has to come before the ordinal is looked up, or a11 would fail
    // again.
    EXPECT_EQ(f->dataName->count(), 10);
    EXPECT_EQ(f->dataName->itemText(1), comboLine('a', 2));
    EXPECT_EQ(f->dataName->itemText(2), comboLine('a', 4));
    EXPECT_EQ(f->dataName->itemText(9), comboLine('b', 1));
    EXPECT_EQ(f->dataName->currentIndex(), 0);
    EXPECT_EQ(logTexts().last(), QStringLiteral("Combo made by 12, 1, 0."));
}

TEST_F(SelectionComboTest, OutputPathAsTypedRelativeToCurrentFolder)
{
    makeFolder(QStringLiteral("C:\\work"));
    finish(QStringLiteral("a1"), QStringLiteral("C:\\work\\Data"));
    platform::Paths::setCurrentFolder(QStringLiteral("C:\\work"));
    // The output path box has not been touched, yet a1 is found under C:\work\Data: the path in it
    // is resolved against the current folder at the time of the rebuild.
    rebuild(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(f->dataName->count(), 0);

    // Every change of the output build path rebuilds the list.
    finish(QStringLiteral("b1"), QStringLiteral("C:\\Out"));
    f->matn->setText(QStringLiteral("1"));
    f->idir->setText(QStringLiteral("C:\\Out"));
    EXPECT_EQ(codes(), QStringLiteral("a1"));
    f->idir->setText(QStringLiteral("C:\\Out\\"));
    EXPECT_EQ(codes(), QStringLiteral("a1"));
    f->idir->setText(QStringLiteral("C:\\Elsewhere"));
    EXPECT_EQ(codes(), QStringLiteral("a1 b1"));
}

// Leaving a row count box rebuilds the list, whether or not its text changed.
TEST_F(SelectionComboTest, LeavingACountBoxRebuilds)
{
    f->show();
    f->activateWindow();
    // Focus changes reach the boxes only while the window is active, and activation arrives
    // through the event loop, so events are pumped up to 100 times until it has happened.
    for (int i = 0; i < 100 && !f->isActiveWindow(); ++i)
        QApplication::processEvents();
    ASSERT_TRUE(f->isActiveWindow());
    f->title->setFocus(Qt::TabFocusReason);
    f->title->setText(QStringLiteral("1"));
    clearLog();
    f->matn->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(codes(), QStringLiteral("a1 b1 b2 c1 c2"));
    EXPECT_EQ(logTexts().last(), QStringLiteral("Combo made by 1, 2, 2."));
    // Moves the selection away from the first line, so that its return to 0 shows that a rebuild
    // took place although the text of matn did not change.
    f->dataName->setCurrentIndex(3);
    f->shenas->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->dataName->currentIndex(), 0);
    clearLog();
    f->title->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(logTexts().last(), QStringLiteral("Combo made by 1, 2, 2."));
}
