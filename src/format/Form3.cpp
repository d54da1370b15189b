#include "format/Form3.h"

#include "app/PathJoin.h"
#include "platform/RichTextBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {
const QChar RLM(0x200F);
const QChar ZWNJ(0x200C);

// "Fn :كليد ميانبر", the shortcut tooltip of a command.
QString keyTip(int n)
{
    return QStringLiteral("F") + QString::number(n) + QStringLiteral(" :كليد ميان") + ZWNJ + QStringLiteral("بر");
}
}

Form3::Form3()
    : QWidget(nullptr)
{
    setWindowTitle(QStringLiteral("Format data"));

    Label1 = new QLabel(QStringLiteral("متن") + ZWNJ + QStringLiteral("هاي ورودي:"), this);
    books = new QListWidget(this);
    Com[12] = new QPushButton(QStringLiteral("ايجاد گالري تصوير"), this);
    Com[12]->setToolTip(keyTip(6));

    Frame2 = new QFrame(this);
    bname = new QLineEdit(Frame2);
    Label2 = new QLabel(Frame2);
    BookLabel = new QLabel(QStringLiteral("عنوان مجموعه:"), Frame2);
    Label3 = new QLabel(QStringLiteral("عناوين فهرست:"), Frame2);
    bindex = new QListWidget(Frame2);

    Frame1 = new QFrame(this);
    const struct {
        int index;
        const char16_t* caption;
        int key;
    } commands[] = {
        { 0, u"عنوان", 5 },
        { 1, u"شناسنامه", 6 },
        { 2, u"تيتر", 2 },
        { 3, u"متن مرتبط", 3 },
        { 4, u"حذف متن", 11 },
        { 5, u"( )", 0 },
        { 6, u"-", 0 },
        { 7, u":", 0 },
        { 8, u"؛", 0 },
        { 9, u"تيتر اصلي (0)", 1 },
        { 10, u"پايان", 4 },
        { 11, u"ساخت فايل", 0 },
    };
    for (const auto& c : commands) {
        QString caption = QString::fromUtf16(c.caption);
        if (c.index == 9)
            caption += RLM;
        Com[size_t(c.index)] = new QPushButton(caption, Frame1);
        if (c.key)
            Com[size_t(c.index)]->setToolTip(keyTip(c.key));
    }
    Chek = new QCheckBox(QStringLiteral("با حذف"), Frame1);
    Chek->setToolTip(keyTip(7));

    matn = new platform::RichTextBox(this);
    ConRT = new platform::RichTextBox(this);
    ConRT->lower();

    Frame3 = new QFrame(this);
    HazC[12] = new QPushButton(QStringLiteral("<<<"), Frame3);
    P22 = new QCheckBox(QStringLiteral("حذف تمامي پاراگراف") + ZWNJ
            + QStringLiteral("ها و ايجاد پاراگراف بر اساس           كلمه در هر سطر"),
        Frame3);
    chnd = new QLineEdit(QStringLiteral("22"), Frame3);
    chnd->setToolTip(QStringLiteral("از 10 تا 30") + RLM);
    HazP = new QCheckBox(QStringLiteral("با حذف پاراگراف") + RLM + QStringLiteral("هاي اصلي"), Frame3);
    HazP->setChecked(true);
    Noghte = new QCheckBox(QStringLiteral("همراه با درج پاراگراف پس از علائم نگارشي «. - ؟ - !»"), Frame3);
    Noghte->setChecked(true);

    Frame4 = new QFrame(this);
    Command1 = new QPushButton(Frame4);
    ShPath = new QLabel(QStringLiteral("C:\\windows\\system32"), Frame4);
    SelAll = new QPushButton(QStringLiteral("انتخاب همه"), Frame4);
    SelAll->hide();
    for (size_t i = 0; i < IMF.size(); ++i) {
        IMF[i] = new QFrame(Frame4);
        IMG[i] = new QLabel(IMF[i]);
        Label14[i] = new QLabel(QStringLiteral("عنوان تصوير:"), IMF[i]);
        IMN[i] = new QLineEdit(IMF[i]);
        IMJ[i] = new QLabel(QStringLiteral("*.jpg"), IMF[i]);
        IMC[i] = new QCheckBox(QStringLiteral("انتخاب تصوير"), IMF[i]);
    }
    VSC = new QScrollBar(Qt::Vertical, Frame4);
    Frame5 = new QFrame(Frame4);
    Com[13] = new QPushButton(QStringLiteral("ساخت گالري از تصاوير انتخاب شده"), Frame4);
    Com[13]->setToolTip(keyTip(6));
    Frame4->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setInterval(100);

    for (size_t i = 0; i < Com.size(); ++i)
        connect(Com[i], &QPushButton::clicked, this, [this, i] { Com_Click(int(i)); });
    connect(HazC[12], &QPushButton::clicked, this, [this] { HazC_Click(12); });
    connect(books, &QListWidget::itemClicked, this, [this] { books_Click(); });
    connect(matn, &platform::RichTextBox::keyDown, this,
        [this](int* key, Qt::KeyboardModifiers shift) { matn_KeyDown(*key, int(shift)); });
    connectCuttingBar();
}

Form3::~Form3() = default;

QString Form3::DoSlash(const QString& iPa)
{
    return slashStrict(iPa);
}
