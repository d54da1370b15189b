#pragma once

#include <QPoint>
#include <QTextBlock>
#include <QTextEdit>

namespace platform {

class VisibleLayout;

// The rich text control. Plain text separates paragraphs with CRLF and every position counts such
// a break as two characters; an embedded picture reads as one blank. Positions are 0-based.
// A paragraph is a block: its alignment is the QTextBlockFormat alignment (left and right with
// Qt::AlignAbsolute) and its direction the block's layoutDirection. Tab and Shift+Tab move the
// focus; no key types a tab.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString text() const;
    // CR, LF or CRLF each make one paragraph break; the caret goes to the start.
    void setText(const QString& text);
    // The same, every paragraph of the new text aligned so on the page (as setSelAlignment).
    void setText(const QString& text, Qt::Alignment alignment);
    QString textRtf() const;
    // Replaces the whole content; the caret goes to the start. Malformed RTF loads what it can; a
    // text that does not start with "{\rtf" loads as plain text.
    void setTextRtf(const QString& rtf);

    int selStart() const;
    int selLength() const;
    void setSelStart(int start); // collapses the selection at start
    void setSelLength(int length); // extends from selStart
    QString selText() const;
    // Replaces the selection with plain text; the caret ends after it.
    void setSelText(const QString& text);
    QString selRtf() const;
    // Replaces the selection with the RTF's content; the caret ends after it. A paragraph of the
    // RTF that names its properties (\pard, \qX, \rtlpar, \ltrpar) gives them to the paragraph it
    // lands in; the RTF's last paragraph does so only when it names them after its last \par.
    // A text that does not start with "{\rtf" is inserted as plain text.
    void setSelRtf(const QString& rtf);
    // Alignment of the paragraphs the selection touches (Qt::AlignLeft, AlignRight, AlignHCenter,
    // AlignJustify); left and right are meant on the page, whatever the paragraph's direction.
    void setSelAlignment(Qt::Alignment alignment);
    // Alignment on the page of every paragraph, the caret and the view left where they are. Only the
    // paragraphs that lack the alignment change.
    void setAlignmentOfAll(Qt::Alignment alignment);
    // Alignment on the page of the paragraph at selStart (AlignLeft, AlignRight, AlignHCenter or
    // AlignJustify).
    Qt::Alignment selAlignment() const;
    // Loads a file (a path text), replacing the content; the caret goes to the start. An RTF file is
    // read as RTF, any other as plain text (UTF-16 or UTF-8 with a byte order mark, otherwise
    // Windows-1256). Throws PlatformError when the file is missing or cannot be read.
    void setFileName(const QString& pathText);

    // For a working text as long as a whole book: lays out only the paragraphs that are shown, every
    // other one at an estimated height until it is, so that opening, jumping and editing cost what
    // they show and touch. Every paragraph keeps its own alignment and direction.
    void useVisibleLayout();
    // The layout of the shown paragraphs, when the control uses it.
    VisibleLayout* visibleLayout() const { return visible_; }

signals:
    // Before the control handles a key; setting *keyCode to 0 keeps the key from the control.
    void keyDown(int* keyCode, Qt::KeyboardModifiers shift);
    // A mouse button released over the control (any button, the right one included), with the
    // position in the control's own coordinates.
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <typename Fill>
    void replaceAll(Fill fill);
    // Moves the scroll bar by dy without moving what is shown: the paragraphs above it changed height.
    void keepShownText(qreal dy);
    void alignParagraphs(const QTextBlock& first, const QTextBlock& last, Qt::Alignment alignment);

    VisibleLayout* visible_ = nullptr;
    bool keepingShownText_ = false;
    // The block alignment every paragraph is known to have since the document last changed (none when
    // not known), so that aligning them all again costs no look at each.
    Qt::Alignment allAligned_ = {};
};

}
