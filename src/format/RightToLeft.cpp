#include "format/RightToLeft.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace {
// The base style reads a check box's caption left to right whatever the box's direction, which
// puts a Persian caption's closing marks at its wrong end; this one reads it right to left.
class RightToLeftCaptions : public QProxyStyle {
public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
        const QString& text, QPalette::ColorRole textRole) const override
    {
        painter->save();
        painter->setLayoutDirection(Qt::RightToLeft);
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        painter->restore();
    }
};

QStyle* rightToLeftCaptions()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new RightToLeftCaptions;
        style->setParent(QCoreApplication::instance()); // outlives every window
    }
    return style;
}
}

void rightToLeft(QWidget* w)
{
    w->setLayoutDirection(Qt::RightToLeft);
}

void rightToLeftCheckBox(QCheckBox* box)
{
    rightToLeft(box);
    box->setStyle(rightToLeftCaptions());
}
