/*
 * These tests drive the paragraph editor, Form6, through the index list of Form3 and check what it
 * shows, what it stores in the shared model and how the index line changes. withEntries fills the
 * model and the list together, then openOn clicks a row and runs the test's steps inside the
 * fixture's modal handler. A step that opens the file picker enters the same handler again, which
 * answers with the path in choice and records the tag and pattern in use. Steps end by saving with
 * btn[4], removing with btn[0], closing, or simply returning. The model, the log and the message
 * boxes outlive one editor, so tests that open several clear what they compare.
 */
#include "Form3Fixture.h"

#include "app/Form5.h"
#include "core/EntryEditing.h"
#include "core/Marks.h"
#include "core/PageMarkup.h"
#include "format/Form6.h"
#include "platform/Twips.h"
#include "platform/widgets/FileLists.h"
#include "platform/widgets/RichTextBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <vector>

using core::Collection;
using core::Entry;
using core::EntryFields;
using core::RLM;

namespace {
// Stands between title and text in an index line, and stays at the end of the line when the text
// is empty.
const QString Sep = QStringLiteral("   =>   ");

// Wraps body in a minimal RTF document. The body goes in raw, so backslashes and braces in it act
// as RTF. The paragraph is left to right and left-aligned, so a right-to-left result in the editor
// can't come from the stored text.
QString rtfOf(const QString& body)
{
    return QStringLiteral(
               "{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0\\fcharset178 Tahoma;}}\\pard\\ltrpar\\ql ")
        + body + QStringLiteral("}");
}

// The first and the last column of the area in which the image has any dark pixel (-1, -1: none).
std::pair<int, int> inkColumns(const QImage& image, const QRect& area)
{
    // -1 marks that no ink has been found yet, and is also what the caller gets for an area
    // without any.
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                // Columns are visited from left to right, so first is set once while last moves on
                // with each inked column. Ink in columns 12, 13 and 40 gives 12 and 40.
                if (first < 0)
                    first = x;
                last = x;
                // One dark pixel settles the column; the rest of it needn't be read.
                break;
            }
    return { first, last };
}

// The next control the tab key reaches.
const QWidget* nextTabStop(const QWidget* w)
{
    // The step comes before the test, so w itself is skipped. The focus chain is a ring, so the
    // loop needs at least one widget in it that takes Tab. Only the focus policy is read: a hidden
    // or disabled control still counts as a stop.
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

// Fields other than title and text keep their defaults; callers set a sound, a background or the
// gallery flag on the result.
EntryFields titled(const QString& title, const QString& text = QString())
{
    EntryFields e;
    e.title = title;
    e.text = text;
    return e;
}
}

// The Format data window with entries, and the Edit paragraph window opened on its index list as
// the user opens it. The modal seam answers the editor with the test's steps while it is open, and
// the file picker with the test's choice (none: the picker is closed).
class EditParagraphTest : public Form3Test {
protected:
    void SetUp() override
    {
        Form3Test::SetUp();
        // Runs while a modal window is open. The editor's steps may click a browse button, which
        // opens the picker and calls this handler again before the outer call has returned.
        onModal = [this](QWidget* w, QWidget* owner) {
            if (auto* e = qobject_cast<Form6*>(w)) {
                editorOwner = owner;
                if (inEditor)
                    inEditor(*e);
            } else if (auto* p = qobject_cast<Form5*>(w)) {
                // Recorded before the choice is looked at, so a picker that is closed without a
                // file leaves its tag and pattern too.
                pickerTags << Forms::form1().wdir;
                pickerPatterns << p->File1->pattern();
                if (!choice.isEmpty()) {
                    // Splits at the last backslash: "C:\m\a.pdf" becomes the folder "C:\m" and the
                    // name "a.pdf". The folder is set first, because the file is then selected by
                    // its bare name.
                    const qsizetype cut = choice.lastIndexOf(QChar('\\'));
                    p->Dir1->setPath(choice.left(cut));
                    // A failed assertion leaves just this handler, before the button is clicked;
                    // the test itself runs on with a recorded failure.
                    ASSERT_TRUE(p->File1->selectFile(choice.mid(cut + 1)));
                    p->btn[0]->click();
                }
            }
        };
    }

    // Complete entries, each with the line a save gives it.
    Form3& withEntries(const std::vector<EntryFields>& entries)
    {
        // Fills slots from 0 and inserts the lines from row 0, without removing earlier entries or
        // lines here. A test that calls it twice must empty the collection in between, as a
        // removal of the sole entry or ResetA does.
        Form3& f = openFormat();
        f.show();
        settle();
        for (size_t i = 0; i < entries.size(); ++i) {
            // Assigns through the EntryFields part, so anything Entry holds beyond those fields is
            // left as it was.
            static_cast<EntryFields&>(f.model.entry(int(i))) = entries[i];
            f.model.insertIndexLine(int(i), core::editing::indexLine(entries[i]));
        }
        f.model.EntryCount = int(entries.size());
        // Drops what opening the window logged, so that a test's log starts with its own actions.
        clearLog();
        return f;
    }

    // A click of button on line row of the index list; steps run while the editor is open.
    // Whether it opened.
    bool openOn(
        int row, const std::function<void(Form6&)>& steps = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        // Set by the handler during the click below, so its value is final when clickRow returns.
        // It stays false when the row opens nothing.
        bool opened = false;
        inEditor = [&](Form6& e) {
            opened = true;
            if (steps)
                steps(e);
        };
        clickRow(Forms::form3().bindex, row, button);
        // The function holds references to this call's locals and must not outlive it; an editor
        // opened later would otherwise run it on a dead stack frame.
        inEditor = nullptr;
        return opened;
    }

