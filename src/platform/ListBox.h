#pragma once

#include <QListWidget>

namespace platform {

// The list box control. Its click event fires for a click on a line and also whenever the keyboard
// selects another line (arrow, page, Home and End keys, a typed letter).
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

signals:
    void lineClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The selected line, -1 when none; a line that only carries the focus frame is not selected.
    int selectedRow() const;
};

}
