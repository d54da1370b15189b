/*
 * Lays out a text document piece by piece: paragraphs near the view or asked about get real lines,
 * the others an estimated height. heights_ holds one height per paragraph and whether it was
 * measured, and tops and the document's size come from it. Edits put estimates in; viewing,
 * drawing, hit tests and rectangle queries replace them with measured heights through
 * ensureLaidOut, and report then announces a changed size or a shifted view. Queries lay out on
 * demand, so const methods change this shared state too.
 */
#include "platform/VisibleLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTimerEvent>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {
    // Paragraphs that may hold their lines at once; past it, the ones farthest from the view let go.
    constexpr size_t MostLaidOut = 1500;
    // Well below the limit, so that after a trim some 900 more paragraphs can get lines before the
    // next one is due.
    constexpr size_t KeptLaidOut = 600;

    // Left and right as the page shows them, from the paragraph's alignment and reading direction.
    Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment)
    {
        if (!(alignment & Qt::AlignHorizontal_Mask))
            alignment |= Qt::AlignLeft;
        // Without AlignAbsolute, left means the side where reading starts: in a right-to-left
        // paragraph AlignLeft becomes AlignRight. The flag added afterwards keeps the text engine
        // from swapping the sides a second time. Centred and justified text passes unchanged.
        if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
            if (direction == Qt::RightToLeft)
                alignment ^= (Qt::AlignLeft | Qt::AlignRight);
            alignment |= Qt::AlignAbsolute;
        }
        return alignment;
    }

    // Pictures in the text, drawn from the document's resources at their own or their given size.
    class PictureObject : public QObject, public QTextObjectInterface {
        Q_OBJECT
        Q_INTERFACES(QTextObjectInterface)
    public:
        using QObject::QObject;

        // Both sizes given are taken as they are; one alone scales the other in proportion, so a
        // 200 x 100 picture with width 50 becomes 50 x 25. A picture that cannot be loaded counts
        // as 16 x 16 and so still takes up room.
        QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override
        {
            const QTextImageFormat f = format.toImageFormat();
            const QImage image = imageOf(doc, f);
            QSizeF size = image.isNull() ? QSizeF(16, 16) : QSizeF(image.size());
            if (f.width() > 0 && f.height() > 0)
                size = QSizeF(f.width(), f.height());
            else if (f.width() > 0 && size.width() > 0)
                size = QSizeF(f.width(), size.height() * f.width() / size.width());
            else if (f.height() > 0 && size.height() > 0)
                size = QSizeF(size.width() * f.height() / size.height(), f.height());
            return size;
        }

        void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
            const QTextFormat& format) override
        {
            const QImage image = imageOf(doc, format.toImageFormat());
            if (!image.isNull())
                painter->drawImage(rect, image);
        }

    private:
        // A resource may be an image, a pixmap or the encoded bytes of a picture file; anything
        // else gives a null image, which drawObject leaves undrawn.
        static QImage imageOf(QTextDocument* doc, const QTextImageFormat& f)
        {
            const QVariant res = doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
            if (res.userType() == QMetaType::QImage)
                return res.value<QImage>();
            if (res.userType() == QMetaType::QPixmap)
                return res.value<QPixmap>().toImage();
            if (res.userType() == QMetaType::QByteArray)
                return QImage::fromData(res.toByteArray());
            return {};
        }
    };
}

// The text option is compared by its parts, since QTextOption has no equality of its own.
bool VisibleLayout::Key::operator==(const Key& o) const
{
    return width == o.width && font == o.font && margin == o.margin && indentWidth == o.indentWidth
        && option.alignment() == o.option.alignment() && option.wrapMode() == o.option.wrapMode()
        && option.textDirection() == o.option.textDirection() && option.flags() == o.option.flags()
        && option.tabStopDistance() == o.option.tabStopDistance();
}

VisibleLayout::VisibleLayout(QTextDocument* doc)
    : QAbstractTextDocumentLayout(doc)
{
    // A child of the layout, so it lives as long as the layout that calls it for sizes and
    // drawing.
    imageHandler_ = new PictureObject(this);
    registerHandler(QTextFormat::ImageObject, imageHandler_);
}

VisibleLayout::~VisibleLayout() = default;

