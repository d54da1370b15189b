#include "format/GalleryPanel.h"

#include "format/RightToLeft.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

GalleryPanel::GalleryPanel(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAutoFillBackground(true); // it covers the controls of the window below it
    folderButton = new QPushButton(this);
    folderButton->setIcon(QIcon(QStringLiteral(":/images/Browse.png")));
    ShPath = new QLabel(QStringLiteral("C:\\windows\\system32"), this);
    ShPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    }
    VSC = new QScrollBar(Qt::Vertical, this);
    hide();
}
