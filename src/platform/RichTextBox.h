#pragma once

#include <QPoint>
#include <QTextEdit>

namespace platform {

// The rich text control. Plain text separates paragraphs with CRLF and every position counts such
// a break as two characters; an embedded picture reads as one blank. Positions are 0-based.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString text() const;
    // CR, LF or CRLF each make one paragraph break; the caret goes to the start.
    void setText(const QString& text);
    QString textRtf() const;
    // Replaces the whole content; the caret goes to the start. Malformed RTF loads what it can.
    void setTextRtf(const QString& rtf);

    int selStart() const;
    int selLength() const;
    void setSelStart(int start); // collapses the selection at start
    void setSelLength(int length); // extends from selStart
    QString selText() const;
    // Replaces the selection with plain text; the caret ends after it.
    void setSelText(const QString& text);
    QString selRtf() const;
    // Replaces the selection with the RTF's content; the caret ends after it.
    void setSelRtf(const QString& rtf);
    // Alignment of the paragraphs the selection touches (Qt::AlignLeft, AlignRight, AlignHCenter).
    void setSelAlignment(Qt::Alignment alignment);
    // Loads an RTF file (a path text), replacing the content; throws PlatformError when it cannot.
    void setFileName(const QString& pathText);

signals:
    // Before the control handles a key; setting *keyCode to 0 keeps the key from the control.
    void keyDown(int* keyCode, Qt::KeyboardModifiers shift);
    // A mouse button released over the control, with the position in the control.
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}
