/*
 * Turns mouse clicks and keyboard moves of the selection into one signal.
 */
#include "platform/ListBox.h"

#include <QKeyEvent>

namespace platform {

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, &ListBox::lineClicked);
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    // The base class moves the selection while it handles the key, so the row is read on both
    // sides.
    const int before = selectedRow();
    QListWidget::keyPressEvent(event);
    const int after = selectedRow();
    if (after >= 0 && after != before)
        emit lineClicked();
}

int ListBox::selectedRow() const
{
    const QListWidgetItem* line = currentItem();
    return line && line->isSelected() ? row(line) : -1;
}

}
