#include "TestEnv.h"

#include "platform/VisibleLayout.h"
#include "platform/widgets/RichTextBox.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using platform::RichTextBox;

namespace {

// Paragraphs of Persian prose, one line to several lines long, with empty lines between groups, a
// Latin paragraph now and then and paragraphs of narrow and of wide letters, whose heights an
// estimate from the average letter gets wrong.
QString prose(int paragraphs)
{
    const QString words[] = { QStringLiteral("كتاب"), QStringLiteral("مجموعه"), QStringLiteral("متن"),
        QStringLiteral("پاراگراف"), QStringLiteral("عنوان"), QStringLiteral("خواندن"),
        QStringLiteral("مي\u200Cنويسد"), QStringLiteral("دانش."), QStringLiteral("سطر،") };
    QString t;
    for (int p = 0; p < paragraphs; ++p) {
        if (p % 37 == 5) {
            t += QStringLiteral("A Latin paragraph, left to right.\r\n");
            continue;
        }
        if (p % 53 == 7) {
            t += QString(400, QChar('i')) + QStringLiteral("\r\n");
            continue;
        }
        if (p % 53 == 8) {
            t += QString(90, QChar('W')) + QStringLiteral(" ") + QString(90, QChar('W'))
                + QStringLiteral("\r\n");
            continue;
        }
        const int n = 4 + (p * 7) % 23 + (p % 11 == 0 ? 60 : 0);
        for (int w = 0; w < n; ++w)
            t += words[(p + w * 3) % 9] + (w + 1 < n ? QStringLiteral(" ") : QString());
        t += QStringLiteral("\r\n");
        if (p % 6 == 5)
            t += QStringLiteral("\r\n");
    }
    return t;
}

void shown(RichTextBox& box, int width = 820, int height = 393)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(9.75);
    box.setFont(f);
    box.resize(width, height);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
}

QImage picture(RichTextBox& box)
{
    QApplication::processEvents();
    return box.viewport()->grab().toImage();
}

// The paragraph shown at a point of the viewport.
int paragraphAt(RichTextBox& box, QPoint at)
{
    return box.cursorForPosition(at).block().blockNumber();
}

}

class VisibleLayoutTest : public DarvenkTest { };

// The working text shows every step as the full layout shows it: the same pixels at the top, with a
// selection, after Ctrl+End, after paging back up and after an edit (only the scroll bar's place
// differs while the heights of paragraphs never shown are estimates).
TEST_F(VisibleLayoutTest, DrawsWhatTheFullLayoutDraws)
{
    const QString text = prose(2500);
    RichTextBox full, visible;
    visible.useVisibleLayout();
    shown(full);
    shown(visible);
    full.setText(text);
    full.setAlignmentOfAll(Qt::AlignRight);
    full.setSelStart(0);
    visible.setText(text, Qt::AlignRight);
    visible.setSelStart(0);

    const std::function<void(RichTextBox&)> steps[] = {
        [](RichTextBox&) {},
        [](RichTextBox& b) {
            b.setSelStart(30000);
            b.setSelLength(700);
        },
        [](RichTextBox& b) { QTest::keyClick(&b, Qt::Key_End, Qt::ControlModifier); },
        [](RichTextBox& b) {
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(&b, Qt::Key_PageUp);
        },
        [](RichTextBox& b) {
            b.setSelStart(2000);
            b.setSelLength(100);
            b.setSelText(QStringLiteral("نو\r\nسطر"));
        },
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        s(full);
        s(visible);
        EXPECT_EQ(picture(visible), picture(full));
        EXPECT_EQ(visible.selStart(), full.selStart());
    }
    EXPECT_EQ(visible.text(), full.text());
}