    // The texts of the index list as the widget holds them. Each call also checks them against the
    // model's own lines, so a test that reads the list proves as well that both agree.
    QStringList lines() const
    {
        const Form3& f = Forms::form3();
        QStringList out;
        for (int i = 0; i < f.bindex->count(); ++i)
            out << f.bindex->item(i)->text();
        EXPECT_EQ(out, f.model.indexLines());
        return out;
    }

    // The texts of the message boxes shown so far, in the order they came, until a test clears
    // boxes.
    QStringList boxTexts() const
    {
        QStringList out;
        for (const ShownBox& b : boxes)
            out << b.text;
        return out;
    }

    // Refers to the model's table and is no copy: read it after a save or a removal to see the new
    // state.
    static const Entry& entry(int i) { return Forms::form3().model.entryAt(i); }

    // The steps for the open editor. Empty outside openOn, unless a test sets it itself to catch
    // an editor that should not open.
    std::function<void(Form6&)> inEditor;
    // Starts as a non-null value that is never dereferenced, so finding nullptr here later proves
    // that the handler ran and that the editor was given no owner.
    QWidget* editorOwner = reinterpret_cast<QWidget*>(1);
    QString choice; // the file the picker chooses, a path text; empty closes it
    // One element per picker opened, in step with pickerPatterns. Both keep growing until a test
    // clears them.
    QStringList pickerTags;
    QStringList pickerPatterns;
};

// The row decides which slot is edited, and the slot's title decides whether the editor opens.
// EditedEntry follows the row even for an end entry, which does not open, and is -1 when the row
// has no entry or no row is selected.
TEST_F(EditParagraphTest, AReleaseOfAnyButtonOpensTheSelectedEntry)
{
    Form3& f = withEntries({ titled(QStringLiteral("يكم"), rtfOf(QStringLiteral("a"))),
        titled(QStringLiteral("دوم"), rtfOf(QStringLiteral("b"))),
        titled(QStringLiteral(">>> پايان تيتر")) });
    // A title waiting for its text in slot 3 and a line that repeated titles left below it.
    f.model.entry(3).title = QStringLiteral("منتظر");
    // EntryCount stays 3, so slot 3 lies outside the count and opens by its title alone. Row 4 has
    // a line but no title in its slot.
    f.model.insertIndexLine(3, QStringLiteral("منتظر"));
    f.model.insertIndexLine(4, QStringLiteral("جامانده"));
    const struct {
        int row;
        Qt::MouseButton button;
        int edited;
        QString title; // empty: nothing opens
    } cases[] = {
        { 0, Qt::LeftButton, 0, QStringLiteral("يكم") }, { 1, Qt::RightButton, 1, QStringLiteral("دوم") },
        { 1, Qt::MiddleButton, 1, QStringLiteral("دوم") },
        { 2, Qt::LeftButton, 2, QString() }, // an end entry
        { 3, Qt::LeftButton, 3, QStringLiteral("منتظر") },
        { 4, Qt::LeftButton, -1, QString() }, // no entry slot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        clearLog();
        QString shown;
        const bool opened = openOn(
            c.row, [&](Form6& e) { shown = e.bname->text(); }, c.button);
        EXPECT_EQ(opened, !c.title.isEmpty());
        EXPECT_EQ(shown, c.title);
        EXPECT_EQ(f.model.EditedEntry, c.edited);
        // Holds for the rows that open nothing too: the click is logged whether or not an editor
        // follows.
        EXPECT_EQ(logTexts().value(0), QStringLiteral("Opening an Onvan..."));
        // The steps above leave the editor loaded, so it is unloaded before the next row is
        // clicked.
        Forms::unloadForm6();
    }
    EXPECT_EQ(editorOwner, nullptr);

    // No line selected: a release below the lines.
    f.bindex->clearSelection();
    // Set directly, since no row is clicked here. It stays in place to the end of the test, so the
    // click beyond the table's end fails as well if an editor opens.
    inEditor = [](Form6&) { ADD_FAILURE() << "opened"; };
    // Three pixels above the bottom of the list lies under its five lines, where there is no item.
    clickAt(f.bindex, QPoint(5, f.bindex->viewport()->height() - 3));
    EXPECT_EQ(f.model.EditedEntry, -1);
    EXPECT_TRUE(boxes.empty());

    // A slot beyond the table's end has no entry, whatever the count says.
    f.model.EntryCount = Collection::MaxEntries;
    // Includes MaxEntries itself, so that the last row is one past the table's last slot.
    for (int i = f.bindex->count(); i <= Collection::MaxEntries; ++i)
        f.model.insertIndexLine(i, QStringLiteral("x"));
    // Brings the last row into view, as the click needs a visible place to land on.
    f.bindex->scrollToBottom();
    clickRow(f.bindex, Collection::MaxEntries);
    EXPECT_EQ(f.bindex->currentRow(), Collection::MaxEntries);
    EXPECT_EQ(f.model.EditedEntry, -1);
    // Three entries and the waiting title in slot 3 make four; neither the raised EntryCount nor
    // the added lines change that.
    EXPECT_EQ(f.model.usedEntries(), 4);
}

