/*
 * Turns both the base list's itemClicked and a key press that changes the selected row into one
 * lineClicked signal.
 */
#include "platform/widgets/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, &ListBox::lineClicked);
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    // Read before the base class moves the selection: Down from row 2 to 3 emits, Down on the last
    // row does not.
    const int before = selectedRow();
    QListWidget::keyPressEvent(event);
    const int after = selectedRow();
    if (after >= 0 && after != before)
        emit lineClicked();
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

int ListBox::selectedRow() const
{
    const QListWidgetItem* line = currentItem();
    return line && line->isSelected() ? row(line) : -1;
}

}
