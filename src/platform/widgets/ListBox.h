#pragma once

#include <QListWidget>

namespace platform {

// The list box control. Its click event fires for a click on a line and also whenever the keyboard
// selects another line (arrow, page, Home and End keys, a typed letter).
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // The selected line, -1 when none; a line that only carries the focus frame is not selected.
    int selectedRow() const;

signals:
    void lineClicked();
    // A mouse button released over the lines (any button), after the list has handled it, with the
    // position in the lines' own coordinates.
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}