// Checks the state right after loading, before any step has touched the window, and only then
// shows it to check its place on the screen.
TEST_F(EditParagraphTest, TheWindowAsItOpens)
{
    const QString rtf
        = rtfOf(QStringLiteral("\\u1575?\\u1610?\\u1606? \\u1605?\\u1578?\\u1606? \\u1575?\\u1587?\\u1578?"));
    EntryFields e = titled(QStringLiteral("فصل يكم"), rtf);
    e.sound = QStringLiteral("C:\\prog\\Resources\\MySound1.mp3");
    withEntries({ e });
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit paragraph"));
        // The measures are in twips, 1440 to the inch. At 96 pixels to the inch, 15 twips a pixel,
        // that makes 643 by 585.
        EXPECT_EQ(w.size(), QSize(platform::pixels(9645), platform::pixels(8775)));
        EXPECT_EQ(w.windowType(), Qt::Tool);
        EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(w.bname->text(), QStringLiteral("فصل يكم"));
        EXPECT_FALSE(w.bname->isReadOnly());
        EXPECT_EQ(w.bname->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(w.picB->layoutDirection(), Qt::LeftToRight);
        // The first tip has a zero-width non-joiner between the word parts. The tips set after a
        // click carry RLM marks instead, so the two look alike but do not compare equal.
        EXPECT_EQ(w.Image1->toolTip(),
            QStringLiteral("براي تغيير پس") + QChar(0x200C) + QStringLiteral("زمينه كليك كنيد!"));
        EXPECT_EQ(w.btn[5]->text(), QStringLiteral("تبديل به گالري"));
        EXPECT_TRUE(w.Frame4->isHidden());
        EXPECT_EQ(w.font().pointSizeF(), 8.25);
        EXPECT_EQ(w.matn->font().pointSizeF(), 9.75);
        // The text as stored, every paragraph right to left and right-aligned, the caret at its start.
        EXPECT_EQ(w.matn->text(), QStringLiteral("اين متن است"));
        // The stored paragraph says left to right and left-aligned, so the editor must have
        // changed it on loading.
        EXPECT_EQ(w.matn->document()->firstBlock().blockFormat().layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(w.matn->selAlignment(), Qt::AlignRight);
        EXPECT_EQ(w.matn->selStart(), 0);
        EXPECT_EQ(w.matn->selLength(), 0);
        EXPECT_EQ(w.soutB->text(), e.sound);
        EXPECT_TRUE(w.picB->text().isEmpty());
        EXPECT_TRUE(w.picM->isEnabled());
        // These four depend on the selection and the clipboard and are set by a right click in the
        // text; until then they are off.
        for (QAction* item : { w.copyM, w.cutM, w.pasteM, w.delM })
            EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
        // Tab order: title, text, per row browse, path and clear, then save and remove.
        const QWidget* order[] = { w.bname, w.matn, w.Command5, w.picB, w.btn[1], w.Command1, w.soutB,
            w.btn[2], w.Command2, w.filmB, w.btn[3], w.btn[4], w.btn[0] };
        // Compares neighbours pair by pair, so a control that slips in between two of them fails
        // at its own index.
        for (size_t i = 1; i < std::size(order); ++i)
            EXPECT_EQ(nextTabStop(order[i - 1]), order[i]) << i;

        w.show();
        settle();
        // Centred on the screen by its frame.
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Two pixels of slack cover the rounding when an odd size is halved.
        EXPECT_LE((w.frameGeometry().center() - centre).manhattanLength(), 2);
        EXPECT_TRUE(w.grab().save(QStringLiteral(DARVENK_BUILD_DIR "/edit-paragraph.png")));
    }));
}

// The keyboard leaves the text along the tab order both ways, and a save carries no tab into it.
TEST_F(EditParagraphTest, TabInTheTextMovesTheFocusAndTypesNothing)
{
    withEntries({ titled(QStringLiteral("فصل يكم"), rtfOf(QStringLiteral("abc"))) });
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        w.show();
        settle();
        w.bname->setFocus();
        QTest::keyClick(w.bname, Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), w.matn);
        // With the caret after the "a", a typed tab would split the word and show up in the text
        // check below.
        w.matn->setSelStart(1);
        QTest::keyClick(w.matn, Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), w.Command5);
        w.matn->setFocus();
        QTest::keyClick(w.matn, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(w.focusWidget(), w.bname);
        w.matn->setFocus();
        // Ctrl+Tab is tried too. The text is compared after all three keys, so one that typed a
        // tab would show here.
        QTest::keyClick(w.matn, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(w.matn->text(), QStringLiteral("abc"));
        w.btn[4]->click();
    }));
    EXPECT_EQ(core::rtfToPlainText(entry(0).text), QStringLiteral("abc"));
}

// These two titles open with a read-only title box while the text stays editable. A main title's
// text begins as plain text and is stored as RTF once it has been saved from here.
TEST_F(EditParagraphTest, TheIdentityPageAndMainTitlesOpenLockedAndSaveTheirText)
{
    // Opened before withEntries because both titles are read from the model, and the entries are
    // built from them.
    Form3& f = openFormat();
    const QString identity = f.model.IdentityTitle;
    const QString mainTitle = f.model.MainTitleMarker;
    // A main title's text is stored as plain text by its command.
    withEntries(
        { titled(identity, rtfOf(QStringLiteral("id"))), titled(mainTitle, QStringLiteral("Part one")) });
    ASSERT_TRUE(openOn(1, [&](Form6& w) {
        EXPECT_TRUE(w.bname->isReadOnly());
        EXPECT_EQ(w.matn->text(), QStringLiteral("Part one"));
        // Position 4 lies just after "Part", so inserting " and" gives "Part and one".
        w.matn->setSelStart(4);
        w.matn->setSelText(QStringLiteral(" and"));
        w.btn[4]->click();
    }));
    EXPECT_FALSE(Forms::hasForm6());
    EXPECT_TRUE(entry(1).text.startsWith(QStringLiteral("{\\rtf")));
    EXPECT_EQ(core::rtfToPlainText(entry(1).text), QStringLiteral("Part and one"));
    EXPECT_EQ(lines().value(1), f.BeBor(mainTitle, 20) + Sep + QStringLiteral("Part and one"));
    EXPECT_TRUE(openOn(0, [](Form6& w) { EXPECT_TRUE(w.bname->isReadOnly()); }));
    // The second editor is never saved, so there are two openings and a single edit.
    EXPECT_EQ(
        logTexts(), QStringList({ "Opening an Onvan...", "Editing an Onvan...", "Opening an Onvan..." }));
}