// A jump to the end lays out what it shows, not the text before it, and paragraphs shown once and
// left far behind let go of their lines.
TEST_F(VisibleLayoutTest, LaysOutOnlyWhatIsShown)
{
    RichTextBox box;
    box.useVisibleLayout();
    shown(box);
    box.setText(prose(20000), Qt::AlignRight);
    const platform::VisibleLayout* layout = box.visibleLayout();
    ASSERT_NE(layout, nullptr);
    picture(box);
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    picture(box);
    const int blocks = box.document()->blockCount();
    EXPECT_EQ(box.textCursor().position(), box.document()->characterCount() - 1);
    EXPECT_LT(layout->measuredCount(), 300) << "of " << blocks;
    // The estimated heights put the end where it is: the caret is shown.
    EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect().center()));

    for (int i = 0; i < 150; ++i)
        QTest::keyClick(&box, Qt::Key_PageUp);
    picture(box);
    EXPECT_LE(layout->laidOutCount(), 1500);
    EXPECT_LT(layout->measuredCount(), blocks / 2);
}

// Scrolling up into paragraphs not laid out yet (whose estimated heights are wrong) keeps what was
// shown where it was: the paragraph at a point moves down by exactly the scrolled distance.
TEST_F(VisibleLayoutTest, ScrollingKeepsWhatIsShownInPlace)
{
    RichTextBox box;
    box.useVisibleLayout();
    shown(box);
    box.setText(prose(3000), Qt::AlignRight);
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    picture(box);
    QScrollBar* bar = box.verticalScrollBar();
    const QPoint low(400, 300);
    for (int step = 0; step < 200; ++step) {
        const int before = paragraphAt(box, low - QPoint(0, 40));
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        picture(box);
        ASSERT_EQ(paragraphAt(box, low - QPoint(0, 40) + QPoint(0, bar->singleStep())), before) << step;
    }
    // A jump into the middle through the scroll bar shows the text there, laid out.
    bar->setValue(bar->maximum() / 2);
    const QImage middle = picture(box);
    EXPECT_NE(middle, QImage());
    const int shownParagraph = paragraphAt(box, QPoint(400, 10));
    EXPECT_GT(shownParagraph, 0);
    EXPECT_LT(shownParagraph, box.document()->blockCount() - 1);
}

// Aligning every paragraph again after a text came in aligned skips the look at each paragraph only
// while nothing changed: a paragraph put in since then with its own alignment is aligned too.
TEST_F(VisibleLayoutTest, AligningAllReachesParagraphsPutInSince)
{
    RichTextBox box;
    box.useVisibleLayout();
    box.setText(QStringLiteral("a\r\nb\r\nc"), Qt::AlignRight);
    box.setSelStart(3);
    box.setSelRtf(QStringLiteral("{\\rtf1\\pard\\qc centred\\par}"));
    box.setAlignmentOfAll(Qt::AlignRight);
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        EXPECT_EQ(b.blockFormat().alignment(), Qt::AlignRight | Qt::AlignAbsolute) << b.blockNumber();
    EXPECT_EQ(box.text(), QStringLiteral("a\r\ncentred\r\nb\r\nc"));
}

// An edit leaves no lines of the paragraphs it changed as they were before it: the caret's moves take
// a paragraph's lines as they find them, and lines of the old text cover characters it no longer has.
TEST_F(VisibleLayoutTest, EditsLeaveNoLinesOfTheTextBefore)
{
    RichTextBox box;
    box.useVisibleLayout();
    shown(box);
    box.setText(QStringLiteral("abc def ghi\r\njkl mno\r\npqr"), Qt::AlignJustify);
    picture(box);
    const auto linesFitTheText = [&box] {
        for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
            const QTextLayout* tl = b.layout();
            int covered = 0;
            for (int k = 0; k < tl->lineCount(); ++k)
                covered += tl->lineAt(k).textLength();
            if (tl->lineCount() > 0 && covered != b.length() - 1)
                return false;
        }
        return true;
    };
    QTextCursor c(box.document());
    c.setPosition(12); // the second paragraph's start: deleting back joins it to the first
    c.deletePreviousChar();
    EXPECT_TRUE(linesFitTheText());
    c.setPosition(3);
    c.setPosition(11, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    EXPECT_TRUE(linesFitTheText());
    c.insertText(QStringLiteral("x\ny"));
    EXPECT_TRUE(linesFitTheText());
    picture(box);
    EXPECT_EQ(box.text(), QStringLiteral("abcx\r\nyjkl mno\r\npqr"));
}
