#include "app/Form5.h"

#include "Forms.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileLists.h"
#include "platform/TaskBar.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>

Form5::Form5()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Select file"));
    platform::leaveOutOfTaskBar(this);
    setFixedSize(platform::pixels(5400), platform::pixels(3615));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);

    Drive1 = new platform::DriveListBox(this);
    Drive1->setGeometry(platform::twipsRect(30, 60, 2610, 315));
    Dir1 = new platform::DirListBox(this);
    Dir1->setGeometry(platform::twipsRect(30, 465, 2610, 2565));
    Label5 = new QLabel(QStringLiteral("فهرست فايل") + QChar(0x200C) + QStringLiteral("هاي قابل انتخاب:"), this);
    Label5->setFont(tahoma);
    Label5->setLayoutDirection(Qt::RightToLeft);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setAttribute(Qt::WA_TranslucentBackground);
    Label5->setAutoFillBackground(false);
    Label5->setGeometry(platform::twipsRect(2700, 120, 2595, 285));
    File1 = new platform::FileListBox(this);
    File1->setFont(tahoma);
    File1->setGeometry(platform::twipsRect(2730, 390, 2640, 2625));
    btn[0] = new QPushButton(QStringLiteral("فايل مورد نظر را انتخاب كنيد!") + QChar(0x200F), this);
    btn[0]->setFont(tahoma);
    btn[0]->setAutoDefault(true); // Enter presses the focused button, as Space does
    btn[0]->setGeometry(platform::twipsRect(870, 3135, 3510, 390));

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, btn[0]);

    connect(Drive1, &platform::DriveListBox::driveChanged, this, [this] { Drive1_Change(); });
    connect(Dir1, &platform::DirListBox::pathChanged, this, [this] { Dir1_Change(); });
    connect(File1, &platform::FileListBox::fileDoubleClicked, this, [this] { File1_DblClick(); });
    connect(btn[0], &QPushButton::clicked, this, [this] { btn_Click(0); });
}

Form5::~Form5() = default;

void Form5::open(const QString& tag, const QString& pattern, QWidget* owner)
{
    const QString app = platform::Application::folder();
    Forms::form1().wdir = tag;
    Form5& p = Forms::form5();
    p.Drive1->setDrive(app);
    p.Dir1->setPath(app);
    p.File1->setPath(app);
    p.File1->setPattern(pattern);
    platform::Dialogs::showModal(&p, owner);
}

void Form5::Drive1_Change()
{
    Dir1->setPath(Drive1->drive());
}

void Form5::Dir1_Change()
{
    File1->setPath(Dir1->path());
}

void Form5::btn_Click(int)
{
    Forms::form1().upd();
    hide();
}

void Form5::File1_DblClick()
{
    btn_Click(0);
}

void Form5::showEvent(QShowEvent* event)
{
    centrePicker(this);
    QWidget::showEvent(event);
}

void Form5::closeEvent(QCloseEvent* event)
{
    // The close box unloads the picker without a hand-back.
    event->accept();
    Forms::unloadForm5();
}