// A save first checks the paths that are not empty. If a file is missing it reports it, stores
// nothing and keeps the window open; otherwise all the boxes go into the entry, the index line is
// rebuilt and the window closes.
TEST_F(EditParagraphTest, ASaveStoresTheBoxesAndRebuildsTheLine)
{
    // The save asks that these files exist and accepts them with a single byte of content. The
    // background has to be a real picture, because the thumbnail loads it.
    writeBytes(QStringLiteral("C:\\m\\a.pdf"), "a");
    writeBytes(QStringLiteral("C:\\m\\s.mp3"), "s");
    writeBytes(QStringLiteral("C:\\m\\f.flv"), "f");
    picture(QStringLiteral("C:\\m\\b.jpg"), Qt::blue);
    withEntries({ titled(QStringLiteral("T")), titled(QStringLiteral("دوم"), rtfOf(QStringLiteral("b"))) });

    // Three missing files: three messages in order, the window open, nothing stored.
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        w.bname->setText(QStringLiteral("عنوان تازه"));
        w.picB->setText(QStringLiteral("C:\\m\\none.pdf"));
        w.soutB->setText(QStringLiteral("C:\\m\\none.mp3"));
        w.filmB->setText(QStringLiteral("C:\\m\\none.flv"));
        w.btn[4]->click();
        EXPECT_EQ(boxTexts(),
            QStringList({ QStringLiteral("تصوير انتخابي يافت نشد!") + RLM,
                QStringLiteral("صوت انتخابي يافت نشد!") + RLM,
                QStringLiteral("فيلم انتخابي يافت نشد!") + RLM }));
        EXPECT_TRUE(Forms::hasForm6());
        EXPECT_EQ(entry(0).title, QStringLiteral("T"));
        EXPECT_EQ(w.bname->text(), QStringLiteral("عنوان تازه"));

        // Each browse button with its tag and pattern; the chosen file goes into its box.
        const struct {
            // The tag is what form1's wdir holds while the picker is open; it differs per button,
            // as does the pattern.
            QPushButton* button;
            QLineEdit* box;
            const char* tag;
            const char* pattern;
            QString file;
        } rows[] = { { w.Command5, w.picB, "C6d5", "*.*", QStringLiteral("C:\\m\\a.pdf") },
            { w.Command1, w.soutB, "C6d1", "*.mp3", QStringLiteral("C:\\m\\s.mp3") },
            { w.Command2, w.filmB, "C6d2", "*.flv", QStringLiteral("C:\\m\\f.flv") } };
        for (const auto& r : rows) {
            pickerTags.clear();
            pickerPatterns.clear();
            choice = r.file;
            r.button->click();
            EXPECT_EQ(pickerTags, QStringList({ QString::fromUtf8(r.tag) }));
            EXPECT_EQ(pickerPatterns, QStringList({ QString::fromUtf8(r.pattern) }));
            EXPECT_EQ(r.box->text(), r.file);
        }
        choice = QStringLiteral("C:\\m\\b.jpg");
        // No background is set yet, so the click opens the picker. The chosen path is kept in the
        // label's Tag, which the save below stores.
        QTest::mouseClick(w.Image1, Qt::LeftButton);
        EXPECT_EQ(w.Image1->Tag, choice);
        choice.clear();
        // The three messages from the failed save are still in the list and would hide whether
        // this save shows any.
        boxes.clear();
        w.btn[4]->click();
        EXPECT_TRUE(boxes.empty());
    }));
    EXPECT_FALSE(Forms::hasForm6());
    const Entry& e = entry(0);
    EXPECT_EQ(e.title, QStringLiteral("عنوان تازه"));
    EXPECT_EQ(e.file, QStringLiteral("C:\\m\\a.pdf"));
    EXPECT_EQ(e.sound, QStringLiteral("C:\\m\\s.mp3"));
    EXPECT_EQ(e.film, QStringLiteral("C:\\m\\f.flv"));
    EXPECT_EQ(e.background, QStringLiteral("C:\\m\\b.jpg"));
    EXPECT_FALSE(e.isGallery);
    // The separator also for a title without text, the four markers in front.
    EXPECT_EQ(lines().value(0), QStringLiteral("^ # ~ § عنوان تازه") + Sep);

    // Cleared paths are stored empty; an empty path is never tested.
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        // btn[1], btn[2] and btn[3] clear the document, sound and film paths. The background has
        // no such button and stays.
        for (int i = 1; i <= 3; ++i)
            w.btn[size_t(i)]->click();
        w.btn[4]->click();
    }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(entry(0).file.isEmpty() && entry(0).sound.isEmpty() && entry(0).film.isEmpty());
    // Only the background is left, and with it only the "^" marker.
    EXPECT_EQ(lines().value(0), QStringLiteral("^ عنوان تازه") + Sep);

    // The close box stores nothing.
    ASSERT_TRUE(openOn(1, [&](Form6& w) {
        w.bname->setText(QStringLiteral("رها"));
        w.close();
    }));
    EXPECT_FALSE(Forms::hasForm6());
    EXPECT_EQ(entry(1).title, QStringLiteral("دوم"));
}

