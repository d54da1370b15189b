/*
 * Edits one entry of a collection: its title, rich text, attached paths, background picture and
 * gallery. Form_Load creates the file system object and then calls the host's ShowEdit; showEntry
 * spreads an entry over the controls and editedEntry gathers it again, with the background's path
 * kept in Image1's Tag. Saving, removing and the gallery's work belong to the host behind
 * formatWindow, so the window itself only checks paths and edits text. File choices come back
 * indirectly: a button opens the picker under a key, and the function registered for that key in
 * registerHandBacks fills the control if an editor is open.
 */
#include "format/Form6.h"

#include "Forms.h"
#include "core/Collection.h"
#include "core/EntryEditing.h"
#include "core/ErrorTrap.h"
#include "core/Marks.h"
#include "core/PathJoin.h"
#include "core/TextRoutines.h"
#include "format/RightToLeft.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/WindowFont.h"
#include "platform/widgets/Centring.h"
#include "platform/widgets/PathBox.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/widgets/TaskBar.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <limits>

using core::CRLF;
using core::EntryFields;
using core::raiseError;
using core::RLM;
using core::Session;
using core::slashStrict;
using core::ZWNJ;

namespace {
// The window whose entry is edited, and whose procedures the buttons and the menu run.
EntryEditorHost& formatWindow()
{
    return Forms::entryEditorHost();
}

// The thumbnail's tooltips: "click to change the background!" as designed and after a background
// was removed, "click to remove the background!" while one is shown.
QString designTip()
{
    return QStringLiteral("براي تغيير پس") + ZWNJ + QStringLiteral("زمينه كليك كنيد!");
}
QString changeTip()
{
    return QStringLiteral("براي تغيير پس") + RLM + QStringLiteral("زمينه كليك كنيد!") + RLM;
}
QString removeTip()
{
    return QStringLiteral("براي حذف پس") + RLM + QStringLiteral("زمينه كليك كنيد!") + RLM;
}

QString galleryOnCaption()
{
    return QStringLiteral("تبديل به گالري");
}
QString galleryOffCaption()
{
    return QStringLiteral("حذف گالري");
}

// Takes twips, as the numbers in placeControls are, and converts them to pixels in one step.
// Nothing is stored, since this window has a fixed size and is not laid out again.
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(platform::twipsRect(left, top, width, height));
}

// The picture of a path text, decoded straight at the size it is shown at; a null image when the
// file cannot be read as a picture.
QImage pictureAt(const QString& pathText, const QSize& size)
{
    // The path text is first turned into the host's form, whose bytes decodeName then reads in the
    // encoding used for file names.
    QImageReader reader(QFile::decodeName(platform::Paths::toHost(pathText).c_str()));
    // The scaled size is taken as it is, without keeping the picture's proportions, which suits a
    // label that stretches its contents. An empty size leaves the picture at its own size.
    if (!size.isEmpty())
        reader.setScaledSize(size);
    return reader.read();
}

// Gives the button numbers that matn_MouseUp expects: 1 for left, 2 for right, 4 for middle. Other
// buttons give 0, which opens no menu.
int vbButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}
}

// A click counts on release and only inside the label, so a press can still be called off by
// dragging the pointer away before letting go.
void Thumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// Q_INIT_RESOURCE must be used outside a namespace, which is why this function stands apart from
// the helpers above. It registers the images explicitly, which Qt needs when resources are linked
// in from a static library.
static void initEditImages()
{
    Q_INIT_RESOURCE(images);
}

