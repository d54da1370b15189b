// Interim control: plain text only, until the RTF reader and writer land.
#include "platform/RichTextBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace platform {

namespace {
    // Document position -> position in the CRLF text.
    int toText(const QTextDocument* doc, int docPos)
    {
        return docPos + doc->findBlock(docPos).blockNumber();
    }
    int toDoc(const QTextDocument* doc, int textPos)
    {
        int acc = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            const int len = b.length() - 1;
            if (textPos <= acc + len)
                return b.position() + (textPos - acc);
            acc += len + 2;
            if (textPos < acc)
                return b.position() + len;
        }
        return doc->characterCount() - 1;
    }
}

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
}

QString RichTextBox::text() const
{
    QString t = document()->toPlainText();
    t.replace(QChar(0xFFFC), QChar(' '));
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return t;
}

void RichTextBox::setText(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    setPlainText(t);
    moveCursor(QTextCursor::Start);
}

QString RichTextBox::textRtf() const
{
    return text();
}

void RichTextBox::setTextRtf(const QString& rtf)
{
    setText(rtf);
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
    const int start = selStart();
    c.setPosition(toDoc(document(), start));
    c.setPosition(toDoc(document(), start + length), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::selText() const
{
    QString t = textCursor().selection().toPlainText();
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return t;
}

void RichTextBox::setSelText(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    QTextCursor c = textCursor();
    c.insertText(t);
    setTextCursor(c);
}

QString RichTextBox::selRtf() const
{
    return selText();
}

void RichTextBox::setSelRtf(const QString& rtf)
{
    setSelText(rtf);
}

void RichTextBox::setSelAlignment(Qt::Alignment alignment)
{
    setAlignment(alignment);
}

void RichTextBox::setFileName(const QString&)
{
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    emit keyDown(&key, event->modifiers());
    if (key == 0)
        return;
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

}