// Removing closes the gap in the table: later entries move down one slot together with the data
// kept by slot number, and the last used slot becomes blank. It also closes the editor.
TEST_F(EditParagraphTest, RemovingAnEntry)
{
    Form3& f = openFormat();
    const QString mainTitle = f.model.MainTitleMarker;
    const QString endTitle = f.model.EndTitleMarker;

    withEntries({ titled(QStringLiteral("تنها")) });
    ASSERT_TRUE(openOn(0, [](Form6& w) { w.btn[0]->click(); }));
    EXPECT_FALSE(Forms::hasForm6());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(f.model.EntryCount, 0);
    EXPECT_EQ(logTexts(), QStringList({ "Opening an Onvan...", "Removing an Onvan..." }));

    // The first of several: each later entry moves up with its background and gallery.
    EntryFields second = titled(QStringLiteral("دوم"));
    second.background = QStringLiteral("C:\\b2.jpg");
    second.isGallery = true;
    withEntries({ titled(mainTitle, QStringLiteral("Part")), second, titled(endTitle) });
    // Gallery pictures are kept by entry number, so entry 1's picture has to be found under entry
    // 0 after the removal.
    f.model.gallerySlot(1, 0).path = QStringLiteral("C:\\g.jpg");
    // Set by hand, since withEntries writes entries without counting open main titles.
    f.model.MainTitleDepth = 1;
    const QStringList before = lines();
    ASSERT_TRUE(openOn(0, [](Form6& w) { w.btn[0]->click(); }));
    // The remaining lines must be the old ones unchanged, with just the first gone.
    EXPECT_EQ(lines(), before.mid(1));
    EXPECT_EQ(f.model.EntryCount, 2);
    EXPECT_EQ(entry(0).title, QStringLiteral("دوم"));
    EXPECT_EQ(entry(0).background, QStringLiteral("C:\\b2.jpg"));
    EXPECT_TRUE(entry(0).isGallery);
    EXPECT_EQ(f.model.gallerySlotAt(0, 0).path, QStringLiteral("C:\\g.jpg"));
    // A removed main title leaves its end entry and the depth.
    EXPECT_EQ(entry(1).title, endTitle);
    EXPECT_EQ(f.model.MainTitleDepth, 1);
    EXPECT_TRUE(entry(2).title.isEmpty());
}

// Ticking a picture and switching the gallery off change the model at once, while the entry's
// isGallery flag is written by a save. Closing the window therefore does not bring the pictures
// back, nor does it clear the flag.
TEST_F(EditParagraphTest, AGalleryEntryOpensWithItsPanel)
{
    pictures(QStringLiteral("C:\\prog"), 6);
    EntryFields g = titled(QStringLiteral("گالري"));
    g.isGallery = true;
    Form3& f = withEntries({ g });
    f.model.gallerySlot(0, 0) = { QStringLiteral("C:\\prog\\p3.jpg"), QStringLiteral("كوه") };
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        EXPECT_FALSE(w.Frame4->isHidden());
        EXPECT_EQ(w.btn[5]->text(), QStringLiteral("حذف گالري"));
        EXPECT_EQ(w.ShPath->text(), QStringLiteral("C:\\prog"));
        EXPECT_EQ(f.model.FolderPictureCount, 6);
        EXPECT_EQ(f.model.gallerySlotAt(0, 0).path, QStringLiteral("C:\\prog\\p3.jpg"));
        EXPECT_EQ(w.VSC->maximum(), 4);
        w.show();
        settle();
        // The stored picture shows ticked with its title; ticking another stores it at once.
        const int cell = int(f.model.FolderPictures.indexOf(QStringLiteral("p3.jpg")));
        // The place of p3.jpg depends on the order in which the folder was read, so it is looked
        // up. Before scrolling, the cells show the first five pictures; at index 5 it has no cell
        // to check.
        ASSERT_GE(cell, 0);
        if (cell < 5) {
            EXPECT_TRUE(w.IMC[size_t(cell)]->isChecked());
            EXPECT_EQ(w.IMN[size_t(cell)]->text(), QStringLiteral("كوه"));
        }
        // Picks a cell other than the ticked one: 1 if the stored picture is in cell 0, otherwise
        // 0.
        const size_t other = cell == 0 ? 1 : 0;
        // The title goes in before the click, because the tick stores picture and title together.
        // Slot 0 is taken, so they land in slot 1.
        w.IMN[other]->setText(QStringLiteral("دريا"));
        QTest::mouseClick(w.IMC[other], Qt::LeftButton);
        EXPECT_EQ(f.model.gallerySlotAt(0, 1).title, QStringLiteral("دريا"));
        // One step moves the row on by one picture, so cell 0 now shows the second picture of the
        // folder.
        w.VSC->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(w.IMJ[0]->text(), f.model.FolderPictures.value(1));
        settle();
        EXPECT_TRUE(w.grab().save(QStringLiteral(DARVENK_BUILD_DIR "/edit-paragraph-gallery.png")));

        // Switched off: the pictures go at once; the close box then stores nothing else.
        w.btn[5]->click();
        EXPECT_TRUE(w.Frame4->isHidden());
        EXPECT_EQ(w.btn[5]->text(), QStringLiteral("تبديل به گالري"));
        EXPECT_EQ(f.model.usedGallerySlots(0), 0);
        w.close();
    }));
    EXPECT_TRUE(entry(0).isGallery);
    EXPECT_TRUE(f.model.gallerySlotAt(0, 0).path.isEmpty());

    // Switched on and saved: the flag is the panel's.
    f.model.entry(0).isGallery = false;
    ASSERT_TRUE(openOn(0, [](Form6& w) {
        EXPECT_TRUE(w.Frame4->isHidden());
        w.btn[5]->click();
        w.btn[4]->click();
    }));
    EXPECT_TRUE(entry(0).isGallery);
}