// Zero or less means that there is no page at present; drawing and queries then do nothing.
qreal VisibleLayout::pageWidth() const
{
    return document()->pageSize().width();
}

qreal VisibleLayout::margin() const
{
    return document()->documentMargin();
}

VisibleLayout::Key VisibleLayout::currentKey() const
{
    const QTextDocument* doc = document();
    Key k;
    k.width = pageWidth();
    k.font = doc->defaultFont();
    k.margin = margin();
    k.indentWidth = doc->indentWidth();
    k.option = doc->defaultTextOption();
    return k;
}

int VisibleLayout::pageCount() const
{
    return 1;
}

// The sum of measured and estimated heights, so it changes as more paragraphs are measured,
// without any edit.
QSizeF VisibleLayout::documentSize() const
{
    return QSizeF(std::max<qreal>(pageWidth(), 0), heights_.total() + 2 * margin());
}

// The root frame alone has a place here; any other frame gets an empty rectangle.
QRectF VisibleLayout::frameBoundingRect(QTextFrame* frame) const
{
    if (frame != document()->rootFrame())
        return {};
    return QRectF(QPointF(0, 0), documentSize());
}

int VisibleLayout::measuredCount() const
{
    int n = 0;
    for (int i = 0; i < heights_.count(); ++i)
        n += heights_.measured(i) ? 1 : 0;
    return n;
}

// Guesses a height from the average character width and line height measured so far. With 200
// characters of 8 pixels on a width of 620, 1600 / 620 rounds up to 3 lines, which at 20 pixels
// each make 60. An empty paragraph counts as one line, and 640 stands in until a page width is
// known.
double VisibleLayout::estimate(const QTextBlock& block) const
{
    if (!block.isVisible())
        return 0;
    const qreal width = (key_.width > 0 ? key_.width : 640) - 2 * key_.margin;
    double charWidth = measuredChars_ > 0 ? measuredWidth_ / measuredChars_ : 0;
    double lineHeight = measuredLines_ > 0 ? measuredLineHeight_ / measuredLines_ : 0;
    // Nothing measured yet: the default font's own metrics fill in, which also keeps the averages
    // from being zero.
    if (charWidth <= 0 || lineHeight <= 0) {
        const QFontMetricsF fm(document()->defaultFont(), paintDevice());
        if (charWidth <= 0)
            charWidth = fm.averageCharWidth();
        if (lineHeight <= 0)
            lineHeight = std::ceil(fm.ascent() + fm.descent() + fm.leading());
    }
    // A block's length includes its separator, which takes no room on the line.
    const double chars = std::max(0, block.length() - 1);
    const double lines = std::max(1.0, std::ceil(chars * charWidth / std::max<qreal>(width, 1)));
    return std::ceil(lines * lineHeight);
}

void VisibleLayout::learnFrom(QTextBlock block) const
{
    // Until enough of this text has been laid out, a few of its paragraphs are measured off the page,
    // so that the estimates fit its script and font rather than the font's Latin letters.
    if (measuredChars_ >= 2000)
        return;
    const qreal width = (key_.width > 0 ? key_.width : 640) - 2 * key_.margin;
    QTextOption option = document()->defaultTextOption();
    // Empty paragraphs are passed over without being counted, since they teach nothing about
    // width. The samples use layouts of their own, so the paragraphs themselves get no lines and
    // lined_ stays as it is.
    for (int n = 0; n < 50 && block.isValid(); block = block.next()) {
        if (block.length() <= 1)
            continue;
        ++n;
        QTextLayout sample(block.text(), document()->defaultFont(), paintDevice());
        option.setTextDirection(block.textDirection());
        sample.setTextOption(option);
        sample.beginLayout();
        for (QTextLine line = sample.createLine(); line.isValid(); line = sample.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(std::max<qreal>(width, 1));
            measuredWidth_ += line.naturalTextWidth();
            measuredChars_ += line.textLength();
            measuredLines_ += 1;
            measuredLineHeight_ += std::ceil(line.ascent() + line.descent() + line.leading());
        }
        sample.endLayout();
    }
}

