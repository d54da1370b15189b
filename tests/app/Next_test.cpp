/*
 * Presses Command3 (Next) on the main window, or calls its later steps MakeDirs and Doitin
 * directly, and checks what is left behind. A press saves the settings, makes the default folder,
 * runs its checks, makes the subfolders, copies the title picture and then brings up the format
 * window. How far it got is read from the log lines, the recorded message boxes and the files on
 * the test's C: drive. The log and the boxes pile up during a test, so they are cleared just
 * before the step under test where earlier entries would blur the result.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "format/Form3.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using core::payamText;

// Fixture for the Next button; the log, the boxes and the file helpers come from DarvenkTest.
class NextTest : public DarvenkTest {
protected:
    Form1& form() { return Forms::form1(); }
    // Next gets past its checks only with the main window's checks and selection combo in place;
    // the real combo always logs its start.
    bool checksReady()
    {
        // The form is touched first because it is loaded on demand, and the combo line enters the
        // log during that start-up.
        form();
        return logTexts().contains(QStringLiteral("Making combo..."));
    }
    QStringList messageTexts() const
    {
        // Comparing the whole list checks the number of boxes as well as their texts.
        QStringList out;
        for (const ShownBox& b : boxes)
            out << b.text;
        return out;
    }
};

// ASSERT_TRUE returns from the function it expands in, so this belongs directly in a test body. It
// must run before clearLog(), which would drop the start-up line it looks for.
#define NEEDS_MAIN_WINDOW_CHECKS() ASSERT_TRUE(checksReady()) << "the start-up made no selection combo"

TEST_F(NextTest, SettingsComeFirstAndTheDefaultFolderIsMadeEvenWhenTheChecksFail)
{
    Form1& f = form();
    NEEDS_MAIN_WINDOW_CHECKS();
    // An empty Text1 is what makes the checks fail here, with message 16. The output build box
    // keeps its start value "Data".
    f.Text1->setText(QString());
    clearLog();
    f.Command3->click();
    const QStringList log = logTexts();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.mid(0, 2),
        QStringList({ QStringLiteral("Saving settings..."), QStringLiteral("Settings saved.") }));
    // The default folder is made beside the program, while the box goes on showing the relative
    // word.
    EXPECT_TRUE(exists(QStringLiteral("C:\\prog\\Data")));
    EXPECT_EQ(f.idir->text(), QStringLiteral("Data"));
    // The failed check ends the press before MakeDirs, so Data exists but has no subfolders.
    EXPECT_FALSE(log.contains(QStringLiteral("Directories making...")));
    EXPECT_FALSE(exists(QStringLiteral("C:\\prog\\Data\\TXT")));
    EXPECT_FALSE(Forms::hasForm3());
    EXPECT_EQ(messageTexts(), QStringList { payamText(16) });
}

TEST_F(NextTest, OnlyTheExactDefaultWordMakesTheDefaultFolder)
{
    Form1& f = form();
    NEEDS_MAIN_WINDOW_CHECKS();
    // Another case, a trailing backslash or a trailing space each turns the word into an ordinary
    // path. That path names no folder, so message 10 appears and nothing is made.
    for (const char* text : { "data", "DATA", "Data\\", "Data " }) {
        boxes.clear();
        f.idir->setText(QString::fromUtf8(text));
        f.Command3->click();
        // Several spellings are looked up so that a folder made under the typed case is caught on
        // a case-sensitive host too.
        EXPECT_FALSE(exists(QStringLiteral("C:\\prog\\Data"))) << text;
        EXPECT_FALSE(exists(QStringLiteral("C:\\prog\\data"))) << text;
        EXPECT_FALSE(exists(QStringLiteral("C:\\prog\\DATA"))) << text;
        EXPECT_EQ(messageTexts(), QStringList { payamText(10) }) << text;
    }
    EXPECT_FALSE(Forms::hasForm3());
}

TEST_F(NextTest, AFileWhereTheDefaultFolderGoesReportsTheTwoLineMessage)
{
    Form1& f = form();
    // The file occupies the name of the default folder, so making the folder fails with number
    // 101.
    writeBytes(QStringLiteral("C:\\prog\\Data"), "a file");
    clearLog();
    f.Command3->click();
    // The whole log is compared: the settings are saved before the failure, and no further step
    // runs after it.
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Saving settings..."), QStringLiteral("Settings saved."),
            QStringLiteral("Error occurred => Error number is 101 (Path/File access error)"),
            QStringLiteral("Payam number 101 displayed.") }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, payamText(101));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("\r\n")));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Darvenk"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\prog\\Data")), QByteArray("a file"));
}

TEST_F(NextTest, MakeDirsMakesOnlyTheMissingSubfolders)
{
    Form1& f = form();
    // TXT and _xml are there beforehand, which leaves IMG and FlashIMG to be made. The file inside
    // TXT shows that an existing folder keeps its contents.
    writeBytes(QStringLiteral("C:\\out\\TXT\\keep.htm"), "kept");
    makeFolder(QStringLiteral("C:\\out\\_xml"));
    f.idir->setText(QStringLiteral("C:\\out"));
    clearLog();
    // Called directly, without the button, so no settings are saved and the log holds just the two
    // lines of this step.
    f.MakeDirs();
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Directories making..."), QStringLiteral("Directories made.") }));
    for (const char* sub : { "TXT", "_xml", "IMG", "FlashIMG" })
        EXPECT_TRUE(exists(QStringLiteral("C:\\out\\") + QString::fromUtf8(sub))) << sub;
    EXPECT_EQ(readBytes(QStringLiteral("C:\\out\\TXT\\keep.htm")), QByteArray("kept"));
}

TEST_F(NextTest, MakeDirsStopsAtTheFirstFailure)
{
    Form1& f = form();
    // A file stands where IMG should be made: TXT and _xml are made, FlashIMG is not tried.
    writeBytes(QStringLiteral("C:\\out\\IMG"), "x");
    f.idir->setText(QStringLiteral("C:\\out"));
    clearLog();
    f.MakeDirs();
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Directories making..."),
            QStringLiteral("Error occurred => Error number is 50 (Path/File access error)") }));
    EXPECT_TRUE(exists(QStringLiteral("C:\\out\\TXT")));
    EXPECT_TRUE(exists(QStringLiteral("C:\\out\\_xml")));
    EXPECT_FALSE(exists(QStringLiteral("C:\\out\\FlashIMG")));

    // A missing output build folder: one level at a time, so nothing is made.
    f.idir->setText(QStringLiteral("C:\\gone\\deeper"));
    clearLog();
    f.MakeDirs();
    // The number is 50 again; only the text in brackets tells a name already taken by a file from
    // a missing parent folder.
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Directories making..."),
            QStringLiteral("Error occurred => Error number is 50 (Path not found)") }));
    EXPECT_FALSE(exists(QStringLiteral("C:\\gone")));
    // Unlike number 101, number 50 goes to the log alone and shows no message box.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NextTest, DoitinShowsTheFormatWindowOnceLoaded)
{
    Form1& f = form();
    clearLog();
    f.Doitin();
    ASSERT_TRUE(Forms::hasForm3());
    // The address is kept to prove that later calls show the same window again and do not load a
    // second one.
    Form3* first = &Forms::form3();
    EXPECT_EQ(logTexts().value(0), QStringLiteral("It's inside Do."));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_FALSE(first->isModal());
    // The count may be 0 or 1 here. What matters is that it is unchanged after two more calls, as
    // a reload would add another start line.
    const qsizetype loads = logTexts().count(QStringLiteral("Format started."));
    EXPECT_LE(loads, 1);

    first->hide();
    f.Doitin();
    EXPECT_EQ(&Forms::form3(), first);
    EXPECT_TRUE(first->isVisible());
    f.Doitin();
    EXPECT_EQ(&Forms::form3(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(logTexts().count(QStringLiteral("It's inside Do.")), 3);
    EXPECT_EQ(logTexts().count(QStringLiteral("Format started.")), loads);
}

TEST_F(NextTest, TitlePictureNamedByTheSelectedCollection)
{
    NEEDS_MAIN_WINDOW_CHECKS();
    Form1& f = form();
    makeFolder(QStringLiteral("C:\\prog\\Data"));
    // A GIF collection picture goes under the ".jpg" name unchanged.
    writeBytes(QStringLiteral("C:\\prog\\Resources\\Cover.gif"), "GIF89a-not-a-jpeg");
    f.index->setText(QStringLiteral("Resources\\Cover.gif"));
    // The combo lists the "a" titles first and then the "b" titles, and row counts from 0. With 0
    // and 3 titles, row 2 is the third "b" entry, so bTitle3.jpg; with 10 and 0, row 9 is
    // aTitle10.jpg.
    const struct {
        const char* a;
        const char* b;
        int row;
        const char* picture;
    } cases[] = { { "0", "3", 2, "bTitle3.jpg" }, { "10", "0", 9, "aTitle10.jpg" } };
    for (const auto& c : cases) {
        f.title->setText(QString::fromUtf8(c.a));
        f.matn->setText(QString::fromUtf8(c.b));
        f.shenas->setText(QStringLiteral("0"));
        // Rebuilds the combo from the three numbers just set; the row can be selected only after
        // that.
        f.MakeCombo();
        ASSERT_GT(f.dataName->count(), c.row);
        f.dataName->setCurrentIndex(c.row);
        f.Command3->click();
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
        EXPECT_EQ(readBytes(QStringLiteral("C:\\prog\\Data\\IMG\\") + QString::fromUtf8(c.picture)),
            QByteArray("GIF89a-not-a-jpeg"));
        // The press must leave the user's selection where it was.
        EXPECT_EQ(f.dataName->currentIndex(), c.row);
        // Put away so that the next round does not start with the format window showing.
        Forms::form3().hide();
    }
}

TEST_F(NextTest, TitlePictureCopyThatFailsShowsMessage101)
{
    NEEDS_MAIN_WINDOW_CHECKS();
    Form1& f = form();
    // This relies on aTitle1 being the entry selected after the start-up.
    makeFolder(QStringLiteral("C:\\prog\\Data\\IMG\\aTitle1.jpg")); // a folder where the picture goes
    clearLog();
    f.Command3->click();
    const QStringList log = logTexts();
    const qsizetype at = log.indexOf(QStringLiteral("Title image copying..."));
    ASSERT_GE(at, 0);
    // Everything after the copying line is compared, so the failure is shown to end the press.
    EXPECT_EQ(log.mid(at + 1),
        QStringList({ QStringLiteral("Error occurred => Error number is 101 (Permission denied)"),
            QStringLiteral("Payam number 101 displayed.") }));
    EXPECT_EQ(messageTexts(), QStringList { payamText(101) });
    EXPECT_FALSE(Forms::hasForm3());
}

TEST_F(NextTest, EmptySelectionComboShowsMessage15AndEnds)
{
    NEEDS_MAIN_WINDOW_CHECKS();
    Form1& f = form();
    // A name that already has its xml file is not offered in the combo. These six are the names of
    // the start-up numbers, two of each kind, so none is left.
    for (const char* name : { "aTitle1", "aTitle2", "bTitle1", "bTitle2", "cTitle1", "cTitle2" })
        writeBytes(
            QStringLiteral("C:\\prog\\Data\\_xml\\") + QString::fromUtf8(name) + QStringLiteral(".xml"), "x");
    // The files must stand before this line: changing the box is what gets the combo rebuilt, and
    // no other call here does it.
    f.idir->setText(QStringLiteral("C:\\prog\\Data"));
    ASSERT_EQ(f.dataName->count(), 0);
    clearLog();
    f.Command3->click();
    EXPECT_EQ(messageTexts(), QStringList { payamText(15) });
    // The empty combo is noticed before the subfolders are made.
    EXPECT_FALSE(logTexts().contains(QStringLiteral("Directories making...")));
    EXPECT_FALSE(Forms::hasForm3());
}