// The click goes by the stored path and not by whether a picture is visible: a set path is cleared
// without opening the picker, even if its file is gone, and an empty one opens it.
TEST_F(EditParagraphTest, TheThumbnailClearsASetBackgroundAndPicksAMissingOne)
{
    picture(QStringLiteral("C:\\m\\b.jpg"), Qt::green);
    EntryFields shown = titled(QStringLiteral("a"));
    shown.background = QStringLiteral("C:\\m\\b.jpg");
    EntryFields missing = titled(QStringLiteral("b"));
    missing.background = QStringLiteral("C:\\m\\gone.jpg");
    withEntries({ shown, missing });
    const QString changeTip
        = QStringLiteral("براي تغيير پس") + RLM + QStringLiteral("زمينه كليك كنيد!") + RLM;
    const QString removeTip = QStringLiteral("براي حذف پس") + RLM + QStringLiteral("زمينه كليك كنيد!") + RLM;
    for (const int row : { 0, 1 }) {
        SCOPED_TRACE(row);
        pickerTags.clear();
        ASSERT_TRUE(openOn(row, [&](Form6& w) {
            EXPECT_EQ(w.Image1->pixmap().isNull(), row == 1);
            QTest::mouseClick(w.Image1, Qt::LeftButton);
            EXPECT_TRUE(pickerTags.isEmpty());
            EXPECT_TRUE(w.Image1->Tag.isEmpty());
            EXPECT_TRUE(w.Image1->pixmap().isNull());
            EXPECT_EQ(w.Image1->toolTip(), changeTip);
            // The next click picks one.
            choice = QStringLiteral("C:\\m\\b.jpg");
            QTest::mouseClick(w.Image1, Qt::LeftButton);
            choice.clear();
            EXPECT_EQ(pickerTags, QStringList({ "Pasz" }));
            EXPECT_EQ(pickerPatterns.value(0), QStringLiteral("*.gif;*.jpg;*.bmp"));
            EXPECT_EQ(w.Image1->Tag, QStringLiteral("C:\\m\\b.jpg"));
            EXPECT_FALSE(w.Image1->pixmap().isNull());
            EXPECT_EQ(w.Image1->toolTip(), removeTip);
            // Cleared so that value(0) in the next round reads that round's pattern. Nothing is
            // saved in this loop, so both entries keep their backgrounds.
            pickerPatterns.clear();
        }));
    }
    // A missing background saved as it is: no message, the path kept.
    ASSERT_TRUE(openOn(1, [](Form6& w) {
        // Tag alone carries the path to the save, so it is stored even though no thumbnail could
        // be loaded from it.
        w.Image1->Tag = QStringLiteral("C:\\m\\gone.jpg");
        w.TgDo();
        EXPECT_TRUE(w.Image1->pixmap().isNull());
        w.btn[4]->click();
    }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(entry(1).background, QStringLiteral("C:\\m\\gone.jpg"));
}

// Right clicks set the menu's states, and the items are then triggered on the selection left by
// the steps before, so the order of the steps matters: copy, cut, paste and delete each work on
// the previous result.
TEST_F(EditParagraphTest, TheTextMenuAndThePathBoxes)
{
    withEntries({ titled(QStringLiteral("a"), rtfOf(QStringLiteral("one two"))) });
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        w.show();
        settle();
        QClipboard* clip = QGuiApplication::clipboard();
        const QPoint at(300, 10);
        // look runs while the menu is still open, as its geometry and picture are needed then. The
        // menu is hidden afterwards so that the next click reaches the text.
        const auto rightClick = [&](const std::function<void()>& look = nullptr) {
            QTest::mouseClick(w.matn->viewport(), Qt::RightButton, Qt::NoModifier, at);
            EXPECT_TRUE(w.popM->isVisible());
            if (look)
                look();
            w.popM->hide();
        };
        const auto states = [&] {
            return QList<bool> { w.copyM->isEnabled(), w.cutM->isEnabled(), w.pasteM->isEnabled(),
                w.delM->isEnabled(), w.picM->isEnabled() };
        };
        clip->clear();
        w.matn->setSelStart(2);
        rightClick();
        EXPECT_EQ(states(), QList<bool>({ false, false, false, false, true }));
        EXPECT_EQ(w.matn->selStart(), 2); // neither caret nor selection moves
        clip->setText(QStringLiteral("x"));
        rightClick();
        EXPECT_EQ(states(), QList<bool>({ false, false, true, false, true }));
        // Selects "two" in "one two": start 4, length 3.
        w.matn->setSelStart(4);
        w.matn->setSelLength(3);
        rightClick([&] {
            // Right to left: it opens leftwards from the pointer, and its items end at its right.
            const QPoint pointer = w.matn->viewport()->mapToGlobal(at);
            // right() is the last column inside the rectangle. With the pointer at 500 and a menu
            // 120 wide, the menu starts at 380 and right() is 499.
            EXPECT_EQ(w.popM->geometry().right(), pointer.x() - 1);
            EXPECT_EQ(w.popM->y(), pointer.y());
            const QImage shown = w.popM->grab().toImage();
            // Takes 3 pixels off both sides, so that anything drawn at the edge of the row does
            // not count as letters.
            const auto inside
                = [&](QAction* item) { return w.popM->actionGeometry(item).adjusted(3, 0, -3, 0); };
            const auto [longestFirst, right] = inkColumns(shown, inside(w.picM));
            for (QAction* item : { w.copyM, w.cutM, w.pasteM, w.delM }) {
                SCOPED_TRACE(item->text().toStdString());
                const auto [first, last] = inkColumns(shown, inside(item));
                // The texts are flush right, so a shorter one begins further right, at a larger
                // column, and ends in the same column give or take one.
                EXPECT_GT(first, longestFirst + 10); // shorter than the longest item
                EXPECT_NEAR(last, right, 1); // and ending where it ends
            }
        });
        EXPECT_EQ(states(), QList<bool>({ true, true, true, true, true }));
        EXPECT_EQ(w.matn->selStart(), 4);
        EXPECT_EQ(w.matn->selLength(), 3);

        w.copyM->trigger();
        EXPECT_EQ(clip->text(), QStringLiteral("two"));
        EXPECT_FALSE(clip->mimeData()->hasHtml());
        w.cutM->trigger();
        EXPECT_EQ(w.matn->text(), QStringLiteral("one "));
        // A rich clipboard pastes as its plain text.
        auto* rich = new QMimeData;
        rich->setHtml(QStringLiteral("<b>bold</b>"));
        rich->setText(QStringLiteral("bold"));
        // The clipboard takes ownership of the object, so it is not deleted here.
        clip->setMimeData(rich);
        w.pasteM->trigger();
        EXPECT_EQ(w.matn->text(), QStringLiteral("one bold"));
        QTextCursor c(w.matn->document());
        // charFormat() describes the character before the cursor: position 6 in "one bold" gives
        // the "o" of the pasted word.
        c.setPosition(6);
        EXPECT_LT(c.charFormat().fontWeight(), QFont::Bold);
        w.matn->setSelStart(0);
        w.matn->setSelLength(4);
        w.delM->trigger();
        EXPECT_EQ(w.matn->text(), QStringLiteral("bold"));

        // A path box selects its whole text when it gets the focus.
        w.soutB->setText(QStringLiteral("C:\\a\\b.mp3"));
        // Leaves nothing selected, so that the selection found below comes from the focus change.
        w.soutB->setCursorPosition(0);
        // A widget takes the keyboard focus only when its window is active.
        w.activateWindow();
        w.soutB->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.soutB->selectedText(), QStringLiteral("C:\\a\\b.mp3"));
        clip->clear();
    }));
}

