/*
 * Builds the panel's controls without placing them, and turns their events into the panel's two
 * signals. The constructor makes the controls, connects ticks and scroll moves, and leaves the
 * panel hidden. The program's own scroll bar changes go through setScrollRange and setPosition,
 * which keep the bar silent, so that pageMoved stands for a move by the user. A thumbnail is read
 * at the size its label has at that moment, so the cells must be laid out before setThumbnail is
 * called.
 */
#include "format/GalleryPanel.h"

#include "format/RightToLeft.h"
#include "platform/Picture.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

GalleryPanel::GalleryPanel(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAutoFillBackground(true); // it covers the controls of the window below it
    folderButton = new QPushButton(this);
    folderButton->setIcon(QIcon(QStringLiteral(":/images/Browse.png")));
    ShPath = new QLabel(QStringLiteral("C:\\windows\\system32"), this);
    ShPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without AlignAbsolute Qt would mirror AlignRight in a right-to-left control, and the title
    // boxes would align left.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute;
    for (size_t i = 0; i < IMF.size(); ++i) {
        IMF[i] = new QFrame(this);
        IMF[i]->setFrameStyle(QFrame::Box | QFrame::Sunken);
        IMG[i] = new QLabel(IMF[i]);
        IMG[i]->setScaledContents(true);
        IMG[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        Label14[i] = new QLabel(QStringLiteral("عنوان تصوير:"), IMF[i]);
        rightToLeft(Label14[i]);
        Label14[i]->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        IMN[i] = new QLineEdit(IMF[i]);
        rightToLeft(IMN[i]);
        IMN[i]->setAlignment(right | Qt::AlignVCenter);
        IMJ[i] = new QLabel(QStringLiteral("*.jpg"), IMF[i]);
        IMJ[i]->setAlignment(right | Qt::AlignTop);
        IMC[i] = new QCheckBox(QStringLiteral("انتخاب تصوير"), IMF[i]);
        rightToLeftCheckBox(IMC[i]);
        // clicked, unlike toggled, comes only from the user: a mouse release over the box, or
        // the space bar while it has the focus.
        connect(IMC[i], &QCheckBox::clicked, this, [this, i] { emit tickClicked(int(i)); });
    }
    VSC = new QScrollBar(Qt::Vertical, this);
    // One position only, so there is nothing to scroll until setScrollRange raises the maximum.
    VSC->setRange(1, 1);
    VSC->setValue(1);
    // A dragged thumb shows its page when it is let go, not at every position on the way.
    VSC->setTracking(false);
    connect(VSC, &QScrollBar::valueChanged, this, [this] { emit pageMoved(); });
    hide();
}

void GalleryPanel::setScrollRange(int maximum, int smallChange, int largeChange)
{
    // Lowering the maximum below the present value moves the bar, which would otherwise emit
    // pageMoved.
    const QSignalBlocker quiet(VSC);
    VSC->setMaximum(maximum);
    VSC->setSingleStep(smallChange);
    VSC->setPageStep(largeChange);
}

void GalleryPanel::setPosition(int position)
{
    const QSignalBlocker quiet(VSC);
    VSC->setValue(position);
}

void GalleryPanel::setThumbnail(int cell, const QString& path)
{
    QLabel* thumbnail = IMG.at(size_t(cell));
    // The area inside the frame in device pixels: 100 by 80 at a ratio of 1.5 asks for 150 by 120.
    const QSize box = thumbnail->contentsRect().size() * thumbnail->devicePixelRatioF();
    const QImage picture = platform::loadPicture(path, box);
    if (picture.isNull())
        thumbnail->clear();
    else
        thumbnail->setPixmap(QPixmap::fromImage(picture));
}

void GalleryPanel::clearThumbnail(int cell)
{
    IMG.at(size_t(cell))->clear();
}
