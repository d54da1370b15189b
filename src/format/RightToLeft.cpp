#include "format/RightToLeft.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace {
// The base style reads a check box's caption and a menu item's text left to right whatever the
// control's direction, which puts a Persian caption's closing marks at its wrong end and a menu's
// items at its left; this one reads them right to left.
class RightToLeftCaptions : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (element != CE_MenuItem) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setLayoutDirection(option->direction);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
    }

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

void rightToLeftMenu(QMenu* menu)
{
    rightToLeft(menu);
    menu->setStyle(rightToLeftCaptions());
}
