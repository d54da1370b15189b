/*
 * Builds the file picker on top of Picker by adding a file list that follows the folder list.
 * Opening it sets the caller tag, presets the lists and the pattern, and then blocks in showOver
 * until the picker is gone. The main window reads the folder and file name from File1 when it
 * takes the result.
 */
#include "app/Form5.h"

#include "Forms.h"
#include "core/Marks.h"
#include "platform/Application.h"
#include "platform/Twips.h"
#include "platform/WindowFont.h"
#include "platform/widgets/FileLists.h"

#include <QLabel>
#include <QPushButton>

Form5::Form5()
    : Picker(QStringLiteral("Select file"), 5400, 3615,
        QStringLiteral("فايل مورد نظر را انتخاب كنيد!") + core::RLM)
{
    Drive1->setGeometry(platform::twipsRect(30, 60, 2610, 315));
    Dir1->setGeometry(platform::twipsRect(30, 465, 2610, 2565));
    Label5 = new QLabel(QStringLiteral("فهرست فايل") + core::ZWNJ + QStringLiteral("هاي قابل انتخاب:"), this);
    Label5->setFont(platform::windowFont());
    Label5->setLayoutDirection(Qt::RightToLeft);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setAttribute(Qt::WA_TranslucentBackground);
    Label5->setAutoFillBackground(false);
    Label5->setGeometry(platform::twipsRect(2700, 120, 2595, 285));
    File1 = new platform::FileListBox(this);
    File1->setFont(platform::windowFont());
    File1->setGeometry(platform::twipsRect(2730, 390, 2640, 2625));
    btn[0]->setGeometry(platform::twipsRect(870, 3135, 3510, 390));
    btn[0]->raise(); // stacked over the lists made after it

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, btn[0]);

    // Keeps File1 on the folder open in Dir1, so the path and file name read from File1 belong
    // together.
    connect(Dir1, &platform::DirListBox::pathChanged, this, [this] { Dir1_Change(); });
    connect(File1, &platform::FileListBox::fileDoubleClicked, this, [this] { File1_DblClick(); });
}

void Form5::open(const QString& tag, const QString& pattern, QWidget* owner)
{
    setCallerTag(tag);
    Form5& p = Forms::form5();
    p.presetLists();
    const QString app = platform::Application::folder();
    // Set directly, so the file list starts in the program's folder even if presetting the folder
    // list reports no change.
    p.File1->setPath(app);
    p.File1->setPattern(pattern);
    p.showOver(owner);
}

void Form5::Dir1_Change()
{
    File1->setPath(Dir1->path());
}

void Form5::File1_DblClick()
{
    // A double click goes through the same handler as button 0, so both ways of choosing end
    // alike.
    btn_Click(0);
}

void Form5::unload()
{
    Forms::unloadForm5();
}