// Positions in the box count a line break as two characters, so "beta" in "alpha\r\nbeta" starts
// at 7. On the first line the caret ends after the inserted " {n}\r\n", at 6; on a later line it
// ends after the marker but before its break, at 7 + 4 = 11. A text without a break also gets "
// \r\n" at its end. With an empty first line the picture goes to the top even though the caret is
// at 4, in the second line.
TEST_F(EditParagraphTest, AnInlinePictureLineGoesAboveTheCaretLine)
{
    picture(QStringLiteral("C:\\m\\p.jpg"), Qt::red);
    const struct {
        const char* name;
        QString text;
        int caret;
        QString result;
        int caretAfter;
    } cases[] = {
        { "start of several lines", QStringLiteral("alpha\r\nbeta\r\ngamma"), 0,
            QStringLiteral(" {n}\r\nalpha\r\nbeta\r\ngamma"), 6 },
        { "inside the first line", QStringLiteral("alpha\r\nbeta"), 3,
            QStringLiteral(" {n}\r\nalpha\r\nbeta"), 6 },
        { "start of the second line", QStringLiteral("alpha\r\nbeta"), 7,
            QStringLiteral("alpha\r\n {n}\r\nbeta"), 11 },
        { "inside the second line", QStringLiteral("alpha\r\nbeta"), 9,
            QStringLiteral("alpha\r\n {n}\r\nbeta"), 11 },
        { "end of the second line", QStringLiteral("alpha\r\nbeta"), 11,
            QStringLiteral("alpha\r\n {n}\r\nbeta"), 11 },
        { "one line without a break", QStringLiteral("alpha"), 3, QStringLiteral(" {n}\r\nalpha \r\n"), 6 },
        { "an empty first line", QStringLiteral("\r\nbeta"), 4, QStringLiteral(" {n}\r\n\r\nbeta"), 6 },
        { "an empty text", QString(), 0, QStringLiteral(" {n}\r\n \r\n"), 6 },
    };
    Form3& f = withEntries({ titled(QStringLiteral("a")) });
    // The number the next picture will get. It runs on through the cases although the text is
    // replaced each time. It goes from 0 to 7, so the marker has one digit and the caret positions
    // in the table hold.
    int n = 0;
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            w.matn->setText(c.text);
            w.matn->setSelStart(c.caret);
            choice = QStringLiteral("C:\\m\\p.jpg");
            w.picM->trigger();
            const QString number = QString::number(n);
            QString expected = c.result;
            expected.replace(QStringLiteral("{n}"), QStringLiteral("{") + number + QStringLiteral("}"));
            EXPECT_EQ(w.matn->text(), expected);
            EXPECT_EQ(w.matn->selStart(), c.caretAfter);
            EXPECT_EQ(w.matn->selLength(), 0);
            EXPECT_EQ(f.model.inlinePicturePathAt(n), QStringLiteral("C:\\m\\p.jpg"));
            // The count must be one more than the number just used; the increment also sets up the
            // next case.
            EXPECT_EQ(f.model.InlinePictureCount, ++n);
        }
        EXPECT_EQ(pickerTags.value(0), QStringLiteral("IMG"));
        EXPECT_EQ(pickerPatterns.value(0), QStringLiteral("*.gif;*.jpg;*.bmp"));
        // The picture line is the template as RTF: its picture is in the box.
        EXPECT_TRUE(w.matn->textRtf().contains(QStringLiteral("\\pict")));

        // A text of one line keeps its formatting.
        w.matn->setTextRtf(QStringLiteral("{\\rtf1\\ansi\\pard\\rtlpar\\qr {\\b alpha}}"));
        w.matn->setSelStart(2);
        w.picM->trigger();
        // The eight cases used the numbers 0 to 7.
        EXPECT_EQ(w.matn->text(), QStringLiteral(" {8}\r\nalpha \r\n"));
        QTextCursor bold(w.matn->document());
        // The document counts a paragraph break as one position, unlike the box: " {8}" takes 0 to
        // 3, the break 4, and "alpha" begins at 5. Position 8 therefore reads the format of the
        // "p".
        bold.setPosition(8);
        EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
        EXPECT_EQ(w.matn->document()->findBlockByNumber(1).blockFormat().layoutDirection(), Qt::RightToLeft);
    }));
}

