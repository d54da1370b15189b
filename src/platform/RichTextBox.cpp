#include "platform/RichTextBox.h"

#include "platform/DocumentText.h"
#include "platform/FileSystem.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace platform {

namespace {
    // Every block break is one position in the document and two (CRLF) in the text, so a text
    // position is the document position plus the number of breaks before it.
    int toText(const QTextDocument* doc, int docPos)
    {
        return docPos + doc->findBlock(docPos).blockNumber();
    }

    // A text position inside a CRLF goes to the end of its line.
    int toDoc(const QTextDocument* doc, int textPos)
    {
        if (textPos <= 0)
            return 0;
        int lo = 0;
        int hi = doc->blockCount() - 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (doc->findBlockByNumber(mid).position() + mid <= textPos)
                lo = mid;
            else
                hi = mid - 1;
        }
        const QTextBlock b = doc->findBlockByNumber(lo);
        return b.position() + std::min(textPos - (b.position() + lo), b.length() - 1);
    }

    Qt::Alignment pageAlignment(const QTextBlock& b)
    {
        const QTextBlockFormat f = b.blockFormat();
        const bool rtl = b.textDirection() == Qt::RightToLeft;
        const Qt::Alignment a = f.alignment();
        if (a & Qt::AlignHCenter)
            return Qt::AlignHCenter;
        if (a & Qt::AlignJustify)
            return Qt::AlignJustify;
        const bool right = (a & Qt::AlignRight) ? true : false;
        if (a & Qt::AlignAbsolute)
            return right ? Qt::AlignRight : Qt::AlignLeft;
        return right != rtl ? Qt::AlignRight : Qt::AlignLeft;
    }
}

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    // Right-button presses and releases must reach the control itself (its owner shows a pop-up
    // menu of its own on the release).
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
}

namespace {
    // A change over much of a large text is laid out at once, line by line, before the call
    // returns. With no page to lay it out on, the change itself is cheap; given its page back, the
    // document is laid out again at the control's own pace, as after a new text.
    class LayoutPause {
    public:
        explicit LayoutPause(QTextDocument* doc)
            : doc_(doc)
            , page_(doc->pageSize())
        {
            doc_->setPageSize(QSizeF(0, 0));
        }
        ~LayoutPause() { doc_->setPageSize(page_); }
        LayoutPause(const LayoutPause&) = delete;
        LayoutPause& operator=(const LayoutPause&) = delete;

    private:
        QTextDocument* doc_;
        QSizeF page_;
    };

    // Below this many characters a change is laid out at once without a pause.
    constexpr int LargeChange = 100000;
}

template <typename Fill>
void RichTextBox::replaceAll(Fill fill)
{
    QTextDocument* doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    {
        LayoutPause pause(doc);
        doc->clear();
        QTextCursor c(doc);
        c.beginEditBlock();
        fill(c);
        c.endEditBlock();
        // The caret goes to the start before the layout resumes, so nothing is laid out to follow it.
        setTextCursor(QTextCursor(doc));
    }
    doc->setUndoRedoEnabled(undo);
}

QString RichTextBox::text() const
{
    return documentText(*document());
}

void RichTextBox::setText(const QString& text)
{
    replaceAll([&](QTextCursor& c) { rtf::insertPlainText(c, text); });
}

QString RichTextBox::textRtf() const
{
    return rtf::writeRtf(*document());
}

void RichTextBox::setTextRtf(const QString& rtf)
{
    replaceAll([&](QTextCursor& c) { loadDocument(c, rtf); });
}

int RichTextBox::selStart() const
{
    return toText(document(), textCursor().selectionStart());
}

int RichTextBox::selLength() const
{
    const QTextCursor c = textCursor();
    return toText(document(), c.selectionEnd()) - toText(document(), c.selectionStart());
}

void RichTextBox::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(toDoc(document(), start));
    setTextCursor(c);
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    // A length beyond the text selects to its end; the sum is taken wide so that it cannot wrap.
    const qint64 end = qint64(toText(document(), start)) + std::max(length, 0);
    c.setPosition(toDoc(document(), int(std::min<qint64>(end, INT_MAX))), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::selText() const
{
    return rawText(textCursor().selectedText());
}

void RichTextBox::setSelText(const QString& text)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    rtf::insertPlainText(c, text);
    c.endEditBlock();
    setTextCursor(c);
}

QString RichTextBox::selRtf() const
{
    const QTextCursor c = textCursor();
    return rtf::writeRtf(*document(), c.selectionStart(), c.selectionEnd());
}

void RichTextBox::setSelRtf(const QString& rtf)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    if (rtf::isRtf(rtf))
        rtf::readRtf(rtf, c, rtf::ReadMode::Insert);
    else
        rtf::insertPlainText(c, rtf);
    c.endEditBlock();
    setTextCursor(c);
}

void RichTextBox::setSelAlignment(Qt::Alignment alignment)
{
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    Qt::Alignment a = Qt::AlignLeft | Qt::AlignAbsolute;
    if (h & Qt::AlignHCenter)
        a = Qt::AlignHCenter;
    else if (h & Qt::AlignJustify)
        a = Qt::AlignJustify;
    else if (h & Qt::AlignRight)
        a = Qt::AlignRight | Qt::AlignAbsolute;
    QTextBlockFormat f;
    f.setAlignment(a);
    QTextCursor c = textCursor();
    if (c.selectionEnd() - c.selectionStart() > LargeChange) {
        LayoutPause pause(document());
        c.mergeBlockFormat(f);
    } else {
        c.mergeBlockFormat(f);
    }
}

Qt::Alignment RichTextBox::selAlignment() const
{
    return pageAlignment(document()->findBlock(textCursor().selectionStart()));
}

void RichTextBox::setFileName(const QString& pathText)
{
    const QByteArray bytes = FileSystem().readBytes(pathText);
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    const QString latin = QString::fromLatin1(utf8Mark ? bytes.mid(3) : bytes);
    if (rtf::isRtf(latin)) {
        setTextRtf(latin);
    } else if (bytes.startsWith("\xFF\xFE")) {
        setText(decodeUnicode(bytes));
    } else if (utf8Mark) {
        setText(QString::fromUtf8(bytes.mid(3)));
    } else {
        setText(decodeAnsi(bytes));
    }
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    emit keyDown(&key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    // Enter, with Shift too (a line break inside a paragraph has no place in the control's text),
    // replaces the selection with a paragraph break that keeps the paragraph's properties. The
    // stock editor would instead give an empty paragraph the default properties back without a
    // break, and do so to every paragraph and picture of a selection ending in one.
    const Qt::KeyboardModifiers other = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & other)
        && !isReadOnly()) {
        QTextCursor c = textCursor();
        c.beginEditBlock();
        c.removeSelectedText();
        rtf::insertPlainText(c, u"\n");
        c.endEditBlock();
        setTextCursor(c);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::mousePressEvent(QMouseEvent* event)
{
    QTextEdit::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        event->accept(); // keep the release for this control
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    const QPoint inViewport = event->position().toPoint();
    emit mouseUp(event->button(), event->modifiers(), viewport()->mapTo(this, inViewport));
}

void RichTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    rtf::insertPlainText(c, source->text());
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
}

}
