/*
 * Tests the two checks of the main window and its keyboard and focus behaviour. CHK looks for
 * empty required fields; FE makes the paths absolute, writes them back into their boxes and then
 * looks for the folders and files on disk. Both report through numbered messages, which the
 * fixture's shown() turns back into numbers and matches with the log. Rewriting the output build
 * path also rebuilds the combo of collections, so several tests watch its lines and its selected
 * index. Tests that need real focus call activate() first.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

class MainWindowChecksTest : public DarvenkTest {
protected:
    void SetUp() override
    {
        DarvenkTest::SetUp();
        f = &Forms::form1();
        boxes.clear();
    }
    // The numbers of the messages shown, in order, each matched with its logged "displayed" line.
    std::vector<int> shown() const
    {
        std::vector<int> out;
        for (const ShownBox& b : boxes) {
            // -1 stands for a text outside messages 1 to 29, so an unexpected box appears in the
            // result instead of being dropped.
            int n = -1;
            for (int k = 1; k <= 29 && n < 0; ++k)
                if (core::payamText(k) == b.text)
                    n = k;
            out.push_back(n);
        }
        // Boxes and log are compared as whole lists. A test that calls this twice must clear both
        // in between, or lines from the first round have no box to match.
        QStringList displayed;
        for (const QString& t : logTexts())
            if (t.startsWith(QStringLiteral("Payam number ")))
                displayed << t;
        QStringList expected;
        for (int n : out)
            expected << QStringLiteral("Payam number ") + QString::number(n) + QStringLiteral(" displayed.");
        EXPECT_EQ(displayed, expected);
        return out;
    }
    // Activation arrives through the event queue, so events are processed for up to 100 rounds
    // until the window is active. Without it, focus changes would not reach the controls as they
    // do for a user.
    void activate()
    {
        f->show();
        f->activateWindow();
        for (int i = 0; i < 100 && !f->isActiveWindow(); ++i)
            QApplication::processEvents();
        ASSERT_TRUE(f->isActiveWindow());
    }
    // Counts since the log was last cleared; callers compare two readings instead of relying on a
    // fixed number.
    int combosMade() const { return int(logTexts().count(QStringLiteral("Making combo..."))); }
    Form1* f = nullptr;
};

using Messages = std::vector<int>;

TEST_F(MainWindowChecksTest, DefaultsPassBothChecksAndBecomeAbsolute)
{
    // The default build path "Data" has to exist as a folder, or FE would report message 10.
    makeFolder(QStringLiteral("C:\\prog\\Data"));
    EXPECT_TRUE(f->CHK());
    EXPECT_TRUE(f->FE());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(f->idir->text(), QStringLiteral("C:\\prog\\Data"));
    EXPECT_EQ(f->Text1->text(), QStringLiteral("C:\\prog\\Resources"));
    EXPECT_EQ(f->index->text(), QStringLiteral("C:\\prog\\Resources\\MyBook.jpg"));
    EXPECT_EQ(f->Mus1->text(), QStringLiteral("C:\\prog\\Resources\\MySound1.mp3"));
    EXPECT_EQ(f->Mus2->text(), QStringLiteral("C:\\prog\\Resources\\MySound2.mp3"));
    EXPECT_EQ(f->Back->text(), QStringLiteral("C:\\prog\\Resources\\MyBack.jpg"));
    // The export box is not among the paths FE rewrites, so it keeps its relative text.
    EXPECT_EQ(f->ExBox->text(), QStringLiteral("Export"));
    // A rewritten path shows from its start, the drive letter in sight.
    for (QLineEdit* b : { f->idir, f->Text1, f->index, f->Mus1, f->Mus2, f->Back })
        EXPECT_EQ(b->cursorPosition(), 0) << b->text().toStdString();

    // A second run finds every box absolute: nothing is rewritten, the combo is not rebuilt.
    const int made = combosMade();
    EXPECT_TRUE(f->FE());
    EXPECT_EQ(combosMade(), made);
    EXPECT_EQ(f->idir->text(), QStringLiteral("C:\\prog\\Data"));
}

TEST_F(MainWindowChecksTest, RequiredFieldsReportedInOrder)
{
    // Emptying the output build path first leaves a full combo.
    for (QLineEdit* b :
        { f->idir, f->Text1, f->title, f->matn, f->shenas, f->Mus1, f->Mus2, f->index, f->Back })
        b->setText(QString());
    // With lines in the combo, message 15 must stay away from the first list; clearing the combo
    // further down puts it in front.
    ASSERT_GT(f->dataName->count(), 0);
    clearLog();
    EXPECT_FALSE(f->CHK());
    // CHK goes on after an empty field and reports all nine in one run, so the user need not
    // repeat it for each.
    EXPECT_EQ(shown(), (Messages { 16, 17, 18, 19, 20, 21, 22, 23, 24 }));
    // CHK leaves the boxes as they are; an empty path made absolute by it would no longer look
    // empty.
    EXPECT_EQ(f->Text1->text(), QString());

    boxes.clear();
    clearLog();
    f->dataName->clear();
    EXPECT_FALSE(f->CHK());
    EXPECT_EQ(shown(), (Messages { 15, 16, 17, 18, 19, 20, 21, 22, 23, 24 }));
}

TEST_F(MainWindowChecksTest, RequiredFieldsAcceptBlanksAndIgnoreMusicWhenOff)
{
    // bMus[1] switches music off, after which the two music paths may be empty.
    f->bMus[1]->click();
    f->Mus1->setText(QString());
    f->Mus2->setText(QString());
    // A single space counts as filled in: CHK does not trim. The export box may even be empty.
    f->Text1->setText(QStringLiteral(" "));
    f->title->setText(QStringLiteral("x"));
    f->ExBox->setText(QString());
    EXPECT_TRUE(f->CHK());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowChecksTest, MissingPathsReportedInOrder)
{
    f->idir->setText(QStringLiteral("NoData"));
    f->Text1->setText(QStringLiteral("NoTexts"));
    f->index->setText(QStringLiteral("C:\\nowhere\\b.jpg"));
    f->Mus1->setText(QStringLiteral("m1.mp3"));
    f->Mus2->setText(QStringLiteral("m2.mp3"));
    f->Back->setText(QStringLiteral("back.jpg"));
    clearLog();
    EXPECT_FALSE(f->FE());
    // The build path is checked before the input texts, hence 10 before 9. As in CHK, one failure
    // does not end the run.
    EXPECT_EQ(shown(), (Messages { 10, 9, 11, 12, 13, 14 }));
    // The boxes stay absolute after a failure.
    EXPECT_EQ(f->idir->text(), QStringLiteral("C:\\prog\\NoData"));
    EXPECT_EQ(f->Text1->text(), QStringLiteral("C:\\prog\\NoTexts"));
    EXPECT_EQ(f->index->text(), QStringLiteral("C:\\nowhere\\b.jpg"));
    EXPECT_EQ(f->Back->text(), QStringLiteral("C:\\prog\\back.jpg"));
}

TEST_F(MainWindowChecksTest, FolderWhereFileExpectedAndTheReverseFail)
{
    writeBytes(QStringLiteral("C:\\prog\\DataFile"), "x");
    f->idir->setText(QStringLiteral("DataFile"));
    f->index->setText(QStringLiteral("Resources"));
    // Existence alone is not enough. DataFile is a file where a folder is needed, giving 10, and
    // Resources is a folder where a picture file is needed, giving 11.
    EXPECT_FALSE(f->FE());
    EXPECT_EQ(shown(), (Messages { 10, 11 }));
}

TEST_F(MainWindowChecksTest, MusicOffSkipsTheMusics)
{
    makeFolder(QStringLiteral("C:\\prog\\Data"));
    f->bMus[1]->click();
    f->Mus1->setText(QStringLiteral("none1.mp3"));
    f->Mus2->setText(QString());
    EXPECT_TRUE(f->FE());
    EXPECT_TRUE(boxes.empty());
    // With music off FE leaves both boxes alone: "none1.mp3" stays relative, and the empty one
    // does not turn into "C:\prog\".
    EXPECT_EQ(f->Mus1->text(), QStringLiteral("none1.mp3"));
    EXPECT_EQ(f->Mus2->text(), QString());
}

TEST_F(MainWindowChecksTest, InputTextsPathByTheCurrentFolderWord)
{
    makeFolder(QStringLiteral("C:\\prog\\Data"));
    // These exact words stand for the folder itself, without a trailing backslash. With one space
    // added, further down, they are an ordinary relative name, get joined to C:\prog and are not
    // found.
    f->Text1->setText(QStringLiteral("شاخه جاري"));
    EXPECT_TRUE(f->FE());
    EXPECT_EQ(f->Text1->text(), QStringLiteral("C:\\prog"));
    EXPECT_EQ(f->Text1->cursorPosition(), 0);

    f->Text1->setText(QStringLiteral("شاخه جاري "));
    EXPECT_FALSE(f->FE());
    EXPECT_EQ(f->Text1->text(), QStringLiteral("C:\\prog\\شاخه جاري "));
    EXPECT_EQ(shown(), Messages { 9 });
}

TEST_F(MainWindowChecksTest, AbsolutePathRuleByTable)
{
    struct Case {
        const char* folder;
        const char* text;
        const char* result;
    };
    // A colon as second character makes a text absolute, so even "1:x" stays. Anything else is
    // joined to the program folder, a leading backslash included: "\Books" becomes
    // "C:\prog\\Books". An empty text leaves the folder with its backslash, and the root "C:\"
    // gets no second one.
    const Case cases[] = {
        { "C:\\prog", "D:\\Books", "D:\\Books" },
        { "C:\\prog", "D:", "D:" },
        { "C:\\prog", "Books", "C:\\prog\\Books" },
        { "C:\\prog", "\\Books", "C:\\prog\\\\Books" },
        { "C:\\prog", "\\\\server\\share", "C:\\prog\\\\\\server\\share" },
        { "C:\\prog", "B", "C:\\prog\\B" },
        { "C:\\prog", "", "C:\\prog\\" },
        { "C:\\prog", "1:x", "1:x" },
        { "C:\\", "Books", "C:\\Books" },
    };
    for (const Case& c : cases) {
        platform::Application::setFolder(QString::fromUtf8(c.folder));
        f->ExBox->setText(QString::fromUtf8(c.text));
        f->MakeAbsolute(f->ExBox);
        EXPECT_EQ(f->ExBox->text(), QString::fromUtf8(c.result)) << c.folder << " " << c.text;
    }
}

TEST_F(MainWindowChecksTest, RewrittenOutputPathKeepsTheSelectedLine)
{
    makeFolder(QStringLiteral("C:\\prog\\Data"));
    // Rewriting "Data" to its absolute form rebuilds the combo, which would drop the choice; FE
    // has to select index 3 again afterwards.
    f->dataName->setCurrentIndex(3);
    const int made = combosMade();
    EXPECT_TRUE(f->FE());
    EXPECT_GT(combosMade(), made);
    EXPECT_EQ(f->dataName->currentIndex(), 3);
}

// The rewritten output path names another folder with fewer open collections: the line cannot be
// selected again and the check stops with error 48. No test had failed before, so it passes and
// leaves the next step to meet the lost line.
TEST_F(MainWindowChecksTest, LostSelectedLineStopsTheCheck)
{
    // The form made in SetUp read its lines under the old current folder, so it is destroyed and
    // made anew below; f must not be used until then.
    Forms::destroyAll();
    makeFolder(QStringLiteral("C:\\work"));
    platform::Paths::setCurrentFolder(QStringLiteral("C:\\work"));
    // At first "Data" is resolved against C:\work, where none of these files lie, and six lines
    // are offered. FE rewrites it to C:\prog\Data, where the four files leave just two.
    for (const char* code : { "aTitle1", "aTitle2", "bTitle1", "bTitle2" })
        writeBytes(
            QStringLiteral("C:\\prog\\Data\\_xml\\") + QString::fromLatin1(code) + QStringLiteral(".xml"),
            "x");
    f = &Forms::form1();
    ASSERT_EQ(f->dataName->count(), 6);
    // Index 5 is the last of six lines and lies outside the two that remain, so selecting it again
    // raises the error.
    f->dataName->setCurrentIndex(5);
    clearLog();
    EXPECT_TRUE(f->FE());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(f->dataName->count(), 2);
    EXPECT_EQ(
        logTexts().last(), QStringLiteral("Error occurred => Error number is 48 (Invalid property value)"));
    // The text path is still relative, which shows that FE stopped at the lost line before
    // reaching this box.
    EXPECT_EQ(f->Text1->text(), QStringLiteral("Resources"));
}

TEST_F(MainWindowChecksTest, MusicOptionSwitchesItsSixControls)
{
    const QList<QWidget*> six = { f->Mus1, f->Mus2, f->Command6, f->Command7, f->Label1, f->Label10 };
    f->bMus[1]->click();
    for (QWidget* w : six)
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(f->Back->isEnabled());
    f->bMus[0]->click();
    for (QWidget* w : six)
        EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(f->Mus1->text(), QStringLiteral("Resources\\MySound1.mp3"));
    EXPECT_EQ(f->Mus2->text(), QStringLiteral("Resources\\MySound2.mp3"));

    // Any key released on an option button brings the six in line with it again.
    f->Mus1->setEnabled(false);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    // Shift cannot change the option, so the music box can only come back through the handling of
    // the key release.
    QApplication::sendEvent(f->bMus[0], &release);
    EXPECT_TRUE(f->Mus1->isEnabled());
}

TEST_F(MainWindowChecksTest, ArrowKeysMoveBetweenMusicOptions)
{
    activate();
    f->bMus[0]->setFocus(Qt::TabFocusReason);
    // Which arrow leads to the other option depends on the layout direction, so both are tried.
    // The loop stops once bMus[1] is checked, or the second arrow could move back.
    for (Qt::Key key : { Qt::Key_Left, Qt::Key_Right }) {
        if (f->bMus[1]->isChecked())
            break;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
    ASSERT_TRUE(f->bMus[1]->isChecked());
    EXPECT_FALSE(f->Mus1->isEnabled());
    EXPECT_FALSE(f->Label10->isEnabled());
}

TEST_F(MainWindowChecksTest, FocusSelectsTheWholeText)
{
    activate();
    const QList<QLineEdit*> ten
        = { f->Text1, f->idir, f->title, f->matn, f->shenas, f->index, f->Mus1, f->Mus2, f->Back, f->ExBox };
    // By keyboard: Tab walks the window; every box it reaches has its whole text selected.
    f->Text1->setFocus(Qt::TabFocusReason);
    QList<QLineEdit*> reached;
    // Forty steps allow for more than one way round the window. The selection is removed after
    // each look, so a box met again must select its text anew.
    for (int i = 0; i < 40; ++i) {
        if (auto* b = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            EXPECT_EQ(b->selectedText(), b->text()) << b->text().toStdString();
            if (!reached.contains(b))
                reached << b;
            b->deselect();
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
    }
    for (QLineEdit* b : ten)
        EXPECT_TRUE(reached.contains(b)) << b->text().toStdString();

    // By mouse: the press that gives the focus does not put the caret in place of the selection.
    f->ExBox->setFocus(Qt::TabFocusReason);
    // Focus arrives with the mouse reason and the press follows, as in a real click. The press
    // would normally set the caret and undo the selection.
    f->Back->setFocus(Qt::MouseFocusReason);
    const QPointF at(20, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, f->Back->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, f->Back->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->Back, &press);
    QApplication::sendEvent(f->Back, &release);
    QApplication::processEvents();
    EXPECT_EQ(f->Back->selectedText(), f->Back->text());
    // A later click inside the focused box places the caret as usual.
    QMouseEvent again(QEvent::MouseButtonPress, at, f->Back->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(f->Back, &again);
    QApplication::sendEvent(f->Back, &release);
    EXPECT_FALSE(f->Back->hasSelectedText());

    // Coming back from another window is no new focus: the box keeps its own selection.
    f->Back->setSelection(0, 3);
    // Qt gives focus back with a reason of its own when a window is reactivated. Selecting
    // everything then would replace the "Res" picked just above.
    QWidget other;
    other.show();
    other.activateWindow();
    for (int i = 0; i < 100 && !other.isActiveWindow(); ++i)
        QApplication::processEvents();
    ASSERT_TRUE(other.isActiveWindow());
    activate();
    EXPECT_EQ(QApplication::focusWidget(), f->Back);
    EXPECT_EQ(f->Back->selectedText(), QStringLiteral("Res"));
}

TEST_F(MainWindowChecksTest, EnterPressesNextUnlessOnAnotherButton)
{
    activate();
    int next = 0, help = 0;
    QObject::connect(f->Command3, &QPushButton::clicked, [&] { ++next; });
    QObject::connect(f->Command4, &QPushButton::clicked, [&] { ++help; });
    // Focus is set first because the outcome depends on which control has it; the key can be the
    // main Return or the keypad's Enter.
    auto enter = [](QWidget* w, Qt::Key key = Qt::Key_Return) {
        w->setFocus(Qt::TabFocusReason);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    };
    enter(f->Text1);
    enter(f->title, Qt::Key_Enter);
    enter(f->dataName);
    enter(f->bMus[0]);
    enter(f->Pcheck);
    EXPECT_EQ(next, 5);
    // On another push button Enter belongs to that button: help rises to 1 and next stays at 5.
    enter(f->Command4);
    EXPECT_EQ(next, 5);
    EXPECT_EQ(help, 1);
}
