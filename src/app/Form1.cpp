#include "app/Form1.h"

#include "Forms.h"
#include "core/Marks.h"
#include "core/PathJoin.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Twips.h"
#include "platform/WindowFont.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <limits>

static void initImages()
{
    Q_INIT_RESOURCE(images);
}

namespace {
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(platform::twipsRect(left, top, width, height));
}

// A drop-down list whose shown line reads right to left, as its list does.
class RtlComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // The style lays the line out left to right; an embedding gives it its own direction.
        if (!option.currentText.isEmpty())
            option.currentText = QChar(0x202B) + option.currentText + QChar(0x202C);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// The lines of that list, right to left.
class RtlLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->direction = Qt::RightToLeft;
        option->displayAlignment = Qt::AlignLeading | Qt::AlignVCenter;
        if (!option->text.isEmpty())
            option->text = QChar(0x202B) + option->text + QChar(0x202C);
    }
};

// The columns of Frame1: browse buttons at the left edge, the fields, the labels, the
// decorative pictures at the right edge.
constexpr int BrowseLeft = 90, BrowseWidth = 420, RowHeight = 315;
constexpr int FieldLeft = 540, FieldWidth = 2310;
constexpr int LabelRight = 4200;
constexpr int DecoLeft = 4260, DecoSize = 300;
constexpr int LabelLeft = FieldLeft + FieldWidth + 60;
constexpr int LabelWidth = LabelRight - LabelLeft;
// The two path boxes of the top group, with the row count column at their right.
constexpr int PathWidth = FieldWidth;
constexpr int CountLeft = FieldLeft + PathWidth + 90, CountWidth = 450;
constexpr int CountLabelLeft = CountLeft + CountWidth + 45;
constexpr int RuleLeft = 90, RuleWidth = 4455;

// Tops of the rows inside Frame1.
constexpr int G1 = 90; // the two path boxes and the row counts
constexpr int R1 = 1410; // Frame2
constexpr int G2 = 1545; // the selection combo and the collection picture
constexpr int R2 = 2415; // Frame3
constexpr int G3 = 2550; // the music option and the two musics
constexpr int R3 = 3795; // Frame5
constexpr int G4 = 3930; // the template option and the background picture
constexpr int R4 = 4800; // Frame6
constexpr int G5 = 4935; // the print option and the software path
constexpr int G6 = 5790; // the three buttons
constexpr int RowStep = 405;
}