// Drops a paragraph's lines, returns its estimate and moves the caller's block on to the next. The
// callers pass it as the source of new heights, so it has to run once per entry, in document
// order.
double VisibleLayout::forget(QTextBlock& block) const
{
    // Lines kept from before the change would be taken as they are by whoever asks the paragraph for
    // them (the caret's moves do): without lines, they ask the layout.
    block.clearLayout();
    const double h = estimate(block);
    block = block.next();
    return h;
}

void VisibleLayout::estimateAll()
{
    const QTextDocument* doc = document();
    // Every paragraph loses its lines below, so no number may stay in the list. Learning comes
    // before the estimates because they are built on its averages.
    lined_.clear();
    learnFrom(doc->begin());
    QTextBlock b = doc->begin();
    heights_.replace(0, heights_.count(), doc->blockCount(), [&](int) { return forget(b); });
}

// Brings the height list in step with the document after a change. A change of the whole document
// starts over only if the paragraph count or something in the key differs; an edit exchanges just
// the entries it touched.
void VisibleLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument* doc = document();
    const int chars = doc->characterCount();
    const int blocks = doc->blockCount();
    if (charsRemoved == 0 && charsAdded == chars) {
        // The whole document asks to be laid out again (page, font, options): only what moves a line
        // counts, and no page (width 0) is a pause that keeps the heights as they are.
        const Key k = currentKey();
        if (heights_.count() != blocks || (k.width > 0 && !(k == key_))) {
            // The key is set before estimating, as the estimates read the page width and margin
            // from it.
            if (k.width > 0)
                key_ = k;
            estimateAll();
            emit update(QRectF(0, 0, 1e9, 1e9));
        }
        report();
        return;
    }

    const QTextBlock start = doc->findBlock(from);
    // The last valid position is one less than the character count; beyond it no block would be
    // found.
    const QTextBlock end = doc->findBlock(std::min(from + charsAdded, chars - 1));
    const int first = start.blockNumber();
    const int changed = std::max(first, end.blockNumber()) - first + 1;
    // The old entries to replace follow from the growth. Splitting one paragraph of 10 gives
    // changed 2 and grown 1, so 1 old entry makes way for 2; joining two of 11 gives changed 1 and
    // grown -1, so 2 make way for 1.
    const int grown = blocks - heights_.count();
    const int replaced = changed - grown;
    // The counts do not fit the list, so it cannot be patched and is built anew.
    if (first < 0 || replaced < 0 || first + replaced > heights_.count()) {
        estimateAll();
    } else {
        learnFrom(start);
        QTextBlock b = start;
        heights_.replace(first, replaced, changed, [&](int) { return forget(b); });
        std::vector<int> kept;
        kept.reserve(lined_.size());
        // Numbers before the edit stay, those inside it lost their lines and drop out, and those
        // behind it move by the growth.
        for (int n : lined_) {
            if (n < first)
                kept.push_back(n);
            else if (n >= first + replaced)
                kept.push_back(n + grown);
        }
        lined_.swap(kept);
    }
    // Everything from the first changed paragraph down may have moved, so all of it is repainted.
    emit update(QRectF(0, margin() + heights_.top(std::min(first, heights_.count())), 1e9, 1e9));
    report();
}

// A measured paragraph may have lost its lines to letGoOfFarLines and then needs them again. A
// hidden one has no lines at all, so for it the measured mark alone decides.
void VisibleLayout::ensureLaidOut(const QTextBlock& block, int index) const
{
    if (!heights_.measured(index) || (block.isVisible() && block.layout()->lineCount() == 0))
        layOut(block, index);
}

