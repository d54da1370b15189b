// The Format data window's layout: controls placed in twips, the load layout and the resize.
#include "format/Form3.h"

#include "platform/Twips.h"
#include "platform/widgets/RichTextBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <exception>

// Gives the stored rectangle in twips rather than the pixel geometry Qt reports, so reading a
// value back loses nothing to rounding. A control without an entry yields a default Twips.
Twips Form3::twips(const QWidget* control) const
{
    return twips_.value(control);
}

// Stored twips become pixels here. The setters below change the stored rectangle first and then
// call this, so the geometry is derived from twips_ and not the other way round.
void Form3::place(QWidget* control)
{
    control->setGeometry(platform::twipsRect(twips_.value(control)));
}

void Form3::setTwips(QWidget* control, int left, int top, int width, int height)
{
    twips_.insert(control, Twips { left, top, width, height });
    place(control);
}

// Changes one stored value and leaves the other three alone, so a move keeps the width. The
// control should have been through setTwips before: the [] lookup would otherwise add a default
// rectangle for it.
void Form3::setLeft(QWidget* control, int left)
{
    twips_[control].left = left;
    place(control);
}

void Form3::setTop(QWidget* control, int top)
{
    twips_[control].top = top;
    place(control);
}

void Form3::setWidth(QWidget* control, int width)
{
    twips_[control].width = width;
    place(control);
}

void Form3::setHeight(QWidget* control, int height)
{
    twips_[control].height = height;
    place(control);
}

// Takes the baseline that layoutForGrowth adds to, so it has to run while the controls still stand
// in their load places. Run after a growth, it would make the grown size the new minimum.
void Form3::RecordLoadLayout()
{
    LoadLayout& b = loadLayout;
    // A width other than zero also tells Form_Resize that the baseline exists. It is whole pixels
    // multiplied up, so dividing by TwipsPerPixel later gives the same pixels back.
    b.width = width() * platform::TwipsPerPixel;
    b.height = height() * platform::TwipsPerPixel;
    b.matnWidth = twips(matn).width;
    b.matnHeight = twips(matn).height;
    b.booksLeft = twips(books).left;
    b.bindexWidth = twips(bindex).width;
    b.frame1Width = twips(Frame1).width;
    b.frame2Width = twips(Frame2).width;
    b.label3Left = twips(Label3).left;
    b.label1Left = twips(Label1).left;
    b.frame3Top = twips(Frame3).top;
    b.frame3Width = twips(Frame3).width;
    b.p22Left = twips(P22).left;
    b.chndLeft = twips(chnd).left;
    b.noghteLeft = twips(Noghte).left;
    b.hazPLeft = twips(HazP).left;
    b.hazCLeft = twips(HazC[12]).left;
    b.frame4Width = twips(Frame4).width;
    b.frame4Height = twips(Frame4).height;
    for (size_t i = 0; i < size_t(LoadLayout::Cells); ++i) {
        b.imfWidth[i] = twips(IMF[i]).width;
        b.imfHeight[i] = twips(IMF[i]).height;
        b.imgLeft[i] = twips(IMG[i]).left;
        b.imgHeight[i] = twips(IMG[i]).height;
        b.imcLeft[i] = twips(IMC[i]).left;
        b.imnWidth[i] = twips(IMN[i]).width;
        b.imjWidth[i] = twips(IMJ[i]).width;
        b.label14Left[i] = twips(Label14[i]).left;
    }
    b.vscLeft = twips(VSC).left;
    b.vscHeight = twips(VSC).height;
    b.frame5Top = twips(Frame5).top;
    b.frame5Width = twips(Frame5).width;
    // One number per command is enough, as a command moves along one axis at most: its top if it
    // follows downwards, its left otherwise. Index i must mean the same command in the table, in
    // Com and in comBase.
    const auto table = core::commands::table();
    for (size_t i = 0; i < table.size(); ++i)
        b.comBase[i]
            = table[i].follows == core::commands::Follows::Down ? twips(Com[i]).top : twips(Com[i]).left;
}