Form1::Form1(core::Session& session)
    : QWidget(nullptr)
    , session(session)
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
    placeControls();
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
        l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        return l;
    };
    auto box = [this](const QString& text) {
        auto* b = new QLineEdit(text, Frame1);
        b->setLayoutDirection(Qt::LeftToRight);
        b->setMaxLength(std::numeric_limits<int>::max());
        b->setCursorPosition(0);
        return b;
    };
    auto countBox = [&box](const QString& text) {
        QLineEdit* b = box(text);
        b->setAlignment(Qt::AlignCenter);
        return b;
    };
    auto browse = [this]() {
        auto* b = new QPushButton(Frame1);
        b->setIcon(QIcon(QStringLiteral(":/images/Browse.png")));
        b->setIconSize(QSize(16, 17));
        return b;
    };
    auto option = [](const QString& caption, QWidget* parent) {
        auto* o = new QRadioButton(caption, parent);
        o->setLayoutDirection(Qt::RightToLeft);
        return o;
    };
    auto rule = [this]() {
        auto* r = new QFrame(Frame1);
        r->setFrameShape(QFrame::HLine);
        r->setFrameShadow(QFrame::Sunken);
        return r;
    };
    auto deco = [this](const char* image) {
        auto* p = new QLabel(Frame1);
        p->setPixmap(QPixmap(QString::fromLatin1(image)));
        p->setScaledContents(true);
        return p;
    };

    Label7 = label(QStringLiteral("مسير متون ورودي:"));
    Text1 = box(QStringLiteral("Resources"));
    Command9 = browse();
    Label8 = label(QStringLiteral("مسير ساخت خروجي:"));
    idir = box(QStringLiteral("Data"));
    Command2 = browse();
    Label2 = label(QStringLiteral("رديف اول:"));
    title = countBox(QStringLiteral("2"));
    Label3 = label(QStringLiteral("رديف دوم:"));
    matn = countBox(QStringLiteral("2"));
    Label4 = label(QStringLiteral("رديف سوم:"));
    shenas = countBox(QStringLiteral("2"));
    Picture[2] = deco(":/images/Folders.png");
    Frame2 = rule();
    Label9 = label(QStringLiteral("انتخاب:"));
    dataName = new RtlComboBox(Frame1);
    dataName->setEditable(false);
    dataName->setLayoutDirection(Qt::RightToLeft);
    dataName->setItemDelegate(new RtlLineDelegate(dataName));
    Label6 = label(QStringLiteral("تصوير مجموعه:"));
    index = box(QStringLiteral("Resources\\MyBook.jpg"));
    Command5 = browse();
    Picture[3] = deco(":/images/Collection.png");
    Frame3 = rule();
    Frame4 = new QFrame(Frame1);
    Frame4->setFrameShape(QFrame::NoFrame);
    bMus[0] = option(QStringLiteral("فعال"), Frame4);
    bMus[1] = option(QStringLiteral("غير فعال"), Frame4);
    Label1 = label(QStringLiteral("موزيك اول:"));
    Mus1 = box(QStringLiteral("Resources\\MySound1.mp3"));
    Command6 = browse();
    Label10 = label(QStringLiteral("موزيك دوم:"));
    Mus2 = box(QStringLiteral("Resources\\MySound2.mp3"));
    Command7 = browse();
    Picture[4] = deco(":/images/Music.png");
    Frame5 = rule();
    Label11 = label(QStringLiteral("انتخاب الگو:"));
    Olgoo[0] = option(QStringLiteral("الگوي اول"), Frame1);
    Olgoo[1] = option(QStringLiteral("الگوي دوم"), Frame1);
    Label14 = label(QStringLiteral("تصوير پيش") + core::ZWNJ + QStringLiteral("زمينه:"));
    Back = box(QStringLiteral("Resources\\MyBack.jpg"));
    Command8 = browse();
    Picture[5] = deco(":/images/Template.png");
    Frame6 = rule();
    Pcheck = new QCheckBox(QStringLiteral("ايجاد امكان پرينت در نرمافزار"), Frame1);
    Pcheck->setLayoutDirection(Qt::RightToLeft);
    Label5 = label(QStringLiteral("مسير ايجاد نرمافزار:"));
    ExBox = box(QStringLiteral("Export"));
    Command1 = browse();
    Picture[6] = deco(":/images/Software.png");
    auto button = [this](const QString& caption, const char* image) {
        auto* b = new QPushButton(QIcon(QString::fromLatin1(image)), caption, Frame1);
        b->setIconSize(QSize(16, 16));
        return b;
    };
    Command10 = button(QStringLiteral("خروجي"), ":/images/Output.png");
    Command3 = button(QStringLiteral("بعدي"), ":/images/Next.png");
    Command4 = button(QStringLiteral("راهنما"), ":/images/Help.png");
    // Enter on a focused button presses that button; elsewhere it presses Next (see eventFilter).
    for (QPushButton* b : { Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8,
             Command9, Command10 })
        b->setAutoDefault(true);
    Command3->setDefault(true);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
}

