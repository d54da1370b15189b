#include "Form3Fixture.h"

#include "core/Marks.h"
#include "core/TextRoutines.h"
#include "platform/FileSystem.h"
#include "platform/widgets/RichTextBox.h"
#include "support/TextSteps.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using core::CRLF;

using support::trimmedBlanks;

namespace {
// An input text of many paragraphs: Persian sentences with the marks the normalisation touches, now
// and then a Latin paragraph, empty lines between groups.
QString inputText(int paragraphs)
{
    const QString words[] = { QStringLiteral("كتاب"), QStringLiteral("موسى"), QStringLiteral("متن."),
        QStringLiteral("پاراگراف"), QStringLiteral("عنوان:"), QStringLiteral("خواندن!"),
        QStringLiteral("دانش") };
    QString t;
    for (int p = 0; p < paragraphs; ++p) {
        if (p % 29 == 3) {
            t += QStringLiteral("Latin words here. ") + CRLF;
            continue;
        }
        for (int w = 0; w < 5 + p % 13; ++w)
            t += words[(p + w) % 7] + QChar(' ');
        t += CRLF;
        if (p % 5 == 4)
            t += CRLF;
    }
    return t;
}

// The working text as it was filled before it laid out only what it shows: the text set, then every
// paragraph right-aligned by one format change over the whole document.
void fillAsBefore(platform::RichTextBox& box, const QString& text, const QFont& font)
{
    box.setFont(font);
    box.setText(text);
    QTextCursor all(box.document());
    all.select(QTextCursor::Document);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    all.mergeBlockFormat(right);
    box.setSelStart(0);
}

// The control Tab (or Shift+Tab) reaches from w: the next (previous) one in the window's tab order
// that is shown, enabled and takes the focus by tab.
const QWidget* tabStop(const QWidget* w, bool next)
{
    do
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    while (!((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()));
    return w;
}
}

class WorkingTextTest : public Form3Test {
protected:
    // The Format data window shown with the text opened by a click on its name.
    Form3& opened(const QString& text)
    {
        writeBytes(QStringLiteral("C:\\in\\book.txt"), platform::encodeAnsi(text));
        Form3& f = openFormat(QStringLiteral("C:\\in"));
        f.show();
        settle();
        clickRow(f.books, 0);
        settle();
        return f;
    }
};

// Each paragraph of a selection keeps its direction and right alignment in the selection's RTF, as
// the working text gave them before: the same RTF, and the entry the related-text command makes of it.
TEST_F(WorkingTextTest, SelectedRtfCarriesEachParagraphsDirectionAndAlignment)
{
    const QString text = QStringLiteral("يك دو سه.") + CRLF + QStringLiteral("Latin line") + CRLF
        + QStringLiteral("چهار پنج") + CRLF + QStringLiteral("شش");
    Form3& f = opened(text);
    platform::RichTextBox before;
    fillAsBefore(before, core::text::rep(text), f.matn->font());
    ASSERT_EQ(f.matn->text(), before.text());

    const int start = 4;
    const int length = int(f.matn->text().indexOf(QStringLiteral("پنج"))) + 3 - start;
    for (platform::RichTextBox* box : { f.matn, &before }) {
        box->setSelStart(start);
        box->setSelLength(length);
    }
    const QString rtf = f.matn->selRtf();
    EXPECT_EQ(rtf.toStdString(), before.selRtf().toStdString());
    EXPECT_EQ(rtf.count(QStringLiteral("\\pard\\rtlpar\\qr")), 2) << rtf.toStdString();
    EXPECT_EQ(rtf.count(QStringLiteral("\\pard\\ltrpar\\qr")), 1) << rtf.toStdString();
    EXPECT_EQ(rtf.count(QStringLiteral("\\pard")), 3);

    f.Com[3]->click();
    EXPECT_EQ(f.model.entryAt(0).text, trimmedBlanks(rtf));
}

// Related-text commands at the start, in the middle and near the end of a large opened text make the
// entries and leave the text that the working text filled as before gives, the caret at the start.
TEST_F(WorkingTextTest, CommandsOnALargeTextGiveTheEntriesOfBefore)
{
    const QString text = inputText(6000);
    Form3& f = opened(text);
    platform::RichTextBox before;
    fillAsBefore(before, core::text::rep(text), f.matn->font());
    ASSERT_EQ(f.matn->text(), before.text());
    const int length = int(before.text().size());

    const struct {
        int start, length;
    } pieces[] = { { 0, 900 }, { length / 2, 1500 }, { length - 2000, 1200 }, { 0, 3 } };
    int entry = 0;
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.start);
        before.setSelStart(p.start);
        before.setSelLength(p.length);
        const QString rtf = trimmedBlanks(before.selRtf());
        const QString line = f.BeBor(before.selText(), 70);
        before.setSelText(QString());

