#include "app/Form1.h"

#include "Forms.h"
#include "app/ErrorTrap.h"
#include "platform/Application.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

static void initImages()
{
    Q_INIT_RESOURCE(images);
}

Form1::Form1()
    : QWidget(nullptr)
{
    initImages();
    buildControls();
    // The music pair lies inside the frame of the template pair; each pair needs its own group,
    // or selecting one option leaves the other of its pair selected as well.
    for (auto* pair : { &bMus, &Olgoo }) {
        auto* group = new QButtonGroup(this);
        group->addButton((*pair)[0]);
        group->addButton((*pair)[1]);
    }
    connectEvents();
}

Form1::~Form1() = default;

void Form1::buildControls()
{
    setWindowTitle(QStringLiteral("Darvenk"));
    Picture1 = new QLabel(this);
    Frame1 = new QFrame(this);
    auto label = [this](const QString& caption) {
        auto* l = new QLabel(caption, Frame1);
        l->setLayoutDirection(Qt::RightToLeft);
        return l;
    };
    auto box = [this](const QString& text) {
        auto* b = new QLineEdit(text, Frame1);
        return b;
    };
    auto browse = [this]() { return new QPushButton(Frame1); };

    Label7 = label(QStringLiteral("مسير متون ورودي:"));
    Text1 = box(QStringLiteral("Resources"));
    Command9 = browse();
    Label8 = label(QStringLiteral("مسير ساخت خروجي:"));
    idir = box(QStringLiteral("Data"));
    Command2 = browse();
    Label2 = label(QStringLiteral("رديف اول:"));
    title = box(QStringLiteral("2"));
    Label3 = label(QStringLiteral("رديف دوم:"));
    matn = box(QStringLiteral("2"));
    Label4 = label(QStringLiteral("رديف سوم:"));
    shenas = box(QStringLiteral("2"));
    Frame2 = new QFrame(Frame1);
    Label9 = label(QStringLiteral("انتخاب:"));
    dataName = new QComboBox(Frame1);
    dataName->setEditable(false);
    Label6 = label(QStringLiteral("تصوير مجموعه:"));
    index = box(QStringLiteral("Resources\\MyBook.jpg"));
    Command5 = browse();
    Frame3 = new QFrame(Frame1);
    Frame4 = new QFrame(Frame1);
    bMus[0] = new QRadioButton(QStringLiteral("فعال"), Frame4);
    bMus[1] = new QRadioButton(QStringLiteral("غير فعال"), Frame4);
    Label1 = label(QStringLiteral("موزيك اول:"));
    Mus1 = box(QStringLiteral("Resources\\MySound1.mp3"));
    Command6 = browse();
    Label10 = label(QStringLiteral("موزيك دوم:"));
    Mus2 = box(QStringLiteral("Resources\\MySound2.mp3"));
    Command7 = browse();
    Frame5 = new QFrame(Frame1);
    Label11 = label(QStringLiteral("انتخاب الگو:"));
    Olgoo[0] = new QRadioButton(QStringLiteral("الگوي اول"), Frame1);
    Olgoo[1] = new QRadioButton(QStringLiteral("الگوي دوم"), Frame1);
    Label14 = label(QStringLiteral("تصوير پيش") + QChar(0x200C) + QStringLiteral("زمينه:"));
    Back = box(QStringLiteral("Resources\\MyBack.jpg"));
    Command8 = browse();
    Frame6 = new QFrame(Frame1);
    Pcheck = new QCheckBox(QStringLiteral("ايجاد امكان پرينت در نرم") + QChar(0x200C) + QStringLiteral("افزار"), Frame1);
    Label5 = label(QStringLiteral("مسير ايجاد نرم") + QChar(0x200C) + QStringLiteral("افزار:"));
    ExBox = box(QStringLiteral("Export"));
    Command1 = browse();
    Command10 = new QPushButton(QStringLiteral("خروجي"), Frame1);
    Command3 = new QPushButton(QStringLiteral("بعدي"), Frame1);
    Command4 = new QPushButton(QStringLiteral("راهنما"), Frame1);
    Command3->setDefault(true);
    Command3->setAutoDefault(true);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
}

void Form1::connectEvents()
{
    connect(idir, &QLineEdit::textChanged, this, [this] { idir_Change(); });
    connect(bMus[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            bMus_Click(0);
    });
    connect(bMus[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            bMus_Click(1);
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    for (QLineEdit* b : { Text1, idir, title, matn, shenas, index, Mus1, Mus2, Back, ExBox })
        b->installEventFilter(this);
    for (QRadioButton* b : bMus)
        b->installEventFilter(this);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* b = qobject_cast<QLineEdit*>(watched)) {
            // Typing into a box replaces its whole text.
            QTimer::singleShot(0, b, [b] { b->selectAll(); });
            b->selectAll();
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == title)
            title_LostFocus();
        else if (watched == matn)
            matn_LostFocus();
        else if (watched == shenas)
            shenas_LostFocus();
    } else if (event->type() == QEvent::KeyRelease) {
        if (watched == bMus[0] || watched == bMus[1])
            bMus_KeyUp(watched == bMus[0] ? 0 : 1, 0, 0);
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::Form_Load()
{
    trapErrors(39, [this] {
        Fso = std::make_unique<platform::FileSystem>();
        LogMe(QStringLiteral("Closing last log.\r\n\r\n") + QString(22, QChar('=')) + QStringLiteral("\r\n"));
        LogMe(platform::Application::title() + QStringLiteral(" v") + QString::number(platform::Application::major())
            + QStringLiteral(".") + QString::number(platform::Application::minor()) + QStringLiteral(".")
            + QString::number(platform::Application::revision()) + QStringLiteral(" started."));
        Gulset();
        TextFolderName = QStringLiteral("TXT");
        XmlFolderName = QStringLiteral("_xml");
        bMus[0]->setChecked(true);
        bMus_Click(0);
        Olgoo[0]->setChecked(true);
        MakeCombo();
    });
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    Form_Unload();
}

void Form1::Form_Unload()
{
    hide();
    LogMe(QStringLiteral("Darvenk ended."));
    Fso.reset();
    Forms::endProgram();
}

QString Form1::Tesko()
{
    const QString credit = QStringLiteral("<credit>") + platform::Application::webAddress() + QStringLiteral("</credit>");
    const QString list = QStringList { QStringLiteral("TXT"), QStringLiteral("_xml"), QStringLiteral("Index.xml"),
        QStringLiteral("pgTitle"), QStringLiteral("pgMain"), QStringLiteral("pgMain"), credit, QStringLiteral("htm") }
                             .join(QChar('|'));
    QString stored = list;
    stored.replace(QStringLiteral("BookTXT"), QStringLiteral("TXT"));
    stored.replace(QStringLiteral("BookTitle"), QStringLiteral("Index"));
    stored.replace(QStringLiteral("aBook0"), QStringLiteral("aTitle0"));
    Vintra = stored;
    LogMe(list.section(QChar('|'), 0, 0) + QStringLiteral(".") + list.section(QChar('|'), -1) + QStringLiteral(" exists!"));
    return list;
}

void Form1::Gulset()
{
    Vintra = Tesko();
}
