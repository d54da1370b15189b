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
// Hidden when made; the window that shows it places its controls.
class GalleryPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int Cells = 5;

    explicit GalleryPanel(QWidget* parent);

    QPushButton* folderButton = nullptr; // Command1 on the Format data window
    QLabel* ShPath = nullptr; // the folder label
    std::array<QFrame*, Cells> IMF {}; // the cells, stacked from cell 0 at the top
    std::array<QLabel*, Cells> IMG {}; // the thumbnail of each cell
    std::array<QLabel*, Cells> Label14 {}; // the heading of its title box
    std::array<QLineEdit*, Cells> IMN {}; // the picture's title
    std::array<QLabel*, Cells> IMJ {}; // the picture's file name
    std::array<QCheckBox*, Cells> IMC {}; // the picture is in the gallery
    QScrollBar* VSC = nullptr;
};
