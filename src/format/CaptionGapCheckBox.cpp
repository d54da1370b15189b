/*
 * Draws a check box caption so that the words after its first run of two or more blanks clear a
 * sibling control standing over that run. Each paint measures the caption and the control afresh
 * and leaves the drawing to the style unless the control covers those later words. In that case
 * the box, the two caption pieces and the focus frame are drawn one by one.
 */
#include "format/CaptionGapCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

CaptionGapCheckBox::CaptionGapCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
}

void CaptionGapCheckBox::setControlInGap(QWidget* control)
{
    // Not owned: the pointer turns null when the control is destroyed, and painting then falls
    // back to the plain caption.
    inGap_ = control;
    update();
}

void CaptionGapCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    const qsizetype runStart = caption.indexOf(QStringLiteral("  "));
    if (!inGap_ || inGap_->parentWidget() != parentWidget() || runStart < 0) {
        p.drawControl(QStyle::CE_CheckBox, opt);
        return;
    }
    qsizetype runEnd = runStart;
    while (runEnd < caption.size() && caption[runEnd] == QChar(' '))
        ++runEnd;
    const QString before = caption.left(runStart);
    const QString after = caption.mid(runEnd);

    // Everything in the reading direction: distances from where the caption starts.
    const bool rtl = opt.direction == Qt::RightToLeft;
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
    // A sibling's geometry is in the parent's coordinates, hence the shared parent required above;
    // this moves it into the check box's own.
    const QRect other = inGap_->geometry().translated(-pos());
    const int start = rtl ? contents.right() + 1 : contents.left();
    auto distance = [&](int x) { return rtl ? start - x : x - start; };
    const QFontMetrics fm(opt.fontMetrics);
    const int beforeEnds = fm.horizontalAdvance(before);
    const int afterStarts = fm.horizontalAdvance(caption.left(runEnd));
    const int captionEnds = fm.horizontalAdvance(caption);
    const int otherNear = std::min(distance(other.left()), distance(other.right() + 1));
    const int otherFar = std::max(distance(other.left()), distance(other.right() + 1));
    // With the control at distances 200 to 228 and a blank 3 wide, the later words go to 231; had
    // they started at 215, widened below is 16.
    const int wanted = otherFar + fm.horizontalAdvance(QChar(' '));
    // Mend only where the control covers the words after the run; where it covers the words
    // before it, widening the run cannot help.
    const bool coversAfter = other.intersects(rect()) && wanted > afterStarts && otherNear < captionEnds;
    if (!coversAfter || beforeEnds > otherNear || after.isEmpty()) {
        p.drawControl(QStyle::CE_CheckBox, opt);
        return;
    }

    const int widened = wanted - afterStarts;
    QStyleOptionButton box = opt;
    box.text.clear();
    // The style would frame the empty caption; the frame is drawn last instead.
    box.state &= ~QStyle::State_HasFocus;
    p.drawControl(QStyle::CE_CheckBox, box);
    const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    const bool enabled = opt.state & QStyle::State_Enabled;
    auto piece = [&](int from, const QString& text) {
        QRect r = contents;
        if (rtl)
            r.setRight(start - from - 1);
        else
            r.setLeft(start + from);
        style()->drawItemText(&p, r, int(align | Qt::TextShowMnemonic), opt.palette, enabled, text,
            QPalette::WindowText);
    };
    piece(0, before);
    piece(wanted, after);
    // The focus frame goes round the caption as drawn.
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        // Measured from opt, which still has its caption, then stretched by the added width on the
        // side where the caption ends.
        focus.rect = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &opt, this);
        if (rtl)
            focus.rect.setLeft(focus.rect.left() - widened);
        else
            focus.rect.setRight(focus.rect.right() + widened);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
