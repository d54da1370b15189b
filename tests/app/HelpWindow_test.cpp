/*
 * Checks the help window by clicking the main form's Help button and inspecting the window from
 * inside the modal handler, which runs before the click returns. pressHelp carries that sequence
 * and hands back the text the box held; shownText loads the same file into a separate box to give
 * the expected text. The cases cover the window's look, a missing, replaced, plain-text or
 * unreadable help file, and a box that can be read and copied from but not edited.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "app/Form4.h"
#include "core/Marks.h"
#include "platform/FileSystem.h"
#include "platform/Twips.h"
#include "platform/widgets/RichTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>

#include <filesystem>

namespace {
const QString HelpFile = QStringLiteral("C:\\prog\\Resources\\Help.rtf");

// "guide to using the software", with its zero-width non-joiner.
QString designParagraph()
{
    return QStringLiteral("راهنماي استفاده از نرم") + core::ZWNJ + QStringLiteral("افزار");
}
}

class HelpWindowTest : public DarvenkTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the form must be created on the test's own drive table,
        // clock and handlers. Clearing the log last means that whatever creating the form wrote
        // does not count in the tests' log checks.
        DarvenkTest::SetUp();
        Forms::form1();
        clearLog();
    }

    // Presses Help; the look runs while the help window is shown modally. Returns the box's text.
    QString pressHelp(const std::function<void(Form4&)>& look = nullptr)
    {
        QString text;
        const size_t before = modalsShown.size();
        // The handler refers to locals of this call, so it is usable only until the click returns.
        // The next pressHelp replaces it; a test that opens another modal window afterwards must
        // set its own onModal.
        onModal = [&](QWidget* w, QWidget* owner) {
            auto* help = qobject_cast<Form4*>(w);
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(owner, nullptr);
            // Read before the look runs, so nothing the look does to the box reaches the returned
            // text.
            text = help->Box1->text();
            if (look)
                look(*help);
        };
        Forms::form1().Command4->click();
        EXPECT_EQ(modalsShown.size(), before + 1);
        // Closed, it is unloaded: the next opening loads it again.
        EXPECT_FALSE(Forms::hasForm4());
        return text;
    }

    static QString shownText(const QString& pathText)
    {
        platform::RichTextBox box;
        box.setFileName(pathText);
        return box.text();
    }
};

TEST_F(HelpWindowTest, ShowsTheHelpFileInAFixedToolWindowCentredOnTheScreen)
{
    const QString expected = shownText(HelpFile);
    // The expected text comes from the same kind of control as the window's box, so a load that
    // failed in both would compare equal. This check pins the text to known content.
    ASSERT_TRUE(expected.startsWith(designParagraph()));
    const QString text = pressHelp([](Form4& help) {
        EXPECT_EQ(help.windowTitle(), QStringLiteral("Help"));
        const Qt::WindowFlags flags = help.windowFlags();
        // Window types share bits, so the whole masked type is compared rather than testing for
        // the Tool bit.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(help.minimumSize(), QSize(platform::pixels(10365), platform::pixels(7620)));
        EXPECT_EQ(help.maximumSize(), help.minimumSize());
        EXPECT_EQ(help.Box1->geometry(), platform::twipsRect(120, 120, 10125, 7380));
        EXPECT_EQ(help.Box1->font().pointSizeF(), 9.75);
        help.show();
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // QRect::center rounds to whole pixels, so an offset of one pixel in each direction is
        // accepted.
        EXPECT_LE((help.frameGeometry().center() - centre).manhattanLength(), 2);
        EXPECT_TRUE(help.grab().save(QStringLiteral(DARVENK_BUILD_DIR "/help-window.png")));
        help.close();
    });
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(logTexts().isEmpty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HelpWindowTest, WithoutTheFileShowsTheDesignParagraphAndLogsNothing)
{
    removeAll(HelpFile);
    const QString text = pressHelp([](Form4& help) {
        const QTextBlock only = help.Box1->document()->firstBlock();
        EXPECT_FALSE(only.next().isValid());
        QTextCursor c(only);
        // charFormat describes the character before the cursor, so the cursor steps past the first
        // character to read that character's size.
        c.movePosition(QTextCursor::NextCharacter);
        EXPECT_EQ(c.charFormat().fontPointSize(), 10.0);
        EXPECT_EQ(only.textDirection(), Qt::RightToLeft);
    });
    EXPECT_EQ(text, designParagraph());
    EXPECT_TRUE(logTexts().isEmpty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HelpWindowTest, EveryOpeningReadsTheFileAfresh)
{
    EXPECT_EQ(pressHelp(), shownText(HelpFile));
    // Replaced while the program runs, the next opening shows the new text.
    writeBytes(HelpFile, "{\\rtf1\\ansi\\ansicpg1256 \\'d1\\'c7\\'e5\\'e4\\'e3\\'c7 2\\par second}");
    // The escaped bytes are Windows-1256 letters spelling the Persian word, the space before the 2
    // is text, and \par becomes the CRLF. The space after \par only ends the control word, so the
    // second line starts directly with "second".
    EXPECT_EQ(pressHelp(), QStringLiteral("راهنما 2\r\nsecond"));
    // Closed by its close box while it is shown, the window is unloaded at once.
    pressHelp([](Form4& help) {
        help.show();
        help.close();
        // The form is already gone here although the handler is still running, so a look must not
        // use help after close(); the other looks make it their last call.
        EXPECT_FALSE(Forms::hasForm4());
    });
    removeAll(HelpFile);
    EXPECT_EQ(pressHelp(), designParagraph());
    // A help file in plain text shows as such.
    writeBytes(HelpFile, platform::encodeAnsi(QStringLiteral("فقط متن")));
    EXPECT_EQ(pressHelp(), QStringLiteral("فقط متن"));
    EXPECT_TRUE(logTexts().isEmpty());
}

TEST_F(HelpWindowTest, AnUnreadableFileIsError69AndTheWindowOpensWithTheDesignParagraph)
{
    namespace fs = std::filesystem;
    // The file still exists but has no permission bits, which sets this case apart from the
    // missing file: the same design paragraph appears, but an error is logged.
    fs::permissions(host(HelpFile).toStdString(), fs::perms::none);
    QString text;
    {
        // The scope covers only the opening, so the capabilities are back before the log is read.
        const ModesHonoured asAnyUser;
        text = pressHelp();
    }
    EXPECT_EQ(text, designParagraph());
    EXPECT_EQ(logTexts(),
        QStringList { QStringLiteral("Error occurred => Error number is 69 (Permission denied)") });
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HelpWindowTest, TheTextCanBeSelectedButNotChanged)
{
    pressHelp([](Form4& help) {
        help.show();
        platform::RichTextBox* box = help.Box1;
        box->setFocus();
        const QString before = box->text();
        // Gives the paste case something to insert; with an empty clipboard it would pass without
        // proving anything.
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        const struct {
            const char* what;
            std::function<void()> keys;
        } edits[] = {
            { "typing", [box] { QTest::keyClicks(box, QStringLiteral("abc")); } },
            { "Enter", [box] { QTest::keyClick(box, Qt::Key_Return); } },
            { "Delete", [box] { QTest::keyClick(box, Qt::Key_Delete); } },
            { "Backspace at the end",
                [box] {
                    // At the start of the text Backspace has nothing to delete, so the caret is
                    // first sent to the end.
                    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
                    QTest::keyClick(box, Qt::Key_Backspace);
                } },
            { "paste", [box] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); } },
            { "cut of everything",
                [box] {
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
                } },
        };
        // The edits run in order on one box, so caret and selection carry over from one to the
        // next, while the text is compared with the original after each.
        for (const auto& e : edits) {
            e.keys();
            EXPECT_EQ(box->text(), before) << e.what;
        }
        // The keyboard selects and copies.
        box->setSelStart(0);
        // The caret was just put at 0, which also drops the selection left by the cut case, so
        // Shift+End selects from the start of the first line.
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        // Without a real selection the clipboard comparison below could match on two empty texts.
        EXPECT_GT(box->selLength(), 0);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), box->selText());
        help.close();
    });
}
