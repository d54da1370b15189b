/*
 * Drives the folder picker (Form2) and the file picker (Form5) from the main window's browse
 * buttons and checks what comes back. An opener stores its tag in wdir, points the picker at the
 * program folder and shows it modally; OK calls back into the main window, where upd() uses the
 * tag to choose the box to write. OK hides a picker and keeps it loaded, while its close box
 * unloads it and writes nothing. Most tests answer the picker inside the onModal hook, which runs
 * during the button's click(); the last test uses the real modal loop instead.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "app/Form5.h"
#include "format/Form3.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/widgets/FileLists.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {
// The folder chosen in most of these tests; it differs from the program folder where the pickers
// open, so a hand-back is visible.
const QString kRes = QStringLiteral("C:\\prog\\Resources");

// The widgets of a window that take the focus by Tab, in the order Tab visits them, starting
// with the first of `among`.
QList<QWidget*> tabOrder(QWidget* window, const QList<QWidget*>& among)
{
    // The focus chain is a ring through the window, so the walk ends when it is back at the
    // window. Where it starts is arbitrary, hence the rotation: Dir1, Drive1, button becomes
    // button, Dir1, Drive1 when the button is asked for first. The first widget of among must be a
    // Tab stop of this window, because the rotation ends when it reaches the front.
    QList<QWidget*> order;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (among.contains(w) && (w->focusPolicy() & Qt::TabFocus))
            order << w;
    while (!order.isEmpty() && order.first() != among.first())
        order.append(order.takeFirst());
    return order;
}

// Sends Enter straight to the widget, so the result does not depend on which window the desktop
// has made active. sendEvent returns after the event is handled, so what the key sets off is done
// by then.
void enterOn(QWidget* w)
{
    for (QEvent::Type t : { QEvent::KeyPress, QEvent::KeyRelease }) {
        QKeyEvent e(t, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// The point is in viewport coordinates, and the events go to the viewport because that is where an
// item view receives its mouse input.
void doubleClick(QWidget* viewport, const QPoint& at)
{
    const QPointF p(at);
    const QPointF g(viewport->mapToGlobal(at));
    // The order Qt itself delivers for a double-click: the second press arrives as the
    // double-click event, between two releases.
    for (QEvent::Type t : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
             QEvent::MouseButtonRelease }) {
        // The buttons still held are passed too: none on a release, the left one otherwise.
        QMouseEvent e(t, p, g, Qt::LeftButton,
            t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    }
}
}

class PickersTest : public DarvenkTest {
protected:
    Form1& form() { return Forms::form1(); }
    // Texts of every box the hand-back can write.
    QStringList boxTexts()
    {
        Form1& f = form();
        return { f.idir->text(), f.ExBox->text(), f.Text1->text(), f.index->text(), f.Mus1->text(),
            f.Mus2->text(), f.Back->text() };
    }
};

TEST_F(PickersTest, PickerWindows)
{
    // Both hints in one mask; a picker must have neither, so the AND below has to be zero.
    const Qt::WindowFlags noMinMax = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    Form2& p2 = Forms::form2();
    EXPECT_EQ(p2.windowTitle(), QStringLiteral("Select folder"));
    EXPECT_EQ(p2.size(), QSize(221, 263));
    EXPECT_EQ(p2.windowType(), Qt::Tool);
    EXPECT_FALSE(p2.windowFlags() & noMinMax);
    EXPECT_EQ(p2.Drive1->geometry(), QRect(1, 4, 217, 21));
    EXPECT_EQ(p2.Dir1->geometry(), QRect(1, 28, 217, 201));
    EXPECT_EQ(p2.btn[0]->geometry(), QRect(1, 235, 217, 26));
    // The caption ends in a right-to-left mark, which is part of the compared text.
    EXPECT_EQ(p2.btn[0]->text(), QStringLiteral("شاخه مورد نظر را انتخاب كنيد!\u200F"));
    // In the folder picker Tab starts at the OK button; in the file picker it starts at the drive
    // list.
    EXPECT_EQ(
        tabOrder(&p2, { p2.btn[0], p2.Dir1, p2.Drive1 }), QList<QWidget*>({ p2.btn[0], p2.Dir1, p2.Drive1 }));

    Form5& p5 = Forms::form5();
    EXPECT_EQ(p5.windowTitle(), QStringLiteral("Select file"));
    EXPECT_EQ(p5.size(), QSize(360, 241));
    EXPECT_EQ(p5.windowType(), Qt::Tool);
    EXPECT_FALSE(p5.windowFlags() & noMinMax);
    EXPECT_EQ(p5.Drive1->geometry(), QRect(2, 4, 174, 21));
    EXPECT_EQ(p5.Dir1->geometry(), QRect(2, 31, 174, 171));
    EXPECT_EQ(p5.Label5->geometry(), QRect(180, 8, 173, 19));
    EXPECT_EQ(p5.File1->geometry(), QRect(182, 26, 176, 175));
    EXPECT_EQ(p5.btn[0]->geometry(), QRect(58, 209, 234, 26));
    EXPECT_EQ(p5.btn[0]->text(), QStringLiteral("فايل مورد نظر را انتخاب كنيد!\u200F"));
    EXPECT_EQ(p5.Label5->text(), QStringLiteral("فهرست فايل\u200Cهاي قابل انتخاب:"));
    EXPECT_EQ(p5.Label5->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(p5.Label5->alignment() & Qt::AlignRight);
    EXPECT_EQ(tabOrder(&p5, { p5.Drive1, p5.Dir1, p5.File1, p5.btn[0] }),
        QList<QWidget*>({ p5.Drive1, p5.Dir1, p5.File1, p5.btn[0] }));

    // Centred on its owner.
    Form1& f = form();
    // A fixed place and size give the owner a known centre.
    f.setGeometry(200, 150, 309, 546);
    f.show();
    // The flags are passed again because setParent() without them would turn the picker into a
    // plain child inside the main window.
    p2.setParent(&f, p2.windowFlags());
    p2.show();
    // Two pixels are allowed for the rounding when sizes are halved.
    EXPECT_LE((p2.frameGeometry().center() - f.frameGeometry().center()).manhattanLength(), 2);
    p2.hide();
}

TEST_F(PickersTest, BrowseButtonsOpenAtTheProgramFolderAndHandBack)
{
    Form1& f = form();
    // One row for each browse button, with the tag it must leave in wdir and the box the choice
    // must reach. A row without a pattern uses the folder picker.
    const struct {
        QPushButton* button;
        const char* tag;
        const char* pattern; // none for the folder picker
        const char* pick; // file to select; the folder is always Resources
        QLineEdit* target;
    } cases[] = {
        { f.Command9, "Command9", nullptr, nullptr, f.Text1 },
        { f.Command2, "idir", nullptr, nullptr, f.idir },
        { f.Command1, "ExBox", nullptr, nullptr, f.ExBox },
        { f.Command5, "Command5", "*.jpg", "MyBook.jpg", f.index },
        { f.Command6, "Command6", "*.mp3", "MySound1.mp3", f.Mus1 },
        { f.Command7, "Command7", "*.mp3", "MySound2.mp3", f.Mus2 },
        { f.Command8, "Command8", "*.jpg", "MyBack.jpg", f.Back },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Set inside the hook, so that a button that opens nothing fails the test and does not
        // just skip the checks.
        bool answered = false;
        onModal = [&](QWidget* w, QWidget* owner) {
            answered = true;
            EXPECT_EQ(owner, &f);
            EXPECT_EQ(f.wdir, QString::fromUtf8(c.tag));
            // The hook replaces the real show, so the picker is shown by hand; otherwise the later
            // check that OK hid it would prove nothing.
            w->show();
            if (!c.pattern) {
                auto* p = qobject_cast<Form2*>(w);
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->Drive1->drive(), QStringLiteral("c:"));
                // This holds in later rounds too, although the kept picker was left at Resources:
                // each opener moves it back.
                EXPECT_EQ(p->Dir1->path(), QStringLiteral("C:\\prog"));
                p->Dir1->setPath(kRes);
                p->btn[0]->click();
                return;
            }
            auto* p = qobject_cast<Form5*>(w);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->Drive1->drive(), QStringLiteral("c:"));
            EXPECT_EQ(p->Dir1->path(), QStringLiteral("C:\\prog"));
            EXPECT_EQ(p->File1->path(), QStringLiteral("C:\\prog"));
            // The file picker is shared by four buttons, so the opener has to set the pattern anew
            // each time.
            EXPECT_EQ(p->File1->pattern(), QString::fromUtf8(c.pattern));
            p->Dir1->setPath(kRes); // the file list follows the folder list
            EXPECT_EQ(p->File1->path(), kRes);
            ASSERT_TRUE(p->File1->selectFile(QString::fromUtf8(c.pick)));
            p->btn[0]->click();
        };
        c.button->click();
        ASSERT_TRUE(answered);
        // A folder comes back without a closing backslash, a file as folder, backslash and name.
        const QString expected = c.pick ? kRes + QStringLiteral("\\") + QString::fromUtf8(c.pick) : kRes;
        EXPECT_EQ(c.target->text(), expected);
        EXPECT_EQ(c.target->cursorPosition(), 0); // shown from its start
        // Hidden, not unloaded.
        if (c.pattern) {
            ASSERT_TRUE(Forms::hasForm5());
            EXPECT_FALSE(Forms::form5().isVisible());
            // The list can still be read after OK. Resources has two files for either pattern, for
            // example MyBook.jpg and MyBack.jpg.
            EXPECT_EQ(Forms::form5().File1->fileNames().size(), 2);
        } else {
            ASSERT_TRUE(Forms::hasForm2());
            EXPECT_FALSE(Forms::form2().isVisible());
        }
    }
    EXPECT_FALSE(Forms::hasForm3());
}

TEST_F(PickersTest, FileValueWithoutASelectionAndAtADriveRoot)
{
    Form1& f = form();
    writeBytes(QStringLiteral("C:\\x.jpg"), "x");
    onModal = [&](QWidget* w, QWidget*) {
        auto* p = qobject_cast<Form5*>(w);
        p->Dir1->setPath(kRes);
        p->btn[0]->click();
    };
    f.Command5->click();
    // With nothing selected the name is empty, so the value is the folder and its backslash alone.
    EXPECT_EQ(f.index->text(), kRes + QStringLiteral("\\"));

    onModal = [&](QWidget* w, QWidget*) {
        auto* p = qobject_cast<Form5*>(w);
        p->Dir1->openLine(0); // the drive root
        // A root path already ends in a backslash, so none is added before the name: "C:\x.jpg",
        // not "C:\\x.jpg".
        EXPECT_EQ(p->File1->path(), QStringLiteral("C:\\"));
        ASSERT_TRUE(p->File1->selectFile(QStringLiteral("x.jpg")));
        p->btn[0]->click();
    };
    f.Command8->click();
    EXPECT_EQ(f.Back->text(), QStringLiteral("C:\\x.jpg"));
}

TEST_F(PickersTest, ChoosingADriveMovesTheLists)
{
    makeFolder(QStringLiteral("C:\\d"));
    writeBytes(QStringLiteral("C:\\d\\on-d.jpg"), "d");
    // Drive D: is mapped to the host folder behind C:\d, so its root holds just on-d.jpg.
    platform::Paths::setDrive(QChar('D'), platform::Paths::toHost(QStringLiteral("C:\\d")));
    Form5& p = Forms::form5();
    // The drive list has to be refreshed before a newly mapped drive can be chosen.
    p.Drive1->refresh();
    p.Drive1->setDrive(QStringLiteral("d:"));
    EXPECT_EQ(p.Dir1->path(), QStringLiteral("D:\\"));
    EXPECT_EQ(p.File1->fileNames(), QStringList { QStringLiteral("on-d.jpg") });
    // A drive without a readable folder behind it shows empty lists and nothing ends.
    platform::Paths::setDrive(QChar('E'), tmp.path().toStdString() + "/no-medium");
    p.Drive1->refresh();
    p.Drive1->setDrive(QStringLiteral("e:"));
    // The folder list keeps the line of the root itself even when nothing can be read below it.
    EXPECT_EQ(p.Dir1->linePaths(), QStringList { QStringLiteral("E:\\") });
    EXPECT_TRUE(p.File1->fileNames().isEmpty());
    // The same for a drive whose root is a file, chosen in the list itself.
    platform::Paths::setDrive(QChar('F'), platform::Paths::toHost(QStringLiteral("C:\\d\\on-d.jpg")));
    p.Drive1->refresh();
    // Chosen by index, as a pick in the list would do it, and not through setDrive(); the lists
    // must follow either way.
    p.Drive1->setCurrentIndex(p.Drive1->findText(QStringLiteral("f:")));
    EXPECT_EQ(p.Dir1->path(), QStringLiteral("F:\\"));
    EXPECT_EQ(p.Dir1->linePaths(), QStringList { QStringLiteral("F:\\") });
    EXPECT_TRUE(p.File1->fileNames().isEmpty());
}

// Calls upd() directly with tags set by hand. Both pickers are loaded and hold a choice that
// differs from the boxes, so a tag matched too loosely would show up as a changed text.
TEST_F(PickersTest, HandBackComparesTagsExactly)
{
    Form1& f = form();
    Form2& p2 = Forms::form2();
    Form5& p5 = Forms::form5();
    p2.Dir1->setPath(kRes);
    p5.Dir1->setPath(kRes);
    // A picker loaded without an opener has been given no pattern by one, so it is set here to let
    // the jpg be selected.
    p5.File1->setPattern(QStringLiteral("*.*"));
    ASSERT_TRUE(p5.File1->selectFile(QStringLiteral("MyBook.jpg")));
    const QStringList before = boxTexts();
    // Near misses of real tags: another case, spaces around it, an empty tag, and names that
    // belong to no browse button.
    for (const char* tag : { "IDIR", "idir ", " idir", "", "command5", "img", "Command10", "folpath" }) {
        f.wdir = QString::fromUtf8(tag);
        f.upd();
        EXPECT_EQ(boxTexts(), before) << tag;
    }
    // Had "img" been taken for "IMG", the format window would have been loaded.
    EXPECT_FALSE(Forms::hasForm3());

    // With music off the two music rows write nothing.
    f.bMus[1]->setChecked(true);
    for (const char* tag : { "Command6", "Command7" }) {
        f.wdir = QString::fromUtf8(tag);
        f.upd();
    }
    EXPECT_EQ(boxTexts(), before);

    // This tag writes to the format window and not to a box of the main window, loading that
    // window if it is not there yet.
    f.wdir = QStringLiteral("IMG");
    f.upd();
    ASSERT_TRUE(Forms::hasForm3());
    EXPECT_EQ(Forms::form3().InIMG, kRes + QStringLiteral("\\MyBook.jpg"));
    EXPECT_EQ(boxTexts(), before);
    EXPECT_EQ(f.wdir, QStringLiteral("IMG")); // never cleared
}

TEST_F(PickersTest, APickerClosedByItsCloseBoxWritesNothing)
{
    Form1& f = form();
    onModal = [&](QWidget* w, QWidget*) {
        w->show();
        qobject_cast<Form2*>(w)->Dir1->setPath(kRes);
        EXPECT_TRUE(w->close());
    };
    f.Command2->click();
    // The path chosen before closing is dropped. The tag stays, because the opener sets it before
    // the picker is shown.
    EXPECT_EQ(f.idir->text(), QStringLiteral("Data"));
    EXPECT_EQ(f.wdir, QStringLiteral("idir"));
    EXPECT_FALSE(Forms::hasForm2()); // unloaded

    onModal = [&](QWidget* w, QWidget*) {
        w->show();
        auto* p = qobject_cast<Form5*>(w);
        p->Dir1->setPath(kRes);
        // Even a selected file is not handed back without OK.
        p->File1->selectFile(QStringLiteral("MyBook.jpg"));
        EXPECT_TRUE(w->close());
    };
    f.Command5->click();
    EXPECT_EQ(f.index->text(), QStringLiteral("Resources\\MyBook.jpg"));
    EXPECT_FALSE(Forms::hasForm5());

    // The next opener loads it afresh at the program folder.
    onModal = [&](QWidget* w, QWidget*) {
        EXPECT_EQ(qobject_cast<Form2*>(w)->Dir1->path(), QStringLiteral("C:\\prog"));
    };
    // Command1 uses the folder picker that Command2's round had unloaded, so its start folder
    // comes from a fresh load.
    f.Command1->click();
    EXPECT_EQ(modalsShown.size(), 3u);
}

TEST_F(PickersTest, DoubleClickOnAFileActsAsOk)
{
    Form1& f = form();
    onModal = [&](QWidget* w, QWidget*) {
        auto* p = qobject_cast<Form5*>(w);
        w->show();
        p->Dir1->setPath(kRes);
        // value(0) yields null when the name is missing, which the ASSERT below then reports.
        QListWidgetItem* item = p->File1->findItems(QStringLiteral("MyBack.jpg"), Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        // The item must be scrolled into view first, or its rectangle could lie outside the
        // viewport and the double-click would miss it.
        p->File1->scrollToItem(item);
        doubleClick(p->File1->viewport(), p->File1->visualItemRect(item).center());
    };
    f.Command8->click();
    EXPECT_EQ(f.Back->text(), kRes + QStringLiteral("\\MyBack.jpg"));
    ASSERT_TRUE(Forms::hasForm5());
    EXPECT_FALSE(Forms::form5().isVisible());
}

// Pins an order: OK writes the box, the change of text starts the lookup of settings, and only
// then is the picker hidden.
TEST_F(PickersTest, NewOutputBuildPathIsLookedUpBeforeThePickerHides)
{
    Form1& f = form();
    makeFolder(QStringLiteral("C:\\prog\\Out"));
    QList<bool> pickerVisible;
    // textChanged is handled during the write itself, so each entry tells whether the picker was
    // still up at that moment.
    QObject::connect(f.idir, &QLineEdit::textChanged, [&] { pickerVisible << Forms::form2().isVisible(); });
    onModal = [&](QWidget* w, QWidget*) {
        w->show();
        // Cleared after the opener's own work, so the lines checked later stem from OK.
        clearLog();
        qobject_cast<Form2*>(w)->Dir1->setPath(QStringLiteral("C:\\prog\\Out"));
        qobject_cast<Form2*>(w)->btn[0]->click();
        EXPECT_TRUE(logTexts().contains(QStringLiteral("Reading settings...")));
    };
    f.Command2->click();
    EXPECT_EQ(f.idir->text(), QStringLiteral("C:\\prog\\Out"));
    // One entry, true: the box changed exactly once, with the picker still visible.
    EXPECT_EQ(pickerVisible, QList<bool> { true });
    EXPECT_EQ(logTexts().first(), QStringLiteral("Reading settings..."));
    EXPECT_EQ(logTexts()[1], QStringLiteral("Found in C:\\prog\\Resources."));
}

TEST_F(PickersTest, AnOpenerThatFailsBeforeTheShowReportsItsNumber)
{
    Form1& f = form();
    // No drive Q: is mapped, so an opener fails when it turns to the program folder.
    platform::Application::setFolder(QStringLiteral("Q:\\prog"));
    // Each opener has its own error number, which tells from the log alone which button failed.
    const struct {
        QPushButton* button;
        int number;
    } cases[] = { { f.Command9, 38 }, { f.Command2, 47 }, { f.Command1, 46 }, { f.Command5, 34 },
        { f.Command6, 35 }, { f.Command7, 36 }, { f.Command8, 37 } };
    for (const auto& c : cases) {
        c.button->click();
        // With the program folder out of reach, the log is read from the root of C: instead.
        EXPECT_EQ(logTexts(QStringLiteral("C:\\DVL.log")).last(),
            QStringLiteral("Error occurred => Error number is %1 (Device unavailable)").arg(c.number));
    }
    EXPECT_TRUE(modalsShown.empty());
    // These errors are logged without a message box, and no picker was shown.
    EXPECT_TRUE(boxes.empty());
}

// The pickers through the real modal show: its own event loop runs until the picker is hidden or
// closed, and the opener resumes with the value handed back (or none).
TEST_F(PickersTest, TheRealModalShowReturnsOnOkDoubleClickAndTheCloseBox)
{
    // Removes the hook, so onModal plays no part here and click() blocks until the picker is gone.
    platform::Dialogs::setShowModal(nullptr);
    Form1& f = form();
    // A picker left open ends the test instead of hanging it.
    QTimer guard;
    // The time runs from guard.start() and is not restarted for each press, so the presses share
    // these five seconds.
    guard.setInterval(5000);
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "a picker stayed open";
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Form2*>(w) || qobject_cast<Form5*>(w))
                w->hide();
    });
    guard.start();
    // Runs the step once the picker is up, then presses the opener; the press returns when the
    // picker's loop ends.
    auto press = [](QPushButton* opener, std::function<void(QWidget*)> step) {
        bool ran = false;
        QObject scope; // a step that never ran is dropped with it
        // Queued before the click, because click() does not return while the picker is open. The
        // zero timer then fires inside the picker's own event loop. Capturing by reference is
        // fine, as press() is still running at that point.
        QTimer::singleShot(0, &scope, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisible());
            ran = true;
            step(w);
        });
        opener->click();
        // Checked after the click, so an opener that showed nothing is reported.
        EXPECT_TRUE(ran);
    };

    press(f.Command2, [&](QWidget* w) {
        auto* p = qobject_cast<Form2*>(w);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Dir1->path(), QStringLiteral("C:\\prog"));
        p->Dir1->setPath(kRes);
        p->btn[0]->click();
    });
    EXPECT_EQ(f.idir->text(), kRes);
    ASSERT_TRUE(Forms::hasForm2());
    // Remembered so that the next opener can be shown to reuse this very picker.
    Form2* kept = &Forms::form2();
    EXPECT_FALSE(kept->isVisible());

    // The close box hands nothing back and unloads the picker.
    press(f.Command9, [&](QWidget* w) {
        EXPECT_EQ(w, kept);
        qobject_cast<Form2*>(w)->Dir1->setPath(kRes);
        w->close();
    });
    // The box keeps its start value even though another folder was chosen before closing.
    EXPECT_EQ(f.Text1->text(), QStringLiteral("Resources"));
    EXPECT_EQ(f.wdir, QStringLiteral("Command9"));
    EXPECT_FALSE(Forms::hasForm2());

    // Loaded afresh at the program folder, it works as before.
    press(f.Command9, [&](QWidget* w) {
        auto* p = qobject_cast<Form2*>(w);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Dir1->path(), QStringLiteral("C:\\prog"));
        // Opens the line of the folder list as a user would, in place of setPath(); Resources is
        // listed because it lies in the program folder.
        p->Dir1->openLine(p->Dir1->linePaths().indexOf(kRes));
        enterOn(p->btn[0]); // Enter on the focused OK button presses it
    });
    EXPECT_EQ(f.Text1->text(), kRes);
    // Asking for the picker is harmless here: OK has kept it loaded.
    EXPECT_FALSE(Forms::form2().isVisible());

    // A double-click on a file acts as OK.
    press(f.Command8, [&](QWidget* w) {
        auto* p = qobject_cast<Form5*>(w);
        ASSERT_NE(p, nullptr);
        p->Dir1->setPath(kRes);
        QListWidgetItem* item = p->File1->findItems(QStringLiteral("MyBack.jpg"), Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        p->File1->scrollToItem(item);
        doubleClick(p->File1->viewport(), p->File1->visualItemRect(item).center());
    });
    EXPECT_EQ(f.Back->text(), kRes + QStringLiteral("\\MyBack.jpg"));
    ASSERT_TRUE(Forms::hasForm5());
    EXPECT_FALSE(Forms::form5().isVisible());

    press(f.Command5, [&](QWidget* w) {
        auto* p = qobject_cast<Form5*>(w);
        ASSERT_NE(p, nullptr);
        p->Dir1->setPath(kRes);
        p->File1->selectFile(QStringLiteral("MyBook.jpg"));
        w->close();
    });
    // The selected file is dropped with the picker, so the start value remains.
    EXPECT_EQ(f.index->text(), QStringLiteral("Resources\\MyBook.jpg"));
    EXPECT_FALSE(Forms::hasForm5());

    press(f.Command5, [&](QWidget* w) {
        auto* p = qobject_cast<Form5*>(w);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->File1->path(), QStringLiteral("C:\\prog"));
        // The picker was unloaded in the previous step, so the opener must give the new one both
        // its folder and its pattern.
        EXPECT_EQ(p->File1->pattern(), QStringLiteral("*.jpg"));
        p->Dir1->setPath(kRes);
        ASSERT_TRUE(p->File1->selectFile(QStringLiteral("MyBook.jpg")));
        enterOn(p->btn[0]);
    });
    EXPECT_EQ(f.index->text(), kRes + QStringLiteral("\\MyBook.jpg"));
    EXPECT_FALSE(Forms::form5().isVisible());
    // Every modal loop has ended and no picker is left blocking the other windows.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(boxes.empty());
}
