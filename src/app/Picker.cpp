/*
 * Wires a drive list, a folder list and one button into a fixed-size window that derived pickers
 * build on. Choosing a drive repoints the folder list, and the button lets the main form's upd()
 * run before the window goes. The caller tag travels apart from the choice, in the main form's
 * wdir, so setCallerTag must run before the button can be pressed.
 */
#include "app/Picker.h"

#include "Forms.h"
#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/WindowFont.h"
#include "platform/widgets/Centring.h"
#include "platform/widgets/FileLists.h"
#include "platform/widgets/TaskBar.h"

#include <QCloseEvent>
#include <QPushButton>

Picker::Picker(const QString& title, int widthTwips, int heightTwips, const QString& buttonCaption)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(title);
    platform::leaveOutOfTaskBar(this);
    setFixedSize(platform::pixels(widthTwips), platform::pixels(heightTwips));
    // The controls are children of this window, so Qt deletes them with it; the member pointers
    // own nothing.
    Drive1 = new platform::DriveListBox(this);
    Drive1->setFont(platform::windowFont());
    Dir1 = new platform::DirListBox(this);
    Dir1->setFont(platform::windowFont());
    btn[0] = new QPushButton(buttonCaption, this);
    btn[0]->setFont(platform::windowFont());
    btn[0]->setAutoDefault(true); // Enter presses the focused button, as Space does
    connect(Drive1, &platform::DriveListBox::driveChanged, this, [this] { Drive1_Change(); });
    connect(btn[0], &QPushButton::clicked, this, [this] { btn_Click(0); });
}

Picker::~Picker() = default;

void Picker::setCallerTag(const QString& tag)
{
    // The main form has one wdir, so a later tag replaces an earlier one.
    Forms::form1().wdir = tag;
}

void Picker::presetLists()
{
    const QString app = platform::Application::folder();
    Drive1->setDrive(app);
    Dir1->setPath(app);
}

void Picker::showOver(QWidget* owner)
{
    platform::Dialogs::showModal(this, owner);
}

void Picker::Drive1_Change()
{
    Dir1->setPath(Drive1->drive());
}

void Picker::btn_Click(int)
{
    Forms::form1().upd();
    hide();
}

void Picker::showEvent(QShowEvent* event)
{
    platform::centreWindow(this);
    QWidget::showEvent(event);
}

void Picker::closeEvent(QCloseEvent* event)
{
    event->accept();
    unload();
}