        f.matn->setSelStart(p.start);
        f.matn->setSelLength(p.length);
        f.Com[3]->click();
        settle();
        EXPECT_EQ(f.model.entryAt(entry).text, rtf);
        EXPECT_TRUE(f.bindex->item(entry)->text().endsWith(line));
        EXPECT_EQ(f.matn->selStart(), 0);
        EXPECT_EQ(f.matn->selLength(), 0);
        ++entry;
    }
    EXPECT_EQ(f.matn->text(), before.text());
    for (QTextBlock b = f.matn->document()->begin(); b.isValid(); b = b.next())
        ASSERT_TRUE(b.blockFormat().alignment() & Qt::AlignRight) << b.blockNumber();
}

// After edits across paragraph breaks anywhere in a large text, positions still count each break as
// two characters: the text, and every selection read back, match the same edits made on the plain text.
TEST_F(WorkingTextTest, PositionsCountEachBreakAsTwoAfterEdits)
{
    Form3& f = opened(inputText(4000));
    QString model = f.matn->text();
    const int n = int(model.size());
    const struct {
        int start, length;
        QString with, shown; // what is put in, and how the text reads it back
    } edits[] = {
        { 3, 400, QString(), QString() },
        { n / 2, 0, QStringLiteral("نو") + CRLF + CRLF + QStringLiteral("x"),
            QStringLiteral("نو") + CRLF + CRLF + QStringLiteral("x") },
        { n / 3, 777, QStringLiteral("a\rb\nc"),
            QStringLiteral("a") + CRLF + QStringLiteral("b") + CRLF + QStringLiteral("c") },
        { n - 3000, 2500, QString(), QString() },
    };
    for (const auto& e : edits) {
        f.matn->setSelStart(e.start);
        f.matn->setSelLength(e.length);
        ASSERT_EQ(f.matn->selText(), model.mid(e.start, e.length)) << e.start;
        f.matn->setSelText(e.with);
        settle();
        model.replace(e.start, e.length, e.shown);
        ASSERT_EQ(f.matn->selStart(), e.start + e.shown.size());
    }
    EXPECT_EQ(f.matn->text(), model);
    for (int start : { 0, 1, 2, int(model.size()) / 4, int(model.size()) / 2 + 1, int(model.size()) - 60 }) {
        const int at = int(model.indexOf(QChar('\r'), start + 10)); // a selection across a break
        f.matn->setSelStart(at - 7);
        f.matn->setSelLength(20);
        EXPECT_EQ(f.matn->selStart(), at - 7);
        EXPECT_EQ(f.matn->selText(), model.mid(at - 7, 20)) << at;
    }
}

// The keyboard leaves the working text along the window's tab order, both ways, typing no tab.
TEST_F(WorkingTextTest, TabLeavesTheTextAlongTheTabOrder)
{
    Form3& f = opened(QStringLiteral("first") + CRLF + QStringLiteral("second") + CRLF);
    const QString text = f.matn->text();
    for (const bool forward : { true, false }) {
        SCOPED_TRACE(forward);
        f.matn->setFocus();
        f.matn->setSelStart(3);
        const QWidget* expected = tabStop(f.matn, forward);
        ASSERT_NE(expected, f.matn);
        if (forward)
            QTest::keyClick(f.matn, Qt::Key_Tab);
        else
            QTest::keyClick(f.matn, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(f.focusWidget(), expected) << f.focusWidget()->metaObject()->className();
        EXPECT_EQ(f.matn->text(), text);
    }
}
