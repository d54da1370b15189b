#include "app/Form2.h"

#include "Forms.h"
#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileLists.h"
#include "platform/TaskBar.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

void centrePicker(QWidget* picker)
{
    QRect area;
    if (QWidget* owner = picker->parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen* s = picker->screen() ? picker->screen() : QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    const QSize frame = picker->frameGeometry().size();
    if (area.isValid())
        picker->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

Form2::Form2()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Select folder"));
    platform::leaveOutOfTaskBar(this);
    setFixedSize(platform::pixels(3315), platform::pixels(3945));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);

    Drive1 = new platform::DriveListBox(this);
    Drive1->setGeometry(platform::twipsRect(15, 60, 3255, 315));
    Dir1 = new platform::DirListBox(this);
    Dir1->setGeometry(platform::twipsRect(15, 420, 3255, 3015));
    btn[0] = new QPushButton(QStringLiteral("شاخه مورد نظر را انتخاب كنيد!") + QChar(0x200F), this);
    btn[0]->setFont(tahoma);
    btn[0]->setAutoDefault(true); // Enter presses the focused button, as Space does
    btn[0]->setGeometry(platform::twipsRect(15, 3525, 3255, 390));

    // OK first, then the folder list, then the drive list.
    setTabOrder(btn[0], Dir1);
    setTabOrder(Dir1, Drive1);

    connect(Drive1, &platform::DriveListBox::driveChanged, this, [this] { Drive1_Change(); });
    connect(btn[0], &QPushButton::clicked, this, [this] { btn_Click(0); });
}

Form2::~Form2() = default;

void Form2::open(const QString& tag, QWidget* owner)
{
    const QString app = platform::Application::folder();
    Forms::form1().wdir = tag;
    Form2& p = Forms::form2();
    p.Drive1->setDrive(app);
    p.Dir1->setPath(app);
    platform::Dialogs::showModal(&p, owner);
}

void Form2::Drive1_Change()
{
    Dir1->setPath(Drive1->drive());
}

void Form2::btn_Click(int)
{
    Forms::form1().upd();
    hide();
}

void Form2::showEvent(QShowEvent* event)
{
    centrePicker(this);
    QWidget::showEvent(event);
}

void Form2::closeEvent(QCloseEvent* event)
{
    // The close box unloads the picker without a hand-back.
    event->accept();
    Forms::unloadForm2();
}