void Form1::placeControls()
{
    // Fixed single border, a minimise box and no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(QIcon(QStringLiteral(":/images/Icon.png")));
    setFont(platform::windowFont());
    setFixedSize(platform::pixels(4635), platform::pixels(8190));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The banner is a little wider than the window; it stands centred.
    place(Picture1, (4635 - 4725) / 2, 0, 4725, 1860);
    Picture1->setPixmap(QPixmap(QStringLiteral(":/images/Banner.png")));
    Picture1->setScaledContents(true);
    place(Frame1, 0, 1860, 4635, 8190 - 1860);
    Frame1->setFrameShape(QFrame::NoFrame);

    auto row = [](QLabel* l, QWidget* field, QPushButton* browse, int top) {
        place(l, LabelLeft, top, LabelWidth, RowHeight);
        if (browse) {
            place(field, FieldLeft, top, FieldWidth, RowHeight);
            place(browse, BrowseLeft, top, BrowseWidth, RowHeight);
        } else {
            place(field, BrowseLeft, top, FieldLeft + FieldWidth - BrowseLeft, RowHeight);
        }
    };
    auto rule = [](QFrame* r, int top) { place(r, RuleLeft, top, RuleWidth, 30); };
    auto deco = [](QLabel* p, int top) { place(p, DecoLeft, top, DecoSize, DecoSize); };

    // Top group: labels above the path boxes, the row counts in a column at their right.
    const int labelHeight = 255;
    place(Label7, FieldLeft, G1, PathWidth, labelHeight);
    place(Text1, FieldLeft, G1 + labelHeight, PathWidth, RowHeight);
    place(Command9, BrowseLeft, G1 + labelHeight, BrowseWidth, RowHeight);
    const int second = G1 + labelHeight + RowHeight + 90;
    place(Label8, FieldLeft, second, PathWidth, labelHeight);
    place(idir, FieldLeft, second + labelHeight, PathWidth, RowHeight);
    place(Command2, BrowseLeft, second + labelHeight, BrowseWidth, RowHeight);
    const int countStep = (second + labelHeight - G1) / 2;
    QLabel* countLabels[] = { Label2, Label3, Label4 };
    QLineEdit* counts[] = { title, matn, shenas };
    for (int i = 0; i < 3; ++i) {
        place(counts[i], CountLeft, G1 + i * countStep, CountWidth, RowHeight);
        place(countLabels[i], CountLabelLeft, G1 + i * countStep, LabelRight - CountLabelLeft, RowHeight);
    }
    deco(Picture[2], G1);
    rule(Frame2, R1);

    row(Label9, dataName, nullptr, G2);
    row(Label6, index, Command5, G2 + RowStep);
    deco(Picture[3], G2);
    rule(Frame3, R2);

    // The music option: "active" at the right, "inactive" at its left.
    place(Frame4, FieldLeft, G3, LabelRight - FieldLeft, RowHeight);
    const int optionWidth = 1050;
    bMus[0]->setGeometry(
        Frame4->width() - platform::pixels(optionWidth), 0, platform::pixels(optionWidth), Frame4->height());
    bMus[1]->setGeometry(Frame4->width() - 2 * platform::pixels(optionWidth), 0,
        platform::pixels(optionWidth), Frame4->height());
    row(Label1, Mus1, Command6, G3 + RowStep);
    row(Label10, Mus2, Command7, G3 + 2 * RowStep);
    deco(Picture[4], G3);
    rule(Frame5, R3);

    place(Label11, LabelLeft, G4, LabelWidth, RowHeight);
    place(Olgoo[0], FieldLeft + FieldWidth - optionWidth, G4, optionWidth, RowHeight);
    place(Olgoo[1], FieldLeft + FieldWidth - 2 * optionWidth, G4, optionWidth, RowHeight);
    row(Label14, Back, Command8, G4 + RowStep);
    deco(Picture[5], G4);
    rule(Frame6, R4);

    place(Pcheck, FieldLeft, G5, LabelRight - FieldLeft, RowHeight);
    row(Label5, ExBox, Command1, G5 + RowStep);
    deco(Picture[6], G5);

    // Output at the left, Next in the middle, Help at the right.
    const int buttonWidth = 1380, buttonHeight = 420, gap = (RuleWidth - 3 * buttonWidth) / 2;
    place(Command10, RuleLeft, G6, buttonWidth, buttonHeight);
    place(Command3, RuleLeft + buttonWidth + gap, G6, buttonWidth, buttonHeight);
    place(Command4, RuleLeft + 2 * (buttonWidth + gap), G6, buttonWidth, buttonHeight);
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
    // Enter that no focused button took reaches the frame: it presses Next.
    Frame1->installEventFilter(this);
}

