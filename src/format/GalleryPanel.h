#pragma once

#include <QFrame>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// The gallery panel of the Format data window and of the Edit paragraph window: the folder
// button, the folder label, five picture cells and the scroll bar that pages through the folder.
// Hidden when made; the window that shows it places its controls and connects its signals to
// its handlers.
class GalleryPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int Cells = 5;

    explicit GalleryPanel(QWidget* parent);

    QPushButton* folderButton
        = nullptr; // Command1 on the Format data window, Command3 on the Edit paragraph window
    QLabel* ShPath = nullptr; // the folder label
    std::array<QFrame*, Cells> IMF {}; // the cells, stacked from cell 0 at the top
    std::array<QLabel*, Cells> IMG {}; // the thumbnail of each cell
    std::array<QLabel*, Cells> Label14 {}; // the heading of its title box
    std::array<QLineEdit*, Cells> IMN {}; // the picture's title
    std::array<QLabel*, Cells> IMJ {}; // the picture's file name
    std::array<QCheckBox*, Cells> IMC {}; // the picture is in the gallery
    QScrollBar* VSC = nullptr;

    // The scroll bar's range and steps, and its position, as the program sets them: a position
    // the bar moves to (or is pulled down to) this way tells no page.
    void setScrollRange(int maximum, int smallChange, int largeChange);
    void setPosition(int position);

    // The picture at a path text in a cell's thumbnail, read at the thumbnail's size; a file that
    // cannot be read leaves it empty.
    void setThumbnail(int cell, const QString& path);
    void clearThumbnail(int cell);

signals:
    // The user toggled a cell's tick box, by the mouse or the keyboard; ticks set by the program
    // are not told.
    void tickClicked(int cell);
    // The user moved the scroll bar: by an arrow, a click in the track, the keyboard, or the
    // release of its dragged thumb.
    void pageMoved();
};
