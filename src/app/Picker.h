#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QPushButton;

namespace platform {
class DriveListBox;
class DirListBox;
}

// What the folder picker and the file picker share: a tool window with a drive list, a folder list
// and one confirming button. The confirmation hands the value back to the main window, which
// writes it where the caller tag says, and hides the picker; the close box unloads it without a
// hand-back.
class Picker : public QWidget {
    Q_OBJECT
public:
    ~Picker() override;

    void Drive1_Change();
    void btn_Click(int Index);

    platform::DriveListBox* Drive1 = nullptr;
    platform::DirListBox* Dir1 = nullptr;
    std::array<QPushButton*, 1> btn {};

protected:
    // The window's size and the button's caption; the picker places its controls itself.
    Picker(const QString& title, int widthTwips, int heightTwips, const QString& buttonCaption);

    // The opening protocol's first steps: the caller tag for the hand-back, then both lists at the
    // program's folder, whatever was chosen before.
    static void setCallerTag(const QString& tag);
    void presetLists();
    // Its last step: shown modally over the owner; returns when the picker is hidden or closed.
    void showOver(QWidget* owner);

    virtual void unload() = 0;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
