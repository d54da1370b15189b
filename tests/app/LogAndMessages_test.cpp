/*
 * Checks what LogMe and bepayam leave behind: bytes in two log files, message boxes, and the order
 * between them. LogTest fetches the main form and empties the log and the recorded boxes; the
 * tests then call the form and compare the files with bytes built by header() and line(). By its
 * number, bepayam shows a box and logs it, writes an error line alone, or does both around one
 * box. Tests of real boxes restore the platform's dialogs first and answer them from a timer, as
 * the call blocks until the box closes.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "core/Marks.h"
#include "core/PathJoin.h"
#include "core/Session.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

using core::CRLF;
using core::payamText;
using core::RLM;
using core::slashLoose;
using core::slashStrict;

class LogTest : public DarvenkTest {
protected:
    void SetUp() override
    {
        DarvenkTest::SetUp();
        // The form is fetched before the clearing, so that whatever its creation logs or shows is
        // not counted as the test's own.
        form = &Forms::form1();
        clearLog();
        boxes.clear();
    }
    // The stamp is read when this runs, so a comparison holds only while stamp() gives the same
    // text as it did when LogMe wrote the file.
    QByteArray header() const
    {
        return QByteArray(
                   "In the Name of Allah\r\n\r\nThis is a log file for Darvenk software\r\nCreated in ")
            + stamp().toLatin1() + "\r\n======================\r\n\r\n";
    }
    // The stamp stands once before the whole text, and CRLF closes it. toLatin1() cannot carry
    // Persian letters, so a text like the one in LogIsAnsiText is compared through encodeAnsi()
    // instead.
    QByteArray line(const QString& text) const
    {
        return (stamp() + QStringLiteral(": ") + text + CRLF).toLatin1();
    }
    Form1* form = nullptr;
};

TEST_F(LogTest, BothFilesGetHeaderOnceThenOneLinePerText)
{
    form->LogMe(QStringLiteral("first"));
    form->LogMe(QStringLiteral("a\r\n\r\nb"));
    const QByteArray expected = header() + line(QStringLiteral("first")) + line(QStringLiteral("a\r\n\r\nb"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\prog\\DVL.txt")), expected);
    EXPECT_EQ(readBytes(QStringLiteral("C:\\DVL.log")), expected);
    // The text's own line breaks stay; only its first line carries the time stamp.
    const QStringList lines = logLines();
    // The second text spans three lines, the middle one empty, hence the last three entries. No
    // empty string follows "b", although the file ends with a line break.
    EXPECT_EQ(lines.mid(lines.size() - 3),
        (QStringList { stamp() + QStringLiteral(": a"), QString(), QStringLiteral("b") }));
}

TEST_F(LogTest, LogIsAnsiText)
{
    form->LogMe(QStringLiteral("رديف"));
    const QByteArray bytes = readBytes(QStringLiteral("C:\\DVL.log"));
    EXPECT_TRUE(bytes.endsWith(": " + platform::encodeAnsi(QStringLiteral("رديف")) + "\r\n"));
    // FF FE is the byte order mark of little-endian UTF-16; a file that starts with it would be
    // read as Unicode instead of ANSI text.
    EXPECT_FALSE(bytes.startsWith("\xFF\xFE"));
}

TEST_F(LogTest, OneUnwritableFileLeavesTheOtherGrowing)
{
    // A folder that bears the log's name keeps a file from being opened there, so this one target
    // fails while the other stays writable. The second half swaps the two, since a failure at
    // either file must not stop the other.
    makeFolder(QStringLiteral("C:\\DVL.log"));
    form->LogMe(QStringLiteral("one"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\prog\\DVL.txt")), header() + line(QStringLiteral("one")));
    clearLog();
    removeAll(QStringLiteral("C:\\DVL.log"));
    makeFolder(QStringLiteral("C:\\prog\\DVL.txt"));
    form->LogMe(QStringLiteral("two"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\DVL.log")), header() + line(QStringLiteral("two")));
}

// LogMe has to decide about the header from the file on disk. A flag remembered from the first
// call would leave the new file with "two" and no header.
TEST_F(LogTest, DeletedFileComesBackWithNewHeader)
{
    form->LogMe(QStringLiteral("one"));
    clearLog();
    form->LogMe(QStringLiteral("two"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\prog\\DVL.txt")), header() + line(QStringLiteral("two")));
}

TEST_F(LogTest, ProgramAtDriveRootLogsBesideSecondFile)
{
    // The folder changes after the form exists, so LogMe must read it at the time of the call. A
    // drive root already ends in a backslash, and the joined path is plain C:\DVL.txt.
    platform::Application::setFolder(QStringLiteral("C:\\"));
    form->LogMe(QStringLiteral("root"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\DVL.txt")), header() + line(QStringLiteral("root")));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\DVL.log")), header() + line(QStringLiteral("root")));
}

TEST_F(LogTest, NothingIsLoggedWithoutFileSystemObject)
{
    // With the session's Fso empty, LogMe gives up quietly: no file appears and no exception
    // reaches the caller.
    form->session.Fso.reset();
    form->LogMe(QStringLiteral("lost"));
    EXPECT_FALSE(exists(QStringLiteral("C:\\prog\\DVL.txt")));
    EXPECT_FALSE(exists(QStringLiteral("C:\\DVL.log")));
}

TEST_F(LogTest, MessageShowsBoxThenLogsIt)
{
    // 5 has a text of its own, while 0 and -3 fall back to the general error text. The log keeps
    // the number passed in: "Payam number -3 displayed."
    for (int n : { 5, 0, -3 }) {
        boxes.clear();
        clearLog();
        form->bepayam(qint16(n));
        ASSERT_EQ(boxes.size(), 1u) << n;
        EXPECT_EQ(boxes[0].title, QStringLiteral("Darvenk"));
        EXPECT_EQ(boxes[0].text,
            n == 5 ? QStringLiteral("پاراگرافي براي ويرايش وجود ندارد!") + RLM
                   : QStringLiteral("بروز اشكال غير قابل كنترل!") + RLM);
        EXPECT_EQ(logTexts(),
            QStringList {
                QStringLiteral("Payam number ") + QString::number(n) + QStringLiteral(" displayed.") });
        EXPECT_EQ(logTexts(QStringLiteral("C:\\DVL.log")), logTexts());
    }
}

// The box the user really meets: modal, an OK button only, no icon, read left to right; the
// "displayed" line is written once it is closed.
TEST_F(LogTest, RealBoxWaitsForOkBeforeTheLine)
{
    platform::Dialogs::resetDefaults();
    bool seen = false;
    QStringList logWhileOpen;
    // Armed before bepayam, which does not return while the box is open; the zero timer fires
    // inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If no modal box is active, visible boxes are rejected so that bepayam can return and the
        // test fails at ASSERT_TRUE(seen) instead of hanging.
        if (!box) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                    b->reject();
            return;
        }
        seen = true;
        logWhileOpen = logTexts();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Darvenk"));
        EXPECT_EQ(box->text(), payamText(5));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->layoutDirection(), Qt::LeftToRight);
        box->button(QMessageBox::Ok)->click();
    });
    form->bepayam(5);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(logWhileOpen.isEmpty());
    EXPECT_EQ(logTexts(), QStringList { QStringLiteral("Payam number 5 displayed.") });
}

// A window manager draws the title in a title bar of its own font and buttons; a box as narrow as
// its short text cut "Darvenk" short there. Every box is wide enough for its title bar: the title in
// a bold font half again as large as the toolkit's, beside six buttons as wide as the bar is high.
// Its text shows whole, however long.
TEST_F(LogTest, RealBoxesShowTheirTitleAndTextWhole)
{
    platform::Dialogs::resetDefaults();
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    const QFontMetrics title(titleFont);
    // The bar is taken as the text height plus 4. A title 80 pixels wide and 20 high would need 80
    // + 6 * (20 + 4) = 224 pixels.
    const int titleBar = title.horizontalAdvance(QStringLiteral("Darvenk")) + 6 * (title.height() + 4);
    // The spaces allow wrapping, while the run of 30 equal letters offers no break; together they
    // try both the width and the height of the box.
    const QString longText = QStringLiteral("متن بلندي كه در چند سطر نشان داده مي") + QChar(0x200C)
        + QStringLiteral("شود ") + QString(30, QChar(0x0628)) + QStringLiteral(" و باز هم ادامه دارد")
        + QString(" ادامه").repeated(20);
    const struct {
        const char* what;
        std::function<void()> show;
        QString text;
    } cases[] = {
        { "message 4", [&] { form->bepayam(4); }, payamText(4) },
        { "a long message", [&] { platform::Dialogs::messageBox(longText, QStringLiteral("Darvenk")); },
            longText },
        { "a question", [&] { platform::Dialogs::question(payamText(4), QStringLiteral("Darvenk")); },
            payamText(4) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->text(), c.text);
            EXPECT_GE(box->width(), titleBar);
            // The upper bound forces a long text to wrap instead of stretching the box past the
            // screen.
            EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
            // QMessageBox gives its text label this object name; the class has no public accessor
            // for the label.
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            // heightForWidth() tells how much height the wrapped text needs at the label's present
            // width; a lower label would cut off its last lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            EXPECT_TRUE(box->rect().contains(label->geometry()));
            for (QAbstractButton* b : box->buttons())
                EXPECT_TRUE(box->rect().contains(b->geometry()));
            // Clicking the first button ends a message and a question alike, so show() returns and
            // the next case can start.
            box->buttons().first()->click();
        });
        c.show();
        EXPECT_TRUE(seen);
    }
}

TEST_F(LogTest, ErrorNumberOnlyWritesErrorLine)
{
    form->session.wErr = QStringLiteral("Disk full");
    form->bepayam(42);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(logTexts(), QStringList { QStringLiteral("Error occurred => Error number is 42 (Disk full)") });
    // bepayam reads wErr for the text in brackets but leaves it in place, so a later report would
    // carry the same description.
    EXPECT_EQ(form->session.wErr, QStringLiteral("Disk full"));
}

TEST_F(LogTest, PathMessageLogsErrorBeforeBoxAndShownAfter)
{
    QStringList seenAtBox;
    // This handler replaces the fixture's, so it has to record the box itself. It also copies the
    // log at that moment, which shows what was written before the box and what after it.
    platform::Dialogs::setMessageBox([&](const QString& text, const QString& title) {
        boxes.push_back({ text, title });
        seenAtBox = logTexts();
    });
    form->session.wErr = QStringLiteral("Path not found");
    form->bepayam(101);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
        QStringLiteral("امكان گرفتن خروجي در مسير انتخاب شده وجود ندارد!") + RLM + CRLF
            + QStringLiteral("مسير ديگري را انتخاب كنيد!") + RLM);
    EXPECT_EQ(
        seenAtBox, QStringList { QStringLiteral("Error occurred => Error number is 101 (Path not found)") });
    EXPECT_EQ(logTexts(),
        (QStringList { QStringLiteral("Error occurred => Error number is 101 (Path not found)"),
            QStringLiteral("Payam number 101 displayed.") }));
    boxes.clear();
    form->bepayam(102);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(logTexts().last(), QStringLiteral("Payam number 102 displayed."));
}

TEST_F(LogTest, ErrorTrapStoresDescriptionAndReportsNumber)
{
    bool later = false;
    // trapErrors runs the body and catches the PlatformError: the rest of the body is skipped, the
    // description goes into wErr, 45 is reported through the log, and false tells the caller that
    // the work failed.
    EXPECT_FALSE(form->session.trapErrors(45, [&] {
        throw platform::PlatformError(QStringLiteral("Bad file name or number"));
        later = true;
    }));
    EXPECT_FALSE(later);
    EXPECT_EQ(form->session.wErr, QStringLiteral("Bad file name or number"));
    EXPECT_EQ(logTexts(),
        QStringList { QStringLiteral("Error occurred => Error number is 45 (Bad file name or number)") });
}

// The invisible marks stand where Persian writing would join or break the words.
TEST(MessageTexts, MarksStandInsideTheirWords)
{
    const QString m(RLM);
    EXPECT_EQ(payamText(1), QStringLiteral("فايل") + m + QStringLiteral("هاي ورودي پيدا نشد!") + m);
    EXPECT_EQ(payamText(14), QStringLiteral("تصوير پيش") + m + QStringLiteral("زمينه يافت نشد!") + m);
    EXPECT_EQ(payamText(15),
        QStringLiteral("بر اساس تعداد مجموعه انتخاب شده در رديف") + m
            + QStringLiteral("ها، متني براي تبديل وجود ندارد!") + m);
    EXPECT_EQ(
        payamText(24), QStringLiteral("مسير تصوير پيش") + m + QStringLiteral("زمينه وارد نشده است!") + m);
    EXPECT_EQ(payamText(27), QStringLiteral("شيوه") + m + QStringLiteral("نامه گرفتن خروجي يافت نشد!") + m);
    // This text takes a zero-width non-joiner inside its word where the others above take the
    // right-to-left mark; the closing mark is the same.
    EXPECT_EQ(payamText(29),
        QStringLiteral("خروجي گرفته شده آماده رايت بر روي سي") + QChar(0x200C) + QStringLiteral("دي است!")
            + m);
    for (int n = 1; n <= 29; ++n)
        EXPECT_TRUE(payamText(n).endsWith(QStringLiteral("!") + m)) << n;
}

TEST_F(LogTest, BothPathJoinersByTable)
{
    struct Case {
        const char* path;
        const char* loose;
        const char* strict; // nullptr: fails
    };
    // The joiners differ on short input. For "C" the loose one returns "C" and the strict one
    // "C\"; for an empty path the loose one returns it empty and the strict one throws. A trailing
    // backslash is not doubled, and "C:/prog" still gets a backslash.
    const Case cases[] = {
        { "", "", nullptr },
        { "C", "C", "C\\" },
        { "\\", "\\", "\\" },
        { "Data", "Data\\", "Data\\" },
        { "C:", "C:\\", "C:\\" },
        { "C:\\", "C:\\", "C:\\" },
        { "C:\\prog\\", "C:\\prog\\", "C:\\prog\\" },
        { "C:/prog", "C:/prog\\", "C:/prog\\" },
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(slashLoose(path), QString::fromUtf8(c.loose)) << c.path;
        // The form's DoSlash must follow the loose rule, so it shares that column of the table.
        EXPECT_EQ(form->DoSlash(path), QString::fromUtf8(c.loose)) << c.path;
        if (c.strict)
            EXPECT_EQ(slashStrict(path), QString::fromUtf8(c.strict)) << c.path;
        else
            EXPECT_THROW(slashStrict(path), platform::PlatformError) << c.path;
    }
}
