#include "format/Form3.h"

#include "Forms.h"
#include "core/Commands.h"
#include "core/Marks.h"
#include "core/PathJoin.h"
#include "format/CaptionGapCheckBox.h"
#include "format/RightToLeft.h"
#include "platform/FileSystem.h"
#include "platform/Twips.h"
#include "platform/WindowFont.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/widgets/TaskBar.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <limits>

using core::CRLF;
using core::RLM;
using core::Session;
using core::slashStrict;
using core::ZWNJ;

namespace {
// The instruction text the working text starts with, four lines each ending in a line break.
QString instructionText()
{
    return QStringLiteral("متن در اين محل نمايش داده مي") + RLM
        + QStringLiteral("شود و شما  پس از انتخاب هر بخش از متن، با فشردن دگمه مربوطه نوع آن بخش را ") + CRLF
        + QStringLiteral("انتخاب مي") + RLM + QStringLiteral("كنيد و در نهايت تمام متن قطعه قطعه خواهد شد!")
        + RLM + CRLF + QStringLiteral("براي ويرايش متن انتخاب شده، روي عنوان آن در فهرست عناوين كليك كنيد.")
        + RLM + CRLF
        + QStringLiteral(
            "براي ايجاد گالري دو راه وجود دارد؛ يك مجموعه به عنوان گالري انتخاب شود و ياداخل يك مجموعه "
            "بعضي از تيترها به گالري تبديل شود. براي استفاده از روش دوم ابتدا تيتر مورد نظر را انتخاب "
            "كرده و سپس در صفحه ويرايش، آن را به گالري تبديل نماييد.")
        + RLM + CRLF;
}

// An index line is drawn on one row: the line breaks a marked text brings along show as blanks,
// while the line itself keeps them.
class OneRowLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        QString shown = QStyledItemDelegate::displayText(value, locale);
        for (QChar& c : shown)
            if (c == QChar('\r') || c == QChar('\n') || c == QChar(QChar::LineSeparator)
                || c == QChar(QChar::ParagraphSeparator))
                c = QChar(' ');
        return shown;
    }
};

// "Fn :كليد ميانبر", the shortcut tooltip of a command.
QString keyTip(int n)
{
    return QStringLiteral("F") + QString::number(n) + QStringLiteral(" :كليد ميان") + ZWNJ
        + QStringLiteral("بر");
}

// The buttons of the format commands that stand in an area, made on its parent in their order.
void makeCommands(
    std::array<QPushButton*, core::commands::Count>& Com, core::commands::Area area, QWidget* parent)
{
    const auto table = core::commands::table();
    for (size_t i = 0; i < table.size(); ++i) {
        const core::commands::Command& c = table[i];
        if (c.area != area)
            continue;
        Com[i] = new QPushButton(c.caption, parent);
        if (c.tipKey)
            Com[i]->setToolTip(keyTip(c.tipKey));
    }
}
}

static void initFormImages()
{
    Q_INIT_RESOURCE(images);
}

