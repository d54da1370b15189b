#pragma once

#include "app/Picker.h"

class QLabel;

namespace platform {
class FileListBox;
}

// The file picker: the file list always shows the folder open in the folder list; the selected
// file is handed back.
class Form5 : public Picker {
    Q_OBJECT
public:
    Form5();

    // The opening protocol: the caller tag, the picker preset to the program's folder with the
    // pattern, shown modally over the owner. Returns when the picker is hidden or closed.
    static void open(const QString& tag, const QString& pattern, QWidget* owner);

    void Dir1_Change();
    void File1_DblClick();

    QLabel* Label5 = nullptr;
    platform::FileListBox* File1 = nullptr;

protected:
    void unload() override;
};