namespace {
// Set on a box that a mouse press is focusing, so that the same press does not undo its select-all.
const char* const FocusedByMouse = "darvenkFocusedByMouse";
// Set on a box that holds the focus while its window is inactive or a pop-up is open.
const char* const KeptFocus = "darvenkKeptFocus";

// Focus that leaves or enters with the whole window (another window activated, a message box, a
// pop-up) is no move between the window's own controls.
bool windowFocusChange(const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* b = qobject_cast<QLineEdit*>(watched)) {
            // The box that had the focus before its window was left gets it back as it was.
            const bool returning = windowFocusChange(event) && b->property(KeptFocus).toBool();
            b->setProperty(KeptFocus, false);
            if (!returning) {
                // Typing into a box replaces its whole text.
                b->selectAll();
                b->setProperty(
                    FocusedByMouse, static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason);
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (auto* b = qobject_cast<QLineEdit*>(watched); b && b->property(FocusedByMouse).toBool()) {
            // The click that gave the focus keeps the whole text selected.
            b->setProperty(FocusedByMouse, false);
            b->selectAll();
            return true;
        }
        break;
    case QEvent::FocusOut:
        if (auto* b = qobject_cast<QLineEdit*>(watched)) {
            b->setProperty(FocusedByMouse, false);
            b->setProperty(KeptFocus, windowFocusChange(event));
        }
        if (windowFocusChange(event))
            break;
        if (watched == title)
            title_LostFocus();
        else if (watched == matn)
            matn_LostFocus();
        else if (watched == shenas)
            shenas_LostFocus();
        break;
    case QEvent::KeyRelease:
        if (watched == bMus[0] || watched == bMus[1]) {
            const auto* key = static_cast<QKeyEvent*>(event);
            bMus_KeyUp(watched == bMus[0] ? 0 : 1, key->key(), int(key->modifiers()));
        }
        break;
    case QEvent::KeyPress:
        if (watched == Frame1) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Command3->click();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::Form_Load()
{
    session.trapErrors(39, [this] {
        session.Fso = std::make_unique<platform::FileSystem>();
        LogMe(QStringLiteral("Closing last log.\r\n\r\n") + QString(22, QChar('=')) + QStringLiteral("\r\n"));
        LogMe(platform::Application::title() + QStringLiteral(" v")
            + QString::number(platform::Application::major()) + QStringLiteral(".")
            + QString::number(platform::Application::minor()) + QStringLiteral(".")
            + QString::number(platform::Application::revision()) + QStringLiteral(" started."));
        Gulset();
        TextFolderName = QStringLiteral("TXT");
        XmlFolderName = QStringLiteral("_xml");
        // Selecting it runs its click handler.
        bMus[0]->setChecked(true);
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
    session.Fso.reset();
    Forms::endProgram();
}

QString Form1::Tesko()
{
    const QString credit
        = QStringLiteral("<credit>") + platform::Application::webAddress() + QStringLiteral("</credit>");
    const QString list = QStringList { QStringLiteral("TXT"), QStringLiteral("_xml"),
        QStringLiteral("Index.xml"), QStringLiteral("pgTitle"), QStringLiteral("pgMain"),
        QStringLiteral("pgMain"), credit, QStringLiteral("htm") }
                             .join(QChar('|'));
    QString stored = list;
    stored.replace(QStringLiteral("BookTXT"), QStringLiteral("TXT"));
    stored.replace(QStringLiteral("BookTitle"), QStringLiteral("Index"));
    stored.replace(QStringLiteral("aBook0"), QStringLiteral("aTitle0"));
    session.setVintra(stored);
    LogMe(list.section(QChar('|'), 0, 0) + QStringLiteral(".") + list.section(QChar('|'), -1)
        + QStringLiteral(" exists!"));
    return list;
}

void Form1::Gulset()
{
    session.setVintra(Tesko());
}

void Form1::LogMe(const QString& arg1)
{
    session.LogMe(arg1);
}

void Form1::bepayam(qint16 paynum)
{
    session.bepayam(paynum);
}

QString Form1::DoSlash(const QString& iPa)
{
    return core::slashLoose(iPa);
}

QString Form1::inputTextsFolder() const
{
    return Text1->text();
}

QString Form1::outputBuildFolder() const
{
    return idir->text();
}

bool Form1::hasCollections() const
{
    return dataName->count() >= 1;
}

QString Form1::selectedCollection() const
{
    return dataName->currentText();
}

void Form1::Command4_Click()
{
    session.trapErrors(33, [] { Forms::showHelpWindow(); });
}

// The focus reaches the combo once its window is the active one, as when the user comes back to it.
void Form1::focusDataName()
{
    activateWindow();
    dataName->setFocus(Qt::OtherFocusReason);
}