Form3::Form3(Session& session)
    : QWidget(nullptr)
    , session(session)
{
    initFormImages();
    // A window of its own, not a tool window: a window manager keeps a tool window above the
    // program's other windows, and the main window could not come over it. It is left out of the
    // task bar all the same; the hints keep its sizable border with minimise and maximise boxes.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint);
    platform::leaveOutOfTaskBar(this);
    setWindowTitle(QStringLiteral("Format data"));
    setWindowIcon(QIcon(QStringLiteral(":/images/Icon.png")));
    setLayoutDirection(Qt::LeftToRight);
    setFont(platform::windowFont(8.25));

    Label1 = new QLabel(QStringLiteral("متن") + ZWNJ + QStringLiteral("هاي ورودي:"), this);
    auto* inputTexts = new platform::ListBox(this);
    books = inputTexts;
    makeCommands(Com, core::commands::Area::Window, this);

    Frame2 = new QFrame(this);
    bname = new QLineEdit(Frame2);
    // The commands append whole selections to the collection title: no length limit of the box's own.
    bname->setMaxLength(std::numeric_limits<int>::max());
    Label2 = new QLabel(Frame2);
    BookLabel = new QLabel(QStringLiteral("عنوان مجموعه:"), Frame2);
    Label3 = new QLabel(QStringLiteral("عناوين فهرست:"), Frame2);
    bindex = new platform::ListBox(Frame2);
    bindex->setItemDelegate(new OneRowLines(bindex));
    // One row per entry: a list of a whole book's entries is laid out without measuring each line.
    bindex->setUniformItemSizes(true);

    Frame1 = new QFrame(this);
    makeCommands(Com, core::commands::Area::CommandBar, Frame1);
    Chek = new QCheckBox(QStringLiteral("با حذف"), Frame1);
    Chek->setToolTip(keyTip(core::commands::DeleteBoxKey));

    matn = new platform::RichTextBox(this);
    matn->useVisibleLayout(); // the working text holds a whole book
    ConRT = new platform::RichTextBox(this);
    ConRT->lower();

    Frame3 = new QFrame(this);
    HazC[12] = new QPushButton(QStringLiteral("<<<"), Frame3);
    auto* p22 = new CaptionGapCheckBox(QStringLiteral("حذف تمامي پاراگراف") + ZWNJ
            + QStringLiteral("ها و ايجاد پاراگراف بر اساس           كلمه در هر سطر"),
        Frame3);
    P22 = p22;
    chnd = new QLineEdit(QStringLiteral("22"), Frame3);
    p22->setControlInGap(chnd);
    chnd->setToolTip(QStringLiteral("از 10 تا 30") + RLM);
    HazP = new QCheckBox(QStringLiteral("با حذف پاراگراف") + RLM + QStringLiteral("هاي اصلي"), Frame3);
    HazP->setChecked(true);
    Noghte = new QCheckBox(QStringLiteral("همراه با درج پاراگراف پس از علائم نگارشي «. - ؟ - !»"), Frame3);
    Noghte->setChecked(true);

    Frame4 = new GalleryPanel(this);
    Command1 = Frame4->folderButton;
    ShPath = Frame4->ShPath;
    IMF = Frame4->IMF;
    IMG = Frame4->IMG;
    Label14 = Frame4->Label14;
    IMN = Frame4->IMN;
    IMJ = Frame4->IMJ;
    IMC = Frame4->IMC;
    VSC = Frame4->VSC;
    // The panel's own controls here: a button that is never shown, under the cells, and the
    // gallery command below a rule.
    SelAll = new QPushButton(QStringLiteral("انتخاب همه"), Frame4);
    SelAll->hide();
    SelAll->stackUnder(IMF[0]);
    Frame5 = new QFrame(Frame4);
    makeCommands(Com, core::commands::Area::GalleryPanel, Frame4);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start(); // the Format side watches from the moment the window is loaded

    // Fonts, reading directions and alignments.
    for (platform::RichTextBox* box : { matn, ConRT })
        box->setFont(platform::windowFont(9.75));
    SelAll->setFont(platform::windowFont(6.75));
    for (QWidget* w : std::initializer_list<QWidget*> { Label1, BookLabel, Label3, bname, bindex, chnd })
        rightToLeft(w);
    for (QCheckBox* box : { HazP, Noghte, P22 })
        rightToLeftCheckBox(box);
    // Every check box has its box at the right of its caption.
    rightToLeft(Chek);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute;
    Label1->setAlignment(right | Qt::AlignTop);
    Label3->setAlignment(right | Qt::AlignTop);
    bname->setAlignment(right | Qt::AlignVCenter);
    chnd->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    BookLabel->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    Label2->setAutoFillBackground(true);
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::Window, QColor(0xC0, 0xE0, 0xFF));
    Label2->setPalette(blue);
    for (QFrame* f : { Frame1, Frame2, Frame3 })
        f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame5->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    matn->setText(instructionText());

    placeDesignGeometry();
    Frame4->raise();
    // Centred on the screen, its title bar kept on it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(std::max(area.left(), area.left() + (area.width() - width()) / 2),
            std::max(area.top(), area.top() + (area.height() - height()) / 2));
    }

    for (size_t i = 0; i < Com.size(); ++i)
        connect(Com[i], &QPushButton::clicked, this, [this, i] { Com_Click(int(i)); });
    connect(HazC[12], &QPushButton::clicked, this, [this] { HazC_Click(12); });
    connect(Frame4, &GalleryPanel::tickClicked, this, [this](int cell) { IMC_MouseUp(cell); });
    connect(Frame4, &GalleryPanel::pageMoved, this, [this] { VSC_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // A line chosen by the keyboard opens its text as a click does.
    connect(inputTexts, &platform::ListBox::lineClicked, this, [this] { books_Click(); });
    connect(matn, &platform::RichTextBox::keyDown, this,
        [this](int* key, Qt::KeyboardModifiers shift) { matn_KeyDown(*key, int(shift)); });
    connectCuttingBar();
    connectInputEvents();
    model.setIndexView(this);
}

Form3::~Form3() = default;

// The design places, in twips.
void Form3::placeDesignGeometry()
{
    resize(platform::pixels(12405), platform::pixels(9360));
    setTwips(Label1, 9690, 300, 2580, 300);
    setTwips(books, 9615, 570, 2745, 1620);
    setTwips(Frame2, 60, 60, 9525, 2190);
    setTwips(bname, 60, 150, 5040, 330);
    setTwips(BookLabel, 5175, 195, 2565, 300);
    setTwips(Label2, 5145, 225, 2655, 180);
    setTwips(Label3, 7710, 225, 1695, 300);
    setTwips(bindex, 60, 510, 9390, 1620);
    setTwips(Frame1, 60, 2220, 12300, 720);
    setTwips(Chek, 2895, 315, 795, 210);
    const auto table = core::commands::table();
    for (size_t i = 0; i < table.size(); ++i) {
        const platform::Twips& t = table[i].place;
        setTwips(Com[i], t.left, t.top, t.width, t.height);
    }
    setTwips(matn, 60, 3000, 12300, 5895);
    setTwips(ConRT, 6045, 3885, 1830, 1425);
    setTwips(Frame3, 75, 8865, 12300, 450);
    setTwips(HazC[12], 11655, 135, 495, 255);
    setTwips(P22, 6450, 165, 5400, 210);
    setTwips(chnd, 7815, 135, 420, 285);
    setTwips(HazP, 4245, 165, 2130, 210);
    setTwips(Noghte, 60, 165, 4020, 210);
    setTwips(Frame4, 60, 540, 12300, 8760);
    setTwips(Command1, 120, 180, 420, 315);
    setTwips(ShPath, 645, 240, 11490, 240);
    setTwips(SelAll, 11265, 180, 915, 315);
    for (size_t i = 0; i < IMF.size(); ++i) {
        setTwips(IMF[i], 105, 480 + 1530 * int(i), 11655, 1530);
        setTwips(IMG[i], 9570, 195, 1980, 1215);
        setTwips(Label14[i], 8490, 300, 1020, 375);
        setTwips(IMN[i], 150, 270, 8280, 315);
        setTwips(IMJ[i], 180, i == 3 ? 660 : 645, 9180, 240);
        setTwips(IMC[i], 8010, 1110, 1365, 315);
    }
    setTwips(VSC, 11835, 555, 345, 7560);
    setTwips(Frame5, 90, 8220, 12135, 30);
    // The words-per-line box stands in the gap of its check box's caption; the cutting button
    // covers that check box's box, whose value nothing reads.
    chnd->raise();
    HazC[12]->raise();
}

void Form3::registerHandBacks(Session& session)
{
    // The inline picture command's picker.
    session.registerHandBack(
        QStringLiteral("IMG"), Session::Picker::File, [](const std::function<QString()>& value) {
            const QString picked = value();
            Forms::form3().InIMG = picked;
        });
    // The gallery panels' folder pickers: the panel is cleared, then the folder listed in it.
    const auto galleryFolder = [](int which) {
        return [which](const std::function<QString()>& value) {
            Form3& f = Forms::form3();
            f.RemFol(which);
            f.SetGalFol(value(), which);
        };
    };
    session.registerHandBack(QStringLiteral("FolPath"), Session::Picker::Folder, galleryFolder(0));
    session.registerHandBack(QStringLiteral("FolPath2"), Session::Picker::Folder, galleryFolder(1));
}

QString Form3::DoSlash(const QString& iPa)
{
    return slashStrict(iPa);
}