// Builds the paragraph's lines from y = 0, records its real height and feeds the averages that
// estimate uses. A hidden paragraph is recorded as measured with height 0.
void VisibleLayout::layOut(const QTextBlock& block, int index) const
{
    QTextLayout* tl = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    double height = 0;
    if (block.isVisible()) {
        const QTextDocument* doc = document();
        const Qt::LayoutDirection direction = block.textDirection();
        QTextOption option = doc->defaultTextOption();
        option.setTextDirection(direction);
        Qt::Alignment alignment = option.alignment();
        if (format.hasProperty(QTextFormat::BlockAlignment))
            alignment = format.alignment();
        // The paragraph's own alignment wins over the document's, and either is turned into page
        // sides by the reading direction.
        option.setAlignment(visualAlignment(direction, alignment));
        if (format.nonBreakableLines())
            option.setWrapMode(QTextOption::ManualWrap);
        if (!format.tabPositions().isEmpty())
            option.setTabs(format.tabPositions());
        tl->setTextOption(option);

        const qreal indent = format.indent() * doc->indentWidth();
        // The indent goes to the side where reading starts: left for left-to-right text, right for
        // right-to-left.
        const qreal left = format.leftMargin() + (direction == Qt::LeftToRight ? indent : 0);
        const qreal right
            = pageWidth() - 2 * margin() - format.rightMargin() - (direction == Qt::RightToLeft ? indent : 0);
        qreal y = 0;
        bool firstLine = true;
        tl->beginLayout();
        for (;;) {
            QTextLine line = tl->createLine();
            if (!line.isValid())
                break;
            line.setLeadingIncluded(true);
            qreal l = left;
            qreal r = right;
            // The text indent narrows the first line alone, again at its reading start; a negative
            // one lets that line stick out.
            if (firstLine) {
                if (direction == Qt::LeftToRight)
                    l += format.textIndent();
                else
                    r -= format.textIndent();
                firstLine = false;
            }
            // At least one pixel, so that margins wider than the page still give a usable line.
            line.setLineWidth(std::max<qreal>(r - l, 1));
            line.setPosition(QPointF(l, y));
            // Rounded up as in learnFrom, so that samples and real lines feed the same averages.
            // The paragraph's line spacing is applied only to the advance, not to the average.
            const qreal raw = std::ceil(line.ascent() + line.descent() + line.leading());
            y += format.lineHeight(raw, 1);
            measuredWidth_ += line.naturalTextWidth();
            measuredChars_ += line.textLength();
            measuredLines_ += 1;
            measuredLineHeight_ += raw;
        }
        tl->endLayout();
        height = std::ceil(format.topMargin() + y + format.bottomMargin());
        // A paragraph laid out twice is listed twice; letGoOfFarLines removes the duplicates.
        lined_.push_back(index);
    }
    // Read before set overwrites it, since the test below needs the old bottom edge. With the view
    // at 800, a paragraph from 500 to 540 that proves 60 high moves the view to 820, and the text
    // on the screen stays still.
    const double before = heights_.height(index);
    const double change = heights_.set(index, height, true);
    if (change != 0 && !drawing_ && margin() + heights_.top(index) + before <= viewTop_) {
        // Wholly above the view: what the view shows moves with it.
        viewTop_ += change;
        // Shifts add up here until report sends them as one.
        pendingShift_ += change;
    }
}

// Measures upwards until one view height is filled or the document begins. With a view of 600 and
// paragraphs of 200, that is three paragraphs. Wrong estimates just above are thus corrected
// before the position below them is used.
void VisibleLayout::layOutAbove(const QTextBlock& block, int index) const
{
    double need = viewHeight_;
    QTextBlock b = block.previous();
    for (int i = index - 1; need > 0 && b.isValid(); --i, b = b.previous()) {
        ensureLaidOut(b, i);
        need -= heights_.height(i);
    }
}

// The lines start at y = 0 without the top margin that the height includes, so it is added here.
// The position holds only until a height further up changes.
void VisibleLayout::place(const QTextBlock& block, double top) const
{
    block.layout()->setPosition(QPointF(margin(), top + block.blockFormat().topMargin()));
}

// Just records the view; prepareView does the laying out for it.
void VisibleLayout::setView(qreal top, qreal height)
{
    viewTop_ = top;
    viewHeight_ = height;
}

// Gives lines to the paragraphs from about one view height above the view to one below it, so that
// short scrolls meet measured heights.
void VisibleLayout::prepareView()
{
    if (pageWidth() <= 0 || heights_.count() == 0)
        return;
    letGoOfFarLines();
    const QTextDocument* doc = document();
    int i = heights_.at(viewTop_ - margin());
    QTextBlock b = doc->findBlockByNumber(i);
    if (!b.isValid())
        return;
    layOutAbove(b, i);
    // Taken after layOutAbove, which may have moved viewTop_; the paragraph's top in the loop is
    // read afresh for the same reason.
    const double bottom = viewTop_ + 2 * viewHeight_;
    for (double top = margin() + heights_.top(i); b.isValid() && i < heights_.count() && top <= bottom;
         b = b.next(), ++i) {
        ensureLaidOut(b, i);
        top += heights_.height(i);
    }
    report();
}