void Form3::Form_Resize()
{
    // Any failure ends the resize silently; the controls placed so far stay placed.
    try {
        // A minimised window cannot be resized, and a maximised one cannot be set back: either
        // way nothing is placed until the next resize.
        const bool fixedState
            = windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
        // A resize can arrive before Form_Load has recorded the baseline; with zeros in it, the
        // controls would be placed by the bare growth alone.
        if (isMinimized() || loadLayout.width == 0)
            return;
        // The load size is the minimum. Width and height are put right separately, so a window
        // that is too narrow but tall enough keeps its height.
        if (width() * platform::TwipsPerPixel < loadLayout.width) {
            if (fixedState)
                return;
            resize(loadLayout.width / platform::TwipsPerPixel, height());
        }
        if (height() * platform::TwipsPerPixel < loadLayout.height) {
            if (fixedState)
                return;
            resize(width(), loadLayout.height / platform::TwipsPerPixel);
        }
        // The sizes are read again because resize may just have changed them; an axis set back to
        // the load size has a growth of zero.
        layoutForGrowth(width() * platform::TwipsPerPixel - loadLayout.width,
            height() * platform::TwipsPerPixel - loadLayout.height);
    } catch (const std::exception&) {
    }
}

// Each value is baseline plus growth, not last value plus change, so repeated or skipped resizes
// leave no drift. With a recorded matnWidth of 9000, a dx of 600 gives 9600, and a later dx of 0
// gives 9000 again.
void Form3::layoutForGrowth(int dx, int dy)
{
    const LoadLayout& b = loadLayout;
    setWidth(matn, b.matnWidth + dx);
    setHeight(matn, b.matnHeight + dy);
    setLeft(books, b.booksLeft + dx);
    setWidth(bindex, b.bindexWidth + dx);
    setWidth(Frame1, b.frame1Width + dx);
    setWidth(Frame2, b.frame2Width + dx);
    setLeft(Label3, b.label3Left + dx);
    setLeft(Label1, b.label1Left + dx);
    setTop(Frame3, b.frame3Top + dy);
    setWidth(Frame3, b.frame3Width + dx);
    setLeft(P22, b.p22Left + dx);
    setLeft(chnd, b.chndLeft + dx);
    setLeft(Noghte, b.noghteLeft + dx);
    setLeft(HazP, b.hazPLeft + dx);
    setLeft(HazC[12], b.hazCLeft + dx);
    setWidth(Frame4, b.frame4Width + dx);
    setHeight(Frame4, b.frame4Height + dy);
    // The cells share the height growth and stay stacked without a gap below the first one.
    for (size_t i = 0; i < size_t(LoadLayout::Cells); ++i) {
        setWidth(IMF[i], b.imfWidth[i] + dx);
        // The share is a whole-number division: a dy of 503 gives each cell 100 and leaves 3 twips
        // unused. The height has to be set before the top, which is worked out from it.
        setHeight(IMF[i], b.imfHeight[i] + dy / 5);
        // The step from the cell above is this cell's own height, so the stack closes up only
        // while the cells are equally high.
        if (i > 0)
            setTop(IMF[i], twips(IMF[i - 1]).top + twips(IMF[i]).height);
        setLeft(IMG[i], b.imgLeft[i] + dx);
        setHeight(IMG[i], b.imgHeight[i] + dy / 5);
        setLeft(IMC[i], b.imcLeft[i] + dx);
        setWidth(IMN[i], b.imnWidth[i] + dx);
        setWidth(IMJ[i], b.imjWidth[i] + dx);
        setLeft(Label14[i], b.label14Left[i] + dx);
    }
    setLeft(VSC, b.vscLeft + dx);
    setHeight(VSC, b.vscHeight + dy);
    setTop(Frame5, b.frame5Top + dy);
    setWidth(Frame5, b.frame5Width + dx);
    const auto table = core::commands::table();
    // A command that follows neither direction stays where it was placed.
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].follows == core::commands::Follows::Right)
            setLeft(Com[i], b.comBase[i] + dx);
        else if (table[i].follows == core::commands::Follows::Down)
            setTop(Com[i], b.comBase[i] + dy);
    }
}

void Form3::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A window manager that maximises the window on a screen smaller than it tells the new size
    // before the new state. Setting the load size back at once would undo the maximising, so a
    // size below the load size waits until the events already on their way have told the state.
    const bool belowLoadSize = width() * platform::TwipsPerPixel < loadLayout.width
        || height() * platform::TwipsPerPixel < loadLayout.height;
    // Only a window in its normal state waits; in the other states Form_Resize can run at once,
    // since it does not set their size back.
    if (belowLoadSize
        && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // Made on first need and owned by the window. Starting a running timer begins it again, so
        // a burst of resize events ends in one Form_Resize.
        if (!sizeBackLater_) {
            sizeBackLater_ = new QTimer(this);
            sizeBackLater_->setSingleShot(true);
            sizeBackLater_->setInterval(0);
            connect(sizeBackLater_, &QTimer::timeout, this, [this] { Form_Resize(); });
        }
        sizeBackLater_->start();
        return;
    }
    Form_Resize();
}

// The last resize may have been handled under the old state, so the layout runs again once the new
// one is known.
void Form3::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}
