#include "TestEnv.h"

#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "platform/widgets/RichTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include <climits>

using platform::RichTextBox;

namespace {

QString readTemplate()
{
    // Read as the program reads it: text in the system code page.
    return platform::decodeAnsi(platform::readHostFile(DARVENK_RESOURCES_SOURCE "/img.bin"));
}

// Per paragraph: the alignment on the page ('l', 'r', 'c', 'j') and 'R' or 'L' for its direction.
QString paragraphs(RichTextBox& box)
{
    QString s;
    const int keepStart = box.selStart();
    const int keepLength = box.selLength();
    int pos = 0;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
        box.setSelStart(pos);
        const Qt::Alignment a = box.selAlignment();
        if (!s.isEmpty())
            s += QLatin1Char(' ');
        s += a == Qt::AlignRight ? 'r' : a == Qt::AlignHCenter ? 'c' : a == Qt::AlignJustify ? 'j' : 'l';
        s += b.textDirection() == Qt::RightToLeft ? 'R' : 'L';
        pos += b.length() + 1; // the paragraph's characters and its CRLF
    }
    box.setSelStart(keepStart);
    box.setSelLength(keepLength);
    return s;
}

void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(w, &press);
}

void click(QWidget* viewport, Qt::MouseButton button, QPoint at)
{
    QMouseEvent press(
        QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

}

class RichTextBoxTest : public DarvenkTest { };

TEST_F(RichTextBoxTest, PlainTextSeparatesParagraphsWithCrLf)
{
    RichTextBox box;
    struct Case {
        QString in, out;
        int paragraphs;
    };
    const Case cases[] = {
        { QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb"), 2 },
        { QStringLiteral("a\rb\nc"), QStringLiteral("a\r\nb\r\nc"), 3 },
        { QStringLiteral("a\n\r\nb\r"), QStringLiteral("a\r\n\r\nb\r\n"), 4 },
        { QString(), QString(), 1 },
        { QStringLiteral("x") + QChar(0x2028) + QStringLiteral("y") + QChar(0xFFFC),
            QStringLiteral("x\r\ny "), 2 },
    };
    for (const Case& c : cases) {
        box.setText(QStringLiteral("old"));
        box.setSelStart(2);
        box.setText(c.in);
        EXPECT_EQ(box.text(), c.out);
        EXPECT_EQ(box.document()->blockCount(), c.paragraphs);
        EXPECT_EQ(box.selStart(), 0); // replacing the whole text puts the caret at the start
        EXPECT_EQ(box.selLength(), 0);
    }
}

TEST_F(RichTextBoxTest, SelectionPositionsCountEachBreakAsTwo)
{
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
    struct Case {
        int start, length;
        int readStart, readLength;
        QString text;
    };
    const Case cases[] = {
        { 0, 2, 0, 2, QStringLiteral("ab") },
        { 1, 4, 1, 4, QStringLiteral("b\r\nc") },
        { 2, 2, 2, 2, QStringLiteral("\r\n") },
        { 4, 6, 4, 6, QStringLiteral("cd\r\n\r\n") },
        { 8, 4, 8, 4, QStringLiteral("\r\nef") },
        { 10, 100, 10, 2, QStringLiteral("ef") },
        { 4, INT_MAX, 4, 8, QStringLiteral("cd\r\n\r\nef") }, // a length beyond the text: to its end
        { 12, INT_MAX, 12, 0, QString() },
        { 3, 1, 2, 0, QString() }, // inside a CRLF: the end of the line
        { 0, 12, 0, 12, QStringLiteral("ab\r\ncd\r\n\r\nef") },
        { -3, -1, 0, 0, QString() },
        { 50, 1, 12, 0, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        box.setSelStart(c.start);
        box.setSelLength(c.length);
        EXPECT_EQ(box.selStart(), c.readStart);
        EXPECT_EQ(box.selLength(), c.readLength);
        EXPECT_EQ(box.selText(), c.text);
    }
    // Deleting a selection across breaks.
    box.setSelStart(1);
    box.setSelLength(8);
    box.setSelText(QString());
    EXPECT_EQ(box.text(), QStringLiteral("a\r\nef"));
    EXPECT_EQ(box.selStart(), 1);
    // Text put in at the caret keeps its breaks, and the caret ends after it.
    box.setSelText(QStringLiteral("1\r2\n3"));
    EXPECT_EQ(box.text(), QStringLiteral("a1\r\n2\r\n3\r\nef"));
    EXPECT_EQ(box.selStart(), 8);
}

TEST_F(RichTextBoxTest, SelectedRtfInsertedElsewhereKeepsTextAndParagraphs)
{
    RichTextBox source;
    source.setTextRtf(QString::fromLatin1("{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0\\fcharset178 Tahoma;}}"
                                          "\\pard\\rtlpar\\qr\\f0 \\'c7\\'e1\\'dd {\\b bold}\\par"
                                          "\\pard\\ltrpar\\qc second\\par\\pard\\ltrpar third}"));
    ASSERT_EQ(source.text(), QStringLiteral("الف bold\r\nsecond\r\nthird"));
    EXPECT_EQ(paragraphs(source), QStringLiteral("rR cL lL"));
    source.setSelStart(4);
    source.setSelLength(12); // "bold", the break, "second"
    const QString piece = source.selRtf();

    RichTextBox target;
    target.setText(QStringLiteral("XY"));
    target.setSelStart(1);
    target.setSelRtf(piece);
    EXPECT_EQ(target.text(), QStringLiteral("Xbold\r\nsecondY"));
    EXPECT_EQ(paragraphs(target), QStringLiteral("rR cL"));
    EXPECT_EQ(target.selStart(), 13); // after the inserted piece
    EXPECT_EQ(target.selLength(), 0);
    target.setSelStart(2);
    EXPECT_EQ(target.textCursor().charFormat().fontWeight(), QFont::Bold);

    // A selection replaced by RTF, and RTF that is no RTF at all.
    target.setSelStart(0);
    target.setSelLength(1);
    target.setSelRtf(QStringLiteral("plain\r\ntext "));
    EXPECT_EQ(target.text(), QStringLiteral("plain\r\ntext bold\r\nsecondY"));
    EXPECT_EQ(target.selStart(), 12);
}

// The editor's opening step: every paragraph made right to left by swapping the direction words in
// the whole text's RTF, then right-aligned.
TEST_F(RichTextBoxTest, SwappingDirectionWordsInTheSelectionTurnsEveryParagraph)
{
    RichTextBox box;
    box.setTextRtf(QString::fromLatin1(
        "{\\rtf1\\pard\\ltrpar one\\par\\pard\\qc two\\par\\par\\pard\\rtlpar\\qj four \\\\ltrpar\\par}"));
    EXPECT_EQ(paragraphs(box), QStringLiteral("lL cL cL jR jR"));
    const QString text = box.text();
    ASSERT_EQ(
        text, QStringLiteral("one\r\ntwo\r\n\r\nfour \\ltrpar\r\n")); // a text that names a direction word
    box.setSelStart(0);
    box.setSelLength(box.text().size());
    QString rtf = box.selRtf();
    rtf.replace(QStringLiteral("\\ltrpar"), QStringLiteral("\\rtlpar"));
    box.setSelRtf(rtf);
    EXPECT_EQ(box.text(), text);
    EXPECT_EQ(paragraphs(box), QStringLiteral("rR cR cR jR jR"));
    box.setSelStart(0);
    box.setSelLength(box.text().size());
    box.setSelAlignment(Qt::AlignRight);
    box.setSelLength(0);
    EXPECT_EQ(paragraphs(box), QStringLiteral("rR rR rR rR rR"));
    EXPECT_EQ(box.selStart(), 0);
    // What the control holds now comes back the same through its RTF.
    RichTextBox other;
    other.setTextRtf(box.textRtf());
    EXPECT_EQ(other.text(), text);
    EXPECT_EQ(paragraphs(other), QStringLiteral("rR rR rR rR rR"));
    // Left and centre as the page shows them.
    box.setSelStart(5);
    box.setSelAlignment(Qt::AlignLeft);
    box.setSelStart(10);
    box.setSelAlignment(Qt::AlignHCenter);
    EXPECT_EQ(paragraphs(box), QStringLiteral("rR lR cR rR rR"));
}

// The picture template is an RTF fragment whose plain text is one blank; the inline picture line
// reads as a blank and its marker.
TEST_F(RichTextBoxTest, PictureTemplateReadsAsOneBlank)
{
    const QString tpl = readTemplate();
    ASSERT_TRUE(tpl.startsWith(QStringLiteral("{\\rtf1")));
    RichTextBox box;
    box.setSelRtf(tpl);
    EXPECT_EQ(box.text(), QStringLiteral(" "));
    EXPECT_EQ(box.document()->blockCount(), 1);
    QTextCursor c(box.document());
    c.setPosition(1);
    ASSERT_TRUE(c.charFormat().isImageFormat());
    const QImage img
        = box.document()
              ->resource(QTextDocument::ImageResource, QUrl(c.charFormat().toImageFormat().name()))
              .value<QImage>();
    EXPECT_EQ(img.size(), QSize(16, 16));

    // The insertion as the editor makes it, above the line that holds the caret.
    box.setText(QStringLiteral("A\r\nB"));
    box.setSelStart(1);
    box.setSelText(QStringLiteral("\r\n"));
    box.setSelRtf(tpl);
    box.setSelText(QStringLiteral("{0}"));
    EXPECT_EQ(box.text(), QStringLiteral("A\r\n {0}\r\nB"));
    EXPECT_EQ(box.selStart(), 7);
    box.setSelStart(0);
    box.setSelLength(9);
    EXPECT_EQ(box.selText(), QStringLiteral("A\r\n {0}\r\n"));
    box.setSelStart(3);
    box.setSelLength(1);
    EXPECT_EQ(box.selText(), QStringLiteral(" "));
    // The same text comes back through the control's RTF, as the text page markup reads it.
    RichTextBox conv;
    conv.setTextRtf(box.textRtf());
    EXPECT_EQ(conv.text(), QStringLiteral("A\r\n {0}\r\nB"));
    conv.setText(QString());
    EXPECT_EQ(conv.text(), QString());
}

TEST_F(RichTextBoxTest, LoadsFiles)
{
    RichTextBox box;
    box.setFileName(QStringLiteral("C:\\prog\\Resources\\Help.rtf"));
    EXPECT_TRUE(box.text().startsWith(
        QStringLiteral("راهنماي استفاده از نرم") + QChar(0x200C) + QStringLiteral("افزار")));
    EXPECT_TRUE(box.text().contains(QStringLiteral("پنجره ويرايش پاراگراف")));
    EXPECT_GE(box.document()->blockCount(), 5);
    const QString paras = paragraphs(box);
    EXPECT_EQ(
        paras, QStringList(paras.count(QLatin1Char(' ')) + 1, QStringLiteral("rR")).join(QLatin1Char(' ')));
    EXPECT_EQ(box.selStart(), 0);

    // Not RTF: plain text in the system code page.
    writeBytes(QStringLiteral("C:\\note.txt"), platform::encodeAnsi(QStringLiteral("سلام\r\ndنيا")));
    box.setFileName(QStringLiteral("C:\\note.txt"));
    EXPECT_EQ(box.text(), QStringLiteral("سلام\r\ndنيا"));

    // A missing file fails and leaves the content.
    EXPECT_THROW(box.setFileName(QStringLiteral("C:\\missing.rtf")), platform::PlatformError);
    EXPECT_THROW(box.setFileName(QStringLiteral("Q:\\x.rtf")), platform::PlatformError);
    makeFolder(QStringLiteral("C:\\folder.rtf"));
    EXPECT_THROW(box.setFileName(QStringLiteral("C:\\folder.rtf")), platform::PlatformError);
    EXPECT_EQ(box.text(), QStringLiteral("سلام\r\ndنيا"));
}

TEST_F(RichTextBoxTest, StoredTextThatIsNotRtfShowsAsPlainText)
{
    RichTextBox box;
    box.setTextRtf(QStringLiteral("a heading\r\n{not rtf}"));
    EXPECT_EQ(box.text(), QStringLiteral("a heading\r\n{not rtf}"));
    EXPECT_TRUE(box.textRtf().startsWith(QStringLiteral("{\\rtf1")));
}

TEST_F(RichTextBoxTest, KeyDownComesBeforeTheControlAndCanKeepTheKey)
{
    RichTextBox box;
    std::vector<int> seen;
    bool swallow = false;
    QObject::connect(&box, &RichTextBox::keyDown, [&](int* code, Qt::KeyboardModifiers) {
        seen.push_back(*code);
        if (swallow)
            *code = 0;
    });
    key(&box, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    key(&box, Qt::Key_F5);
    key(&box, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(box.text(), QStringLiteral("ab")); // the function key reached the control, and nothing broke
    swallow = true;
    key(&box, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_EQ(box.text(), QStringLiteral("ab"));
    EXPECT_EQ(seen, (std::vector<int> { Qt::Key_A, Qt::Key_F5, Qt::Key_B, Qt::Key_C }));
    // A line break typed with Shift is a paragraph break like any other.
    swallow = false;
    key(&box, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    key(&box, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    EXPECT_EQ(box.text(), QStringLiteral("ab\r\nd"));
}

// Enter breaks the paragraph every time, also in an empty one, and the new paragraph keeps the
// direction and alignment; over a selection it replaces the selection.
TEST_F(RichTextBoxTest, EnterAlwaysBreaksTheParagraphAndKeepsItsProperties)
{
    RichTextBox box;
    box.setTextRtf(QStringLiteral("{\\rtf1\\pard\\rtlpar\\qr abc}"));
    box.setSelStart(3);
    key(&box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    key(&box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    key(&box, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, QStringLiteral("\r"));
    EXPECT_EQ(box.text(), QStringLiteral("abc\r\n\r\n\r\n"));
    EXPECT_EQ(paragraphs(box), QStringLiteral("rR rR rR rR"));
    EXPECT_EQ(box.selStart(), 9);

    // A selection that ends in an empty paragraph, a picture in it.
    box.setText(QString());
    box.setSelRtf(readTemplate());
    key(&box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    key(&box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    ASSERT_EQ(box.text(), QStringLiteral(" \r\n\r\n"));
    box.setSelStart(0);
    box.setSelLength(5);
    key(&box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(box.text(), QStringLiteral("\r\n"));
    EXPECT_EQ(box.selStart(), 2);
    box.document()->undo();
    EXPECT_EQ(box.text(), QStringLiteral(" \r\n\r\n"));
    RichTextBox back;
    back.setTextRtf(box.textRtf());
    EXPECT_EQ(back.text(), QStringLiteral(" \r\n\r\n")); // the picture is still one
}

// Tab and Shift+Tab leave the text for the next and the previous control; no tab key types a tab,
// also where it moves nothing.
TEST_F(RichTextBoxTest, TabKeysMoveTheFocusAndTypeNothing)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* box = new RichTextBox(&window);
    auto* after = new QPushButton(QStringLiteral("after"), &window);
    after->setFocusPolicy(Qt::StrongFocus);
    window.show();
    box->setText(QStringLiteral("ab"));
    box->setSelStart(1);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QWidget* focused;
    } cases[] = {
        { Qt::Key_Tab, Qt::NoModifier, after },
        { Qt::Key_Backtab, Qt::ShiftModifier, before },
        { Qt::Key_Tab, Qt::ShiftModifier, before },
        { Qt::Key_Tab, Qt::ControlModifier, box },
        { Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, box },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifiers.toInt());
        box->setFocus();
        ASSERT_EQ(window.focusWidget(), box);
        key(box, c.key, c.modifiers, QStringLiteral("\t"));
        EXPECT_EQ(window.focusWidget(), c.focused);
        EXPECT_EQ(box->text(), QStringLiteral("ab"));
    }
    // Alone in its window: the focus has nowhere to go, and the text stays as it is.
    RichTextBox alone;
    alone.show();
    alone.setFocus();
    key(&alone, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    key(&alone, Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\t"));
    EXPECT_TRUE(alone.text().isEmpty());
}

TEST_F(RichTextBoxTest, MouseUpForEveryButtonAndNoMenuOfItsOwn)
{
    RichTextBox box;
    box.resize(300, 200);
    box.setText(QStringLiteral("some text"));
    box.setSelStart(2);
    box.setSelLength(3);
    std::vector<std::pair<Qt::MouseButton, QPoint>> ups;
    QObject::connect(&box, &RichTextBox::mouseUp,
        [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) { ups.emplace_back(b, p); });
    EXPECT_EQ(box.contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(box.viewport()->contextMenuPolicy(), Qt::PreventContextMenu);
    click(box.viewport(), Qt::RightButton, QPoint(40, 10));
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].first, Qt::RightButton);
    EXPECT_EQ(ups[0].second, box.viewport()->mapTo(&box, QPoint(40, 10)));
    EXPECT_EQ(box.selStart(), 2); // a right click leaves the selection
    EXPECT_EQ(box.selLength(), 3);
    click(box.viewport(), Qt::LeftButton, QPoint(5, 5));
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[1].first, Qt::LeftButton);
}

TEST_F(RichTextBoxTest, PastingBringsPlainTextWithItsBreaks)
{
    RichTextBox box;
    box.setText(QStringLiteral("[]"));
    box.setSelStart(1);
    QApplication::clipboard()->setText(QStringLiteral("x\r\ny"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("[x\r\ny]"));
}