// Numbers belong to the collection and not to an entry or an editor: one is used up when a picture
// is inserted, whether or not the text is saved, and is not handed out again until ResetA.
TEST_F(EditParagraphTest, InlinePictureNumbers)
{
    picture(QStringLiteral("C:\\m\\p.jpg"), Qt::red);
    picture(QStringLiteral("C:\\m\\q.jpg"), Qt::blue);
    Form3& f = withEntries({ titled(QStringLiteral("a"), rtfOf(QStringLiteral("x\\par y"))) });
    // Inserts at the top of the text and empties choice again, so that a later picker closes
    // without a file unless a test sets one.
    const auto insert = [&](Form6& w, const QString& file) {
        choice = file;
        w.matn->setSelStart(0);
        w.picM->trigger();
        choice.clear();
    };
    // Closed without saving: the marker goes, its number stays used.
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        insert(w, QStringLiteral("C:\\m\\p.jpg"));
        EXPECT_TRUE(w.matn->text().startsWith(QStringLiteral(" {0}\r\n")));
        w.close();
    }));
    EXPECT_FALSE(core::rtfToPlainText(entry(0).text).contains(QChar('{')));
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        insert(w, QStringLiteral("C:\\m\\q.jpg"));
        EXPECT_TRUE(w.matn->text().startsWith(QStringLiteral(" {1}\r\n")));
        // A picker closed without a choice inserts nothing, also after a picture was picked.
        const QString before = w.matn->text();
        insert(w, QString());
        EXPECT_EQ(w.matn->text(), before);
        // The picker that was closed used up no number, so 2 is still free.
        EXPECT_EQ(f.model.InlinePictureCount, 2);
        EXPECT_TRUE(f.model.inlinePicturePathAt(2).isEmpty());
        w.btn[4]->click();
    }));
    EXPECT_EQ(f.model.inlinePicturePathAt(0), QStringLiteral("C:\\m\\p.jpg"));
    EXPECT_EQ(f.model.inlinePicturePathAt(1), QStringLiteral("C:\\m\\q.jpg"));
    EXPECT_EQ(core::rtfToPlainText(entry(0).text), QStringLiteral(" {1}\r\nx\r\ny"));
    // The next collection starts again at 0.
    f.ResetA();
    withEntries({ titled(QStringLiteral("b")) });
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        insert(w, QStringLiteral("C:\\m\\p.jpg"));
        EXPECT_TRUE(w.matn->text().startsWith(QStringLiteral(" {0}\r\n")));
    }));
    // withEntries cleared the log after the reset, so just the last insertion is counted.
    EXPECT_EQ(logTexts().filter(QStringLiteral("Inserting image")).size(), 1);
}

// Three separate obstacles: no number left, an empty template in memory, and no template file. The
// first two leave the menu item on and answer with the message; the third turns the item off when
// the editor opens.
TEST_F(EditParagraphTest, NoInlinePictureWithoutTheTemplateOrAFreeNumber)
{
    picture(QStringLiteral("C:\\m\\p.jpg"), Qt::red);
    const QString message25 = QStringLiteral("امكان درج تصوير وجود ندارد!") + RLM;
    Form3& f = withEntries({ titled(QStringLiteral("a"), rtfOf(QStringLiteral("x"))) });

    // Every number of the collection used: message 25, no picker, nothing inserted.
    f.model.InlinePictureCount = Collection::MaxInlinePictures;
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        // A file is ready to be chosen, so a picker that opened by mistake would leave its tag and
        // insert a picture.
        choice = QStringLiteral("C:\\m\\p.jpg");
        w.picM->trigger();
        EXPECT_EQ(w.matn->text(), QStringLiteral("x"));
    }));
    EXPECT_EQ(boxTexts(), QStringList({ message25 }));
    EXPECT_TRUE(pickerTags.isEmpty());
    EXPECT_EQ(f.model.InlinePictureCount, Collection::MaxInlinePictures);

    // The template empty when the window loaded: message 25.
    boxes.clear();
    // Frees the numbers again, so that the empty template is the sole reason for the message in
    // this part.
    f.model.InlinePictureCount = 0;
    f.ImgT.clear();
    ASSERT_TRUE(openOn(0, [&](Form6& w) {
        EXPECT_TRUE(w.picM->isEnabled()); // the file is there
        w.picM->trigger();
        EXPECT_EQ(w.matn->text(), QStringLiteral("x"));
    }));
    EXPECT_EQ(boxTexts(), QStringList({ message25 }));
    EXPECT_EQ(f.model.InlinePictureCount, 0);

    // The template file missing when the editor opens: the item is off.
    removeAll(QStringLiteral("C:\\prog\\Resources\\img.bin"));
    ASSERT_TRUE(openOn(0, [](Form6& w) { EXPECT_FALSE(w.picM->isEnabled()); }));
}
