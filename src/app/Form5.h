#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace platform {
class DriveListBox;
class DirListBox;
class FileListBox;
}

// The file picker: the file list always shows the folder open in the folder list; the selected
// file is handed back to the main window, which writes it where the caller tag says.
class Form5 : public QWidget {
    Q_OBJECT
public:
    Form5();
    ~Form5() override;

    // The opening protocol: the caller tag, the picker preset to the program's folder with the
    // pattern, shown modally over the owner. Returns when the picker is hidden or closed.
    static void open(const QString& tag, const QString& pattern, QWidget* owner);

    void Drive1_Change();
    void Dir1_Change();
    void btn_Click(int Index);
    void File1_DblClick();

    platform::DriveListBox* Drive1 = nullptr;
    platform::DirListBox* Dir1 = nullptr;
    QLabel* Label5 = nullptr;
    platform::FileListBox* File1 = nullptr;
    std::array<QPushButton*, 1> btn {};

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