QRectF VisibleLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid() || pageWidth() <= 0 || block.document() != document())
        return {};
    // Comes before any laying out, so that it cannot take away the lines this call is about to
    // make.
    letGoOfFarLines();
    const int i = block.blockNumber();
    if (i < 0 || i >= heights_.count())
        return {};
    // Measuring the paragraphs above can move this one, so its top is read only after this.
    layOutAbove(block, i);
    ensureLaidOut(block, i);
    place(block, margin() + heights_.top(i));
    const QTextLayout* tl = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    // The rectangle covers the lines between the page margins and leaves out the paragraph's own
    // top and bottom margins.
    const QRectF rect(tl->position(),
        QSizeF(pageWidth() - 2 * margin(),
            std::max<qreal>(0, heights_.height(i) - format.topMargin() - format.bottomMargin())));
    report();
    return rect;
}

// An exact hit answers -1 wherever there is no text under the point. Otherwise a point above the
// text gives position 0, one below it the last position, and any other the nearest place in its
// paragraph.
int VisibleLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    const QTextDocument* doc = document();
    if (pageWidth() <= 0 || heights_.count() == 0)
        return -1;
    const bool exact = accuracy == Qt::ExactHit;
    const double y = point.y() - margin();
    if (y < 0)
        return exact ? -1 : 0;
    if (y >= heights_.total())
        return exact ? -1 : doc->characterCount() - 1;
    const int i = heights_.at(y);
    const QTextBlock b = doc->findBlockByNumber(i);
    if (!b.isValid())
        return -1;
    ensureLaidOut(b, i);
    place(b, margin() + heights_.top(i));
    const QTextLayout* tl = b.layout();
    const QPointF p = point - tl->position();
    // What remains if the paragraph has no lines, as when it is hidden.
    int hit = exact ? -1 : b.position();
    for (int k = 0; k < tl->lineCount(); ++k) {
        const QTextLine line = tl->lineAt(k);
        // The first line whose bottom lies below the point takes it; the last line also takes
        // points in the space under it.
        if (p.y() < line.y() + line.height() || k == tl->lineCount() - 1) {
            if (!exact || line.naturalTextRect().contains(p))
                hit = b.position() + line.xToCursor(p.x());
            break;
        }
    }
    report();
    return hit;
}

void VisibleLayout::draw(QPainter* painter, const PaintContext& context)
{
    if (pageWidth() <= 0 || heights_.count() == 0)
        return;
    letGoOfFarLines();
    // While this is set, layOut does not move the view, so what is being painted stays where it
    // is.
    drawing_ = true;
    const QTextDocument* doc = document();
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), documentSize());
    int i = heights_.at(clip.top() - margin());
    QTextBlock b = doc->findBlockByNumber(i);
    // The top is carried along from heights read after each paragraph is measured, so a wrong
    // estimate neither overlaps the next paragraph nor leaves a gap.
    for (double top = margin() + heights_.top(i); b.isValid() && i < heights_.count() && top <= clip.bottom();
         b = b.next(), ++i) {
        if (b.isVisible()) {
            ensureLaidOut(b, i);
            place(b, top);
            drawBlock(painter, context, b, clip);
        }
        top += heights_.height(i);
    }
    // Cleared before the report, which would otherwise go through the timer instead of at once.
    drawing_ = false;
    report();
}