Form6::Form6(Session& session)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , session(session)
{
    initEditImages();
    setWindowTitle(QStringLiteral("Edit paragraph"));
    platform::leaveOutOfTaskBar(this);
    setFont(platform::windowFont(8.25));
    // The window itself stays left to right; controls with right-to-left text are switched one by
    // one.
    setLayoutDirection(Qt::LeftToRight);

    // AlignLeading follows the label's own direction, so in a right-to-left label the text starts
    // at the right edge.
    auto label = [this](const QString& caption) {
        auto* l = new QLabel(caption, this);
        rightToLeft(l);
        l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        return l;
    };
    auto pathBox = [this] {
        auto* b = new QLineEdit(this);
        b->setLayoutDirection(Qt::LeftToRight);
        // QLineEdit otherwise stops at 32767 characters and cuts longer text, which would change
        // an entry merely by showing it.
        b->setMaxLength(std::numeric_limits<int>::max());
        return b;
    };
    auto browse = [this] {
        auto* b = new QPushButton(this);
        b->setIcon(QIcon(QStringLiteral(":/images/Browse.png")));
        b->setIconSize(QSize(16, 17));
        return b;
    };

    // In the tab order: the title, the text, each attachment row, save, remove; the gallery last.
    bname = new QLineEdit(this);
    rightToLeft(bname);
    // AlignAbsolute keeps Qt from mirroring AlignRight to the left in a right-to-left box.
    bname->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    bname->setMaxLength(std::numeric_limits<int>::max());
    Label3 = label(QStringLiteral("عنوان فهرست:"));
    matn = new platform::RichTextBox(this);
    matn->setFont(platform::windowFont(9.75));
    Command5 = browse();
    picB = pathBox();
    btn[1] = new QPushButton(QStringLiteral("حذف فايل ضميمه"), this);
    Label6 = label(QStringLiteral("فايل ضميمه پاراگراف:"));
    Command1 = browse();
    soutB = pathBox();
    btn[2] = new QPushButton(QStringLiteral("حذف صوت متصل"), this);
    Label1 = label(QStringLiteral("صوت متصل به پاراگراف:"));
    Command2 = browse();
    filmB = pathBox();
    btn[3] = new QPushButton(QStringLiteral("حذف فيلم متصل"), this);
    Label2 = label(QStringLiteral("فيلم متصل به پاراگراف:"));
    Image1 = new Thumbnail(this);
    Image1->setScaledContents(true);
    Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Image1->setToolTip(designTip());
    Label4 = new QLabel(QStringLiteral("تصوير پسزمينه اين پاراگراف"), this);
    rightToLeft(Label4);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    btn[4] = new QPushButton(QStringLiteral("ثبت تغييرات و بازگشت به فهرست اصلي عناوين"), this);
    btn[0] = new QPushButton(QStringLiteral("حذف كامل"), this);

    // The members set below are the panel's own controls under this window's names, so
    // placeControls and connectEvents can reach them directly. The panel has to exist before they
    // are read.
    Frame4 = new GalleryPanel(this);
    Command3 = Frame4->folderButton;
    ShPath = Frame4->ShPath;
    VSC = Frame4->VSC;
    IMF = Frame4->IMF;
    IMG = Frame4->IMG;
    IMJ = Frame4->IMJ;
    Label14 = Frame4->Label14;
    IMN = Frame4->IMN;
    IMC = Frame4->IMC;
    btn[5] = new QPushButton(galleryOnCaption(), this);

    popM = new QMenu(this);
    rightToLeftMenu(popM);
    picM = popM->addAction(QStringLiteral("درج تصوير در متن"));
    copyM = popM->addAction(QStringLiteral("كپي متن"));
    cutM = popM->addAction(QStringLiteral("برش متن"));
    pasteM = popM->addAction(QStringLiteral("چسباندن متن"));
    delM = popM->addAction(QStringLiteral("حذف متن"));
    // These depend on the selection and the clipboard, so they start disabled and matn_MouseUp
    // sets them each time the menu is opened. The picture item is not among them; Form_Load
    // decides about that one.
    for (QAction* item : { copyM, cutM, pasteM, delM })
        item->setEnabled(false);

    placeControls();
    connectEvents();
}

Form6::~Form6() = default;

