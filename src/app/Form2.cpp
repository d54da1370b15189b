/*
 * Lays out the folder picker and runs its opening, with the lists, the button and the modal
 * showing taken from Picker.
 */
#include "app/Form2.h"

#include "Forms.h"
#include "core/Marks.h"
#include "platform/Twips.h"
#include "platform/widgets/FileLists.h"

#include <QPushButton>

Form2::Form2()
    : Picker(QStringLiteral("Select folder"), 3315, 3945,
        QStringLiteral("شاخه مورد نظر را انتخاب كنيد!") + core::RLM)
{
    Drive1->setGeometry(platform::twipsRect(15, 60, 3255, 315));
    Dir1->setGeometry(platform::twipsRect(15, 420, 3255, 3015));
    btn[0]->setGeometry(platform::twipsRect(15, 3525, 3255, 390));
    // OK first, then the folder list, then the drive list.
    setTabOrder(btn[0], Dir1);
    setTabOrder(Dir1, Drive1);
}

void Form2::open(const QString& tag, QWidget* owner)
{
    // The tag is set before showOver, which returns only once the picker is hidden or closed; set
    // later, it would miss the hand-back.
    setCallerTag(tag);
    Form2& p = Forms::form2();
    p.presetLists();
    p.showOver(owner);
}

void Form2::unload()
{
    Forms::unloadForm2();
}
