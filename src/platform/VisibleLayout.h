#pragma once

#include "platform/BlockHeights.h"

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QFont>
#include <QTextOption>

#include <vector>

class QTextBlock;
class QTextLayout;

namespace platform {

// A layout for a document of plain paragraphs (no tables, lists or floating frames) that lays out only
// the paragraphs that are shown or asked about, so that its cost does not grow with the text: every
// other paragraph has a height estimated from its length, replaced by the measured one once it is laid
// out. A paragraph's place is the sum of the heights before it (BlockHeights), so a change lays out
// nothing but what it touches. Each paragraph keeps its own alignment, reading direction, indent and
// margins. Laid-out paragraphs far from the view let go of their lines and keep their heights.
class VisibleLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
    Q_PROPERTY(int cursorWidth READ cursorWidth WRITE setCursorWidth)
public:
    explicit VisibleLayout(QTextDocument* doc);
    ~VisibleLayout() override;

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    // Lays the paragraph out, after a view's height of the paragraphs above it, so that the place it
    // gives is the one a view scrolled to it shows.
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    int cursorWidth() const { return cursorWidth_; }
    void setCursorWidth(int width) { cursorWidth_ = width; }

    // The part of the document the control shows: its top and height in document coordinates. When
    // paragraphs wholly above the top change their height, the top moves with them (viewShifted), so
    // that what is shown stays in place.
    void setView(qreal top, qreal height);
    // Lays out the paragraphs in the view and a view's height above and below it.
    void prepareView();
    // The paragraphs that hold their lines now.
    int laidOutCount() const { return int(lined_.size()); }
    // The paragraphs whose heights are measured rather than estimated.
    int measuredCount() const;

signals:
    // What the view shows moved down by dy (up when negative): paragraphs above it changed height.
    void viewShifted(qreal dy);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // What the lines of a paragraph depend on beyond its own text and format.
    struct Key {
        qreal width = 0;
        QFont font;
        qreal margin = 0;
        qreal indentWidth = 0;
        QTextOption option;
        bool operator==(const Key& o) const;
    };
    Key currentKey() const;
    qreal pageWidth() const;
    qreal margin() const;

    double estimate(const QTextBlock& block) const;
    void learnFrom(QTextBlock block) const;
    // Lets go of the paragraph's lines and gives its estimated height; moves to the next paragraph.
    double forget(QTextBlock& block) const;
    void estimateAll();
    // Lays the paragraph out unless it holds its lines at its measured height.
    void ensureLaidOut(const QTextBlock& block, int index) const;
    void layOut(const QTextBlock& block, int index) const;
    // A view's height of paragraphs above the paragraph, laid out from it upwards.
    void layOutAbove(const QTextBlock& block, int index) const;
    void place(const QTextBlock& block, double top) const;
    void drawBlock(
        QPainter* painter, const PaintContext& context, const QTextBlock& block, const QRectF& clip) const;
    void letGoOfFarLines() const;
    // Tells of a moved view and of a changed size once no painting is under way.
    void report() const;

    mutable BlockHeights heights_;
    mutable std::vector<int> lined_; // the numbers of the paragraphs laid out here that may hold lines
    Key key_;
    mutable qreal viewTop_ = 0;
    qreal viewHeight_ = 0;
    mutable qreal pendingShift_ = 0;
    mutable bool drawing_ = false;
    // What laid-out paragraphs taught of this text: pixels per character and per line.
    mutable double measuredChars_ = 0, measuredWidth_ = 0, measuredLines_ = 0, measuredLineHeight_ = 0;
    mutable QBasicTimer sizeTimer_;
    mutable QSizeF reportedSize_;
    int cursorWidth_ = 1;
    QObject* imageHandler_ = nullptr;
};

}