// Positions are in twips, inside the control's parent. The tab order is set at the end, when the
// controls it links have been created.
void Form6::placeControls()
{
    setFixedSize(platform::pixels(9645), platform::pixels(8775));
    // The top row: remove and gallery at the left, the title with its label at the right.
    place(btn[0], 90, 90, 1305, 375);
    place(btn[5], 1440, 90, 1305, 375);
    place(bname, 2880, 120, 5565, 315);
    place(Label3, 8490, 135, 1065, 285);
    place(matn, 90, 540, 9465, 5355);
    // The attachment rows, right to left: clear button, label, path box, browse button.
    const struct {
        QPushButton* clear;
        QLabel* label;
        QLineEdit* box;
        QPushButton* browse;
    } rows[] = { { btn[1], Label6, picB, Command5 }, { btn[2], Label1, soutB, Command1 },
        { btn[3], Label2, filmB, Command2 } };
    // Each row starts 435 below the last, at 6000, 6435 and 6870; with buttons 345 high that
    // leaves a gap of 90.
    int top = 6000;
    for (const auto& r : rows) {
        place(r.clear, 8130, top, 1425, 345);
        place(r.label, 6465, top + 30, 1620, 285);
        place(r.box, 3060, top + 15, 3360, 315);
        place(r.browse, 2595, top + 15, 420, 315);
        top += 435;
    }
    place(Image1, 90, 6000, 2415, 1800);
    place(Label4, 90, 7830, 2415, 255);
    place(btn[4], 2595, 8250, 4455, 420);

    // The gallery panel covers the text, the rows and the thumbnail.
    place(Frame4, 90, 540, 9465, 7620);
    place(Command3, 120, 120, 420, 315);
    place(ShPath, 600, 165, 8340, 240);
    // The cells are stacked without a gap: the first starts at 495, the second at 1905. The
    // offsets of the controls in a cell are the same for each, as they count from the cell and not
    // from the panel.
    for (size_t i = 0; i < IMF.size(); ++i) {
        place(IMF[i], 90, 495 + 1410 * int(i), 8940, 1410);
        place(IMG[i], 6855, 150, 1980, 1140);
        place(Label14[i], 5775, 270, 1020, 300);
        place(IMN[i], 150, 240, 5565, 315);
        place(IMJ[i], 180, 615, 6465, 240);
        place(IMC[i], 5295, 1020, 1365, 315);
    }
    // The bar starts level with the first cell, and its 7050 equals five cell heights of 1410.
    place(VSC, 9090, 495, 300, 7050);
    // Siblings overlap here, so the panel has to be on top to hide them when it is shown. It spans
    // 540 to 8160 from the top, which leaves the top row and the save button at 8250 within reach.
    Frame4->raise();

    QList<QWidget*> order { bname, matn, Command5, picB, btn[1], Command1, soutB, btn[2], Command2, filmB,
        btn[3], btn[4], btn[0], Command3 };
    for (size_t i = 0; i < IMF.size(); ++i)
        order << IMN[i] << IMC[i];
    order << VSC << btn[5];
    // setTabOrder links one pair at a time, so the chain is built from neighbours in the list;
    // starting at 1 gives the first control no predecessor.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Form6::connectEvents()
{
    // The position in btn is the index btn_Click switches on, so the two must be changed together.
    // It is captured by value because the loop variable is gone when a click arrives.
    for (size_t i = 0; i < btn.size(); ++i)
        connect(btn[i], &QPushButton::clicked, this, [this, i] { btn_Click(int(i)); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Image1, &Thumbnail::clicked, this, [this] { Image1_Click(); });
    connect(matn, &platform::RichTextBox::mouseUp, this,
        [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
            matn_MouseUp(vbButton(button), 0, at.x(), at.y());
        });
    connect(picM, &QAction::triggered, this, [this] { picM_Click(); });
    connect(copyM, &QAction::triggered, this, [this] { copyM_Click(); });
    connect(cutM, &QAction::triggered, this, [this] { cutM_Click(); });
    connect(pasteM, &QAction::triggered, this, [this] { pasteM_Click(); });
    connect(delM, &QAction::triggered, this, [this] { delM_Click(); });
    // The focus events of the path boxes reach eventFilter this way, without a subclass of
    // QLineEdit.
    for (QLineEdit* box : { picB, soutB, filmB })
        box->installEventFilter(this);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // A tick the user gives, by the mouse or the keyboard; ticks set by the program give none.
    connect(Frame4, &GalleryPanel::tickClicked, this, [this](int cell) { IMC_MouseUp(cell); });
    connect(Frame4, &GalleryPanel::pageMoved, this, [this] { VSC_Change(); });
}

// The file system object is made before ShowEdit, since showBackground and CHK need it. Form3's
// Form_Load reads its picture template from the same img.bin, so without that file there is
// nothing to insert and the menu item is disabled.
void Form6::Form_Load()
{
    session.trapErrors(77, [this] {
        Fso = std::make_unique<platform::FileSystem>();
        formatWindow().ShowEdit();
        if (!Fso->fileExists(
                slashStrict(platform::Application::folder()) + QStringLiteral("Resources\\img.bin")))
            picM->setEnabled(false);
    });
}

// Runs the button with the given index; showEntry also calls it with 5 to open the gallery. Errors
// inside are trapped under number 70.
void Form6::btn_Click(int index)
{
    session.trapErrors(70, [this, index] {
        switch (index) {
        case 0:
            // The host removes the entry while the editor is still there; the window is taken down
            // afterwards.
            formatWindow().Ohazf();
            unload();
            break;
        case 1:
            // Only the box is emptied. The entry keeps its path until the host takes the edited
            // fields.
            picB->setText(QString());
            break;
        case 2:
            soutB->setText(QString());
            break;
        case 3:
            filmB->setText(QString());
            break;
        case 4:
            // CHK has already told the user what is missing when it returns false, so the save is
            // simply not started and the window stays open for correction.
            if (CHK())
                formatWindow().DoEdit();
            break;
        // A toggle: the panel's present state decides the direction, and the caption names what
        // the next click will do.
        case 5:
            // The panel's own flag, whether or not the window is on the screen yet.
            if (!Frame4->isHidden()) {
                btn[5]->setText(galleryOnCaption());
                Frame4->hide();
                formatWindow().RemGalAll(1);
            } else {
                btn[5]->setText(galleryOffCaption());
                Frame4->show();
                formatWindow().SetGalFol(platform::Application::folder(), 1);
            }
            break;
        default:
            break;
        }
    });
}

// Fills the controls from an entry. There is no error trap here, so a failure, such as a
// background that is no picture, passes to the caller.
void Form6::showEntry(const EntryFields& e, bool titleLocked)
{
    // This goes through the toggle, so the panel must still be hidden; if it were open, the call
    // would close the gallery instead.
    if (e.isGallery)
        btn_Click(5);
    // Cleared first because showBackground leaves the old picture alone when the path is empty or
    // its file is missing.
    Image1->setPixmap(QPixmap());
    bname->setText(e.title);
    if (titleLocked)
        bname->setReadOnly(true);
    matn->setTextRtf(e.text);
    // Every paragraph right to left, then right-aligned; the caret at the start.
    const int length = int(matn->text().size());
    matn->setSelStart(0);
    matn->setSelLength(length);
    // The direction is part of the RTF, so it is changed by swapping the control word in the
    // selection's code and putting the result back. The visible text stays the same, which keeps
    // length valid below.
    matn->setSelRtf(core::text::replaceAll(matn->selRtf(), u"\\ltrpar", u"\\rtlpar"));
    // Putting the RTF back replaces the selection, so the whole text has to be selected again
    // before it is aligned.
    matn->setSelStart(0);
    matn->setSelLength(length);
    matn->setSelAlignment(Qt::AlignRight);
    matn->setSelLength(0);
    setPathText(picB, e.file);
    setPathText(soutB, e.sound);
    setPathText(filmB, e.film);
    // The path must be in Tag before showBackground runs, because it is read from there.
    Image1->Tag = e.background;
    showBackground();
}

// The counterpart of showEntry. The background comes from Tag and not from the picture shown, so a
// path whose file is missing is still handed back unchanged. isHidden is used for the gallery
// because it does not depend on the window being on the screen.
EntryFields Form6::editedEntry() const
{
    EntryFields e;
    e.isGallery = !Frame4->isHidden();
    e.title = bname->text();
    e.text = matn->textRtf();
    e.file = picB->text();
    e.sound = soutB->text();
    e.film = filmB->text();
    e.background = Image1->Tag;
    return e;
}

// Puts the picture and its marker on a line of their own. At caret 0 the order is picture, marker,
// line break; at caret 12 it is line break, picture, marker. The steps rely on each insertion
// leaving the caret behind what it inserted.
void Form6::insertInlinePicture(const QString& templateRtf, const QString& marker)
{
    const core::editing::InlinePicturePlace place
        = core::editing::inlinePicturePlace(matn->text(), matn->selStart());
    // This is done before the caret is set because it moves the caret to the end. Text added there
    // does not shift place.caret.
    if (place.endText) {
        // A blank and a line break at the end: the text keeps its formatting.
        matn->setSelStart(int(matn->text().size()));
        matn->setSelText(QChar(' ') + CRLF);
    }
    matn->setSelStart(place.caret);
    if (place.caret != 0)
        matn->setSelText(CRLF);
    matn->setSelRtf(templateRtf);
    matn->setSelText(marker);
    if (place.caret == 0)
        matn->setSelText(CRLF);
}

// Tells whether the attached paths can be saved. An empty box passes, as an attachment is
// optional. The loop does not stop at the first failure: if sound and film are both missing,
// messages 7 and 8 both appear.
bool Form6::CHK()
{
    bool result = true;
    const struct {
        QLineEdit* box;
        qint16 message;
    } paths[] = { { picB, 6 }, { soutB, 7 }, { filmB, 8 } };
    for (const auto& p : paths)
        if (!p.box->text().isEmpty() && !platform::created(Fso).fileExists(p.box->text())) {
            result = false;
            session.bepayam(p.message);
        }
    return result;
}

// Has three outcomes: false when there is no path or no such file, an error when the file is not a
// readable picture, and true once the picture is shown. A false result leaves the label as it was.
bool Form6::showBackground()
{
    const QString& path = Image1->Tag;
    if (path.isEmpty() || !platform::created(Fso).fileExists(path))
        return false;
    // The contents rectangle leaves out the frame, so the picture is decoded at just the size of
    // the area it fills.
    const QImage picture = pictureAt(path, Image1->contentsRect().size());
    if (picture.isNull())
        raiseError("Invalid picture");
    Image1->setPixmap(QPixmap::fromImage(picture));
    return true;
}

// Called after a picked path has been put in Tag. The tooltip changes only when a picture is
// really shown; otherwise the earlier one stays.
void Form6::TgDo()
{
    session.trapErrors(82, [this] {
        if (showBackground())
            Image1->setToolTip(removeTip());
    });
}

// Only opens the picker; the chosen path arrives later through the function registered under the
// same key in registerHandBacks. The key has to be the same in both places or the choice reaches
// no box.
void Form6::Command5_Click()
{
    session.trapErrors(
        73, [] { Forms::openFilePicker(QStringLiteral("C6d5"), QStringLiteral("*.*"), nullptr); });
}

void Form6::Command1_Click()
{
    session.trapErrors(
        71, [] { Forms::openFilePicker(QStringLiteral("C6d1"), QStringLiteral("*.mp3"), nullptr); });
}

void Form6::Command2_Click()
{
    session.trapErrors(
        72, [] { Forms::openFilePicker(QStringLiteral("C6d2"), QStringLiteral("*.flv"), nullptr); });
}

// One click either removes or chooses, by whether Tag holds a path. Replacing a background
// therefore takes two clicks: the first clears it, the second opens the picker.
void Form6::Image1_Click()
{
    session.trapErrors(81, [this] {
        if (!Image1->Tag.isEmpty()) {
            Image1->Tag.clear();
            Image1->setPixmap(QPixmap());
            Image1->setToolTip(changeTip());
            return;
        }
        Forms::openFilePicker(QStringLiteral("Pasz"), QStringLiteral("*.gif;*.jpg;*.bmp"), nullptr);
    });
}

// Only button 2, the right one, opens the menu. The items are enabled here, at the last moment,
// because neither the selection nor the clipboard is watched in between.
void Form6::matn_MouseUp(int Button, int, int X, int Y)
{
    session.trapErrors(78, [&] {
        if (Button != 2)
            return;
        const bool selected = matn->selLength() > 0;
        for (QAction* item : { copyM, cutM, delM })
            item->setEnabled(selected);
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        // mimeData can be null, so the pointer is tested before it is asked for text.
        pasteM->setEnabled(clip && clip->hasText());
        // Right to left, the menu opens leftwards: its right edge at the pointer.
        popM->popup(matn->mapToGlobal(QPoint(X, Y)) - QPoint(popM->sizeHint().width(), 0));
    });
}

// The clipboard carries plain text only, both ways.
void Form6::copyM_Click()
{
    session.trapErrors(74, [this] { QGuiApplication::clipboard()->setText(matn->selText()); });
}

void Form6::cutM_Click()
{
    session.trapErrors(75, [this] {
        // The copy has to come first: replacing the selection with an empty text deletes it.
        QGuiApplication::clipboard()->setText(matn->selText());
        matn->setSelText(QString());
    });
}

void Form6::pasteM_Click()
{
    session.trapErrors(79, [this] {
        // The clipboard is asked again because another program may have changed it since the menu
        // opened. Without text nothing is inserted, so the selection is kept.
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        if (clip && clip->hasText())
            matn->setSelText(clip->text());
    });
}

void Form6::delM_Click()
{
    session.trapErrors(76, [this] { matn->setSelText(QString()); });
}

void Form6::picM_Click()
{
    formatWindow().DoIMG();
}

// Selects the whole path, so that typing or pasting replaces it.
void Form6::picB_GotFocus()
{
    picB->selectAll();
}

void Form6::soutB_GotFocus()
{
    soutB->selectAll();
}

void Form6::filmB_GotFocus()
{
    filmB->selectAll();
}

void Form6::Command3_Click()
{
    formatWindow().ComClick();
}

void Form6::IMC_MouseUp(int index)
{
    formatWindow().IMCmous(index);
}

void Form6::VSC_Change()
{
    formatWindow().VSCchange();
}

// Shared by the remove button and the close box. The window is hidden first, and the unloading is
// the last step, so nothing here uses the window after it.
void Form6::unload()
{
    hide();
    Forms::unloadForm6();
}

bool Form6::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: the base class gets it afterwards, so the box still handles its
    // focus as usual.
    if (event->type() == QEvent::FocusIn) {
        if (watched == picB)
            picB_GotFocus();
        else if (watched == soutB)
            soutB_GotFocus();
        else if (watched == filmB)
            filmB_GotFocus();
    }
    return QWidget::eventFilter(watched, event);
}

// Centred on the screen by its frame, its title bar kept on it.
void Form6::showEvent(QShowEvent* event)
{
    platform::centreWindow(this);
    QWidget::showEvent(event);
}

// The close box stores nothing.
void Form6::closeEvent(QCloseEvent* event)
{
    event->accept();
    unload();
}

// Ties each picker key to the control that takes the path. The functions hold no window, since an
// editor may be closed or opened again while they stay registered; they look up the current one
// when a value arrives.
void Form6::registerHandBacks(Session& session)
{
    using Value = std::function<QString()>;
    // Only an open editor takes a value.
    const auto into = [](QLineEdit* Form6::*box) {
        // A pointer to the member is captured instead of the box itself, so one function serves
        // whichever editor is open at the time. It is captured by value because it outlives this
        // call.
        return [box](const Value& value) {
            if (Forms::hasForm6())
                setPathText(Forms::form6().*box, value());
        };
    };
    const Session::Picker file = Session::Picker::File;
    session.registerHandBack(QStringLiteral("C6d5"), file, into(&Form6::picB));
    session.registerHandBack(QStringLiteral("C6d1"), file, into(&Form6::soutB));
    session.registerHandBack(QStringLiteral("C6d2"), file, into(&Form6::filmB));
    session.registerHandBack(QStringLiteral("Pasz"), file, [](const Value& value) {
        if (!Forms::hasForm6())
            return;
        Form6& f = Forms::form6();
        // Tag first, then TgDo, which loads the picture from it and traps a file that is no
        // picture.
        f.Image1->Tag = value();
        f.TgDo();
    });
}