// Relies on place having set the layout's position. The background comes first, then the text with
// its selections, then the caret.
void VisibleLayout::drawBlock(
    QPainter* painter, const PaintContext& context, const QTextBlock& block, const QRectF& clip) const
{
    QTextLayout* tl = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    const QBrush background = format.background();
    if (background.style() != Qt::NoBrush)
        painter->fillRect(
            QRectF(tl->position(), QSizeF(pageWidth() - 2 * margin(), tl->boundingRect().height())),
            background);

    const int position = block.position();
    const int length = block.length();
    QList<QTextLayout::FormatRange> selections;
    for (const Selection& range : context.selections) {
        const int start = range.cursor.selectionStart() - position;
        const int end = range.cursor.selectionEnd() - position;
        // Offsets count from the paragraph's start: for a paragraph at 100 with length 20, a
        // selection from 90 to 110 becomes -10 to 10 and overlaps it.
        if (start < length && end > 0 && end > start) {
            selections.append(QTextLayout::FormatRange { start, end - start, range.format });
        } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection)
            && block.contains(range.cursor.position())) {
            // A cursor without a selection but with the full-width property marks the whole line
            // it stands in, as for a current-line highlight.
            const QTextLine line = tl->lineForTextPosition(range.cursor.position() - position);
            QTextLayout::FormatRange o { line.textStart(), line.textLength(), range.format };
            if (o.start + o.length == length - 1)
                ++o.length; // the paragraph's end too
            selections.append(o);
        }
    }
    painter->setPen(context.palette.color(QPalette::Text));
    // Selections that run on past a line's end stop at the text's edge, not at the margin's.
    const QRectF content(margin(), clip.top(), pageWidth() - 2 * margin(), clip.height());
    tl->draw(painter, QPointF(), selections, clip & content);

    const int caret = context.cursorPosition;
    if ((caret >= position && caret < position + length)
        || (caret < -1 && !tl->preeditAreaText().isEmpty())) {
        // Values below -1 count places inside text still being composed by an input method: -2 is
        // its start, -3 one character further. -1 itself draws no caret.
        const int at = caret < -1 ? tl->preeditAreaPosition() - (caret + 2) : caret - position;
        tl->drawCursor(painter, QPointF(), at, cursorWidth_);
    }
}

// Clears the lines of the paragraphs farthest from the view, counted in paragraphs, not pixels.
// Their heights stay, so nothing moves, and ensureLaidOut builds the lines again when they are
// needed.
void VisibleLayout::letGoOfFarLines() const
{
    if (lined_.size() <= MostLaidOut)
        return;
    std::sort(lined_.begin(), lined_.end());
    lined_.erase(std::unique(lined_.begin(), lined_.end()), lined_.end());
    // Duplicates may have made up the excess, so the limit is tested again.
    if (lined_.size() <= MostLaidOut)
        return;
    const int centre = heights_.at(viewTop_ + viewHeight_ / 2);
    std::sort(lined_.begin(), lined_.end(),
        [centre](int a, int b) { return std::abs(a - centre) < std::abs(b - centre); });
    const QTextDocument* doc = document();
    for (size_t k = KeptLaidOut; k < lined_.size(); ++k) {
        QTextBlock b = doc->findBlockByNumber(lined_[k]);
        if (b.isValid())
            b.clearLayout();
    }
    lined_.resize(KeptLaidOut);
}

// Announces a new size and a shift of the view, each only if there is one. The size goes first, so
// a listener can adjust its scroll range before it moves.
void VisibleLayout::report() const
{
    // Without a page the document is not laid out: its size waits for the page to come back.
    if (pageWidth() <= 0)
        return;
    auto* self = const_cast<VisibleLayout*>(this);
    // In the middle of painting the signal is put off: a zero timer fires once events are handled
    // again, and timerEvent reports then.
    if (drawing_) {
        if (documentSize() != reportedSize_ && !sizeTimer_.isActive())
            sizeTimer_.start(0, self);
        return;
    }
    if (documentSize() != reportedSize_) {
        sizeTimer_.stop();
        // Stored before the signal, so that a listener calling back into the layout does not set
        // off the same one again; the shift is cleared first for the same reason.
        reportedSize_ = documentSize();
        emit self->documentSizeChanged(reportedSize_);
    }
    if (pendingShift_ != 0) {
        const qreal shift = pendingShift_;
        pendingShift_ = 0;
        emit self->viewShifted(shift);
    }
}

void VisibleLayout::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != sizeTimer_.timerId()) {
        QAbstractTextDocumentLayout::timerEvent(event);
        return;
    }
    // The timer would go on firing until stopped, and one report is enough.
    sizeTimer_.stop();
    report();
}

}

#include "VisibleLayout.moc"
