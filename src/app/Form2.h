#pragma once

#include "app/Picker.h"

// The folder picker: the folder open in its folder list when OK is pressed is handed back.
class Form2 : public Picker {
    Q_OBJECT
public:
    Form2();

    // The opening protocol: the caller tag, the picker preset to the program's folder, shown
    // modally over the owner. Returns when the picker is hidden or closed.
    static void open(const QString& tag, QWidget* owner);

protected:
    void unload() override;
};
