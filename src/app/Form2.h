#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QPushButton;

namespace platform {
class DriveListBox;
class DirListBox;
}

// The folder picker: the folder open in its folder list when OK is pressed is handed back to the
// main window, which writes it where the caller tag says.
class Form2 : public QWidget {
    Q_OBJECT
public:
    Form2();
    ~Form2() override;

    // The opening protocol: the caller tag, the picker preset to the program's folder, shown
    // modally over the owner. Returns when the picker is hidden or closed.
    static void open(const QString& tag, QWidget* owner);

    void Drive1_Change();
    void btn_Click(int Index);

    platform::DriveListBox* Drive1 = nullptr;
    platform::DirListBox* Dir1 = nullptr;
    std::array<QPushButton*, 1> btn {};

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// Centres a picker on its owner, or on the screen when it has none.
void centrePicker(QWidget* picker);
