/*
 * Drives the gallery panels with clicks, keys and scroll steps and checks their cells, bars,
 * labels and log lines against the form's model. Choosing a folder fills FolderPictures, the bar's
 * value picks the first picture of the page, and a tick stores path and title in a gallery slot,
 * from which later pages are ticked again. Row -1 of the slots is the collection gallery; a second
 * panel ticks into the row given by EditedEntry. Both panels read the same picture list, so it
 * holds the folder listed last.
 */
#include "Form3Fixture.h"

#include "app/Form2.h"
#include "platform/widgets/FileLists.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <set>

namespace {
const QString Pics = QStringLiteral("C:\\pics");
const QString Others = QStringLiteral("C:\\others");

std::set<QString> asSet(const QStringList& l)
{
    return { l.begin(), l.end() };
}
}

class GalleryPanelsTest : public Form3Test {
protected:
    // The Format data window shown with its collection gallery on.
    Form3& galleryOn()
    {
        // The click on Com[12] is a toggle: a second one switches the gallery off and empties it.
        // Call this once in a test and reach the open window through Forms::form3() after that.
        Form3& f = openFormat();
        f.show();
        settle();
        f.Com[12]->click();
        return f;
    }

    // The folder button of a panel, answered by choosing folder in the folder picker.
    void choose(QPushButton* folderButton, const QString& folder)
    {
        // The answer has to be in place before the click, because the handler runs while click()
        // is still waiting for the picker. It is cleared afterwards so that a later modal window
        // is not answered with this folder.
        onModal = [this, folder](QWidget* w, QWidget* owner) {
            pickerOwner = owner;
            pickerTag = Forms::form1().wdir;
            auto* p = qobject_cast<Form2*>(w);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->Dir1->path(), QStringLiteral("C:\\prog"));
            p->Dir1->setPath(folder);
            p->btn[0]->click();
        };
        folderButton->click();
        onModal = nullptr;
    }

    // The names the cells show, "-" for a hidden cell.
    static QStringList shownNames(const GalleryPanel& p)
    {
        QStringList names;
        // isHidden() asks about the cell's own state, so a cell counts as shown even while the
        // window around it is not visible. Hidden cells keep their place in the result, which lets
        // a test compare positions.
        for (size_t i = 0; i < GalleryPanel::Cells; ++i)
            names << (p.IMF[i]->isHidden() ? QStringLiteral("-") : p.IMJ[i]->text());
        return names;
    }

    // The listed pictures from..to as the cells show them.
    static QStringList listed(const Form3& f, int from, int to)
    {
        // Both ends count from 0 and are included: 3 to 5 takes 5 - 3 + 1 = 3 names. Call it after
        // choosing the folder, since a new folder replaces the list.
        return f.model.FolderPictures.mid(from, to - from + 1);
    }

    static void step(QScrollBar* bar, QAbstractSlider::SliderAction action, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            bar->triggerAction(action);
    }

    QString slotPath(int row, int k) const { return Forms::form3().model.gallerySlotAt(row, k).path; }

    QWidget* pickerOwner = nullptr;
    QString pickerTag;
};

TEST_F(GalleryPanelsTest, FiveAndSixPicturesPageByPage)
{
    // Five pictures just fill the cells and leave the bar no room to move; a sixth is the first to
    // need paging. Bar value v puts picture v - 1 of the list, counted from 0, in the first cell.
    for (const int n : { 5, 6 }) {
        SCOPED_TRACE(n);
        const QString folder = Pics + QString::number(n);
        pictures(folder, n);
        Form3& f = n == 5 ? galleryOn() : Forms::form3();
        clearLog();
        choose(f.Command1, folder);
        EXPECT_EQ(pickerOwner, &f);
        EXPECT_EQ(pickerTag, QStringLiteral("FolPath"));
        EXPECT_EQ(logTexts(), QStringList({ "Getting folder pics...", "Pics got." }));
        EXPECT_EQ(f.model.PictureFolder, folder);
        EXPECT_EQ(f.ShPath->text(), folder);
        ASSERT_EQ(f.model.FolderPictureCount, n);
        EXPECT_EQ(shownNames(*f.Frame4), listed(f, 0, 4));
        // Each thumbnail is read at its cell's size.
        const QLabel* thumb = f.IMG[0];
        EXPECT_EQ(thumb->pixmap().size(), thumb->contentsRect().size());
        EXPECT_EQ(f.VSC->value(), 1);
        EXPECT_EQ(f.VSC->minimum(), 1);
        if (n == 5) {
            EXPECT_EQ(f.VSC->maximum(), 1);
            continue;
        }
        // Six pictures give a last value of 6 - 2 = 4. There the cells show pictures 3, 4 and 5,
        // and two stay hidden.
        EXPECT_EQ(f.VSC->maximum(), 4);
        EXPECT_EQ(f.VSC->pageStep(), 5);
        // A click on the bar's lower arrow moves the page by one picture.
        QTest::mouseClick(
            f.VSC, Qt::LeftButton, Qt::NoModifier, QPoint(f.VSC->width() / 2, f.VSC->height() - 4));
        EXPECT_EQ(f.VSC->value(), 2);
        EXPECT_EQ(shownNames(*f.Frame4), listed(f, 1, 5));
        // Five steps from 2 would reach 7, but the bar stops at its maximum, 4.
        step(f.VSC, QAbstractSlider::SliderSingleStepAdd, 5);
        EXPECT_EQ(f.VSC->value(), 4);
        EXPECT_EQ(shownNames(*f.Frame4), listed(f, 3, 5) + QStringList({ "-", "-" }));
        step(f.VSC, QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(shownNames(*f.Frame4), listed(f, 0, 4));
    }
}

TEST_F(GalleryPanelsTest, OnlyJpgFilesAreListedAndAFolderWithoutThemHidesEveryCell)
{
    // The ending is matched without regard to case and must close the name: c.jpeg and d.jpg.bak
    // are left out, while the file named just "jpg" is listed.
    for (const char* name : { "a.JPG", "b.Jpg", "c.jpeg", "d.jpg.bak", "jpg" })
        picture(Pics + QStringLiteral("\\") + QString::fromUtf8(name), Qt::red);
    writeBytes(Pics + QStringLiteral("\\broken.jpg"), "not a picture");
    Form3& f = galleryOn();
    choose(f.Command1, Pics);
    const QStringList shown = shownNames(*f.Frame4);
    // Five different items in five cells means that each appears once. The order of the files is
    // left open; only the hidden cell has to come last.
    EXPECT_EQ(asSet(shown), asSet({ "a.JPG", "b.Jpg", "jpg", "broken.jpg", "-" }));
    EXPECT_EQ(shown.last(), QStringLiteral("-"));
    // A file that cannot be read shows an empty thumbnail; the others show their picture.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(f.IMG[i]->pixmap().isNull(), f.IMJ[i]->text() == QStringLiteral("broken.jpg")) << i;

    writeBytes(Others + QStringLiteral("\\notes.txt"), "x");
    choose(f.Command1, Others);
    EXPECT_EQ(shownNames(*f.Frame4), QStringList({ "-", "-", "-", "-", "-" }));
    EXPECT_EQ(f.ShPath->text(), Others);
    EXPECT_EQ(f.VSC->maximum(), 1);
}

TEST_F(GalleryPanelsTest, TicksTakeSlotsAndEveryPageShowsThem)
{
    pictures(Pics, 7);
    Form3& f = galleryOn();
    choose(f.Command1, Pics);
    const QStringList names = listed(f, 0, 4);
    const auto full = [&](int cell) { return Pics + QStringLiteral("\\") + names[cell]; };
    // Titles go in before the ticks, because a tick stores the title and locks its box.
    f.IMN[0]->setText(QStringLiteral("A"));
    f.IMN[1]->setText(QStringLiteral("عنوان ب"));
    QTest::mouseClick(f.IMC[0], Qt::LeftButton);
    QTest::mouseClick(f.IMC[1], Qt::LeftButton);
    EXPECT_FALSE(f.IMN[0]->isEnabled());
    QTest::mouseClick(f.IMC[0], Qt::LeftButton); // untick A
    EXPECT_TRUE(f.IMN[0]->isEnabled());
    EXPECT_EQ(f.IMN[0]->text(), QString());
    EXPECT_EQ(slotPath(-1, 0), QStringLiteral("Removed"));
    f.IMN[2]->setText(QStringLiteral("C"));
    QTest::mouseClick(f.IMC[2], Qt::LeftButton);
    // Unticking A left slot 0 marked "Removed", and the next tick takes it ahead of the unused
    // slot 2. Slot order is therefore not the order of ticking.
    EXPECT_EQ(slotPath(-1, 0), full(2));
    EXPECT_EQ(f.model.gallerySlotAt(-1, 0).title, QStringLiteral("C"));
    EXPECT_EQ(slotPath(-1, 1), full(1));
    EXPECT_EQ(f.model.gallerySlotAt(-1, 1).title, QStringLiteral("عنوان ب"));

    // Away and back: the pages tick from the gallery and add nothing to it.
    step(f.VSC, QAbstractSlider::SliderPageStepAdd);
    // A page of 5 from 1 would give 6, but the maximum is 7 - 2 = 5. The first three cells now
    // show pictures 4 to 6, none of which is stored.
    EXPECT_EQ(f.VSC->value(), 5);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(f.IMC[i]->isChecked()) << i;
    step(f.VSC, QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(shownNames(*f.Frame4), names);
    // Cell 0 was unticked, so its title "A" is gone as well. Cells 1 and 2 have to get their ticks
    // and titles back from slots 1 and 0.
    const struct {
        bool ticked;
        QString title;
    } cells[] = { { false, "" }, { true, "عنوان ب" }, { true, "C" }, { false, "" }, { false, "" } };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f.IMC[i]->isChecked(), cells[i].ticked) << i;
        EXPECT_EQ(f.IMN[i]->text(), cells[i].title) << i;
        EXPECT_EQ(f.IMN[i]->isEnabled(), !cells[i].ticked) << i;
    }
    EXPECT_EQ(f.model.usedCollectionGallery(), 2);
    // Unticking B empties its title box for a new title.
    QTest::mouseClick(f.IMC[1], Qt::LeftButton);
    EXPECT_EQ(f.IMN[1]->text(), QString());
    EXPECT_TRUE(f.IMN[1]->isEnabled());
    EXPECT_EQ(slotPath(-1, 1), QStringLiteral("Removed"));
}

TEST_F(GalleryPanelsTest, TheKeyboardTicksAndUnticksAsTheMouseDoes)
{
    pictures(Pics, 2);
    Form3& f = galleryOn();
    choose(f.Command1, Pics);
    f.IMC[1]->setFocus();
    QTest::keyClick(f.IMC[1], Qt::Key_Space);
    EXPECT_TRUE(f.IMC[1]->isChecked());
    EXPECT_EQ(slotPath(-1, 0), Pics + QStringLiteral("\\") + f.IMJ[1]->text());
    EXPECT_FALSE(f.IMN[1]->isEnabled());
    QTest::keyClick(f.IMC[1], Qt::Key_Space);
    EXPECT_FALSE(f.IMC[1]->isChecked());
    EXPECT_EQ(slotPath(-1, 0), QStringLiteral("Removed"));
    // A right button changes neither the box nor a slot.
    QTest::mouseClick(f.IMC[1], Qt::RightButton);
    EXPECT_FALSE(f.IMC[1]->isChecked());
    // A slot marked "Removed" still counts as used, so the count stays at 1 after the untick.
    EXPECT_EQ(f.model.usedCollectionGallery(), 1);
}

TEST_F(GalleryPanelsTest, WithEverySlotTakenATickGoesBackAndItsTitleStaysEditable)
{
    pictures(Pics, 1);
    Form3& f = galleryOn();
    choose(f.Command1, Pics);
    // Filled straight through the model, a slot with a path counts as taken, so the tick below
    // finds no free one.
    for (int k = 0; k < core::Collection::MaxGalleryPictures; ++k)
        f.model.gallerySlot(-1, k).path = QStringLiteral("C:\\x\\%1.jpg").arg(k);
    clearLog();
    f.IMN[0]->setText(QStringLiteral("t"));
    QTest::mouseClick(f.IMC[0], Qt::LeftButton);
    EXPECT_FALSE(f.IMC[0]->isChecked());
    EXPECT_TRUE(f.IMN[0]->isEnabled());
    EXPECT_EQ(f.IMN[0]->text(), QStringLiteral("t"));
    EXPECT_FALSE(f.model.gallerySlotAt(-1, core::Collection::MaxGalleryPictures - 1).path.endsWith("p0.jpg"));
    // These lines frame the attempt, not its outcome: they come although no slot was free. The box
    // going back is what shows that nothing was stored.
    EXPECT_EQ(logTexts(), QStringList({ "Adding a pic to the gallery...", "Pic added." }));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GalleryPanelsTest, AnotherFolderKeepsTheTicksAndAGalleryOffAndOnStartsEmpty)
{
    pictures(Pics, 3);
    pictures(Others, 2);
    pictures(QStringLiteral("C:\\prog"), 7); // the program folder, which switching on lists
    Form3& f = galleryOn();
    EXPECT_EQ(f.ShPath->text(), QStringLiteral("C:\\prog"));
    EXPECT_EQ(f.VSC->maximum(), 5);
    step(f.VSC, QAbstractSlider::SliderSingleStepAdd, 2);

    choose(f.Command1, Pics);
    EXPECT_EQ(f.VSC->value(), 1);
    QTest::mouseClick(f.IMC[2], Qt::LeftButton);
    const QString ticked = Pics + QStringLiteral("\\") + f.IMJ[2]->text();
    choose(f.Command1, Others);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(f.IMC[i]->isChecked()) << i;
    // The slot keeps its full path while another folder is listed, which is what lets the first
    // folder show its tick again on return.
    EXPECT_EQ(slotPath(-1, 0), ticked);
    choose(f.Command1, Pics);
    EXPECT_TRUE(f.IMC[2]->isChecked());

    // Switched off, the gallery is emptied; switched on again, the first page shows and the
    // scroll bar stands at its start.
    step(f.VSC, QAbstractSlider::SliderSingleStepAdd); // no page to move to with three
    // In this round the bar already stands at 1. Qt sends no valueChanged for an unchanged value,
    // so the first page has to be filled without relying on a move of the bar; the next round
    // starts from 4 and covers the move.
    f.Com[12]->click();
    EXPECT_EQ(f.model.usedCollectionGallery(), 0);
    f.Com[12]->click();
    EXPECT_EQ(f.VSC->value(), 1);
    EXPECT_EQ(shownNames(*f.Frame4), listed(f, 0, 4));
    step(f.VSC, QAbstractSlider::SliderSingleStepAdd, 3);
    f.Com[12]->click();
    f.Com[12]->click();
    EXPECT_EQ(f.VSC->value(), 1);
    EXPECT_EQ(shownNames(*f.Frame4), listed(f, 0, 4));
    choose(f.Command1, Pics);
    EXPECT_FALSE(f.IMC[2]->isChecked());
}

TEST_F(GalleryPanelsTest, PagingReachesEveryPictureOfALargeFolder)
{
    makeFolder(Pics);
    // One byte a file is enough, since the name alone decides the listing.
    for (int i = 0; i < 300; ++i)
        writeBytes(Pics + QStringLiteral("\\p%1.jpg").arg(i), "x");
    Form3& f = galleryOn();
    choose(f.Command1, Pics);
    ASSERT_EQ(f.model.FolderPictureCount, 300);
    EXPECT_EQ(f.VSC->maximum(), 298);
    // The bar ends at 300 - 2 = 298, which puts picture 297 in the first cell and hides the last
    // two cells. Cell 2 therefore holds number 299, the last picture.
    step(f.VSC, QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(shownNames(*f.Frame4), listed(f, 297, 299) + QStringList({ "-", "-" }));
    QTest::mouseClick(f.IMC[2], Qt::LeftButton);
    EXPECT_EQ(slotPath(-1, 0), Pics + QStringLiteral("\\") + f.model.FolderPictures[299]);
}

TEST_F(GalleryPanelsTest, FolderLabelsOfBothPanels)
{
    Form3& f = galleryOn();
    QWidget editor;
    auto* entryPanel = new GalleryPanel(&editor);
    f.useEntryGalleryPanel(entryPanel);
    f.model.EditedEntry = 0;
    // Builds a path of exactly the given length. Each letter depends on its position, starting
    // with "d" at index 3, so a cut that is off by one gives a different text.
    const auto folder = [](int length) {
        QString s = QStringLiteral("C:\\");
        while (s.size() < length)
            s += QChar(char16_t('a' + s.size() % 26));
        return s;
    };
    // The lengths sit on the limit and one past it: 120 for the collection label, 90 for the entry
    // label. A cut label has a fixed size, 3 + 3 + 115 = 121 or 3 + 3 + 85 = 91, so a path of 150
    // also ends up at 91.
    const struct {
        int which;
        int length;
        bool whole;
    } cases[] = { { 0, 120, true }, { 0, 121, false }, { 1, 90, true }, { 1, 91, false }, { 1, 150, false } };
    for (const auto& c : cases) {
        const QString s = folder(c.length);
        f.SetGalFol(s, c.which);
        const QLabel* label = c.which == 0 ? f.ShPath : entryPanel->ShPath;
        const QString cut = s.left(3) + QStringLiteral("...") + s.right(c.which == 0 ? 115 : 85);
        EXPECT_EQ(label->text(), c.whole ? s : cut) << c.which << " " << c.length;
    }
    EXPECT_EQ(f.ShPath->text().size(), 121); // the entry panel's pages leave this one as it was
}

// Forms hands the Edit paragraph window's panel over, and that window forwards its events, as here.
TEST_F(GalleryPanelsTest, TheEntryPanelTicksIntoTheEditedEntry)
{
    pictures(Pics, 6);
    pictures(Others, 2);
    Form3& f = openFormat();
    QWidget editor;
    auto* panel = new GalleryPanel(&editor);
    // The geometry is set by hand so that the boxes have an area for the mouse clicks and the
    // thumbnails have a size.
    panel->setGeometry(0, 0, 600, 500);
    for (size_t i = 0; i < GalleryPanel::Cells; ++i) {
        panel->IMF[i]->setGeometry(5, 20 + 90 * int(i), 560, 88);
        panel->IMG[i]->setGeometry(430, 5, 120, 78);
        panel->IMC[i]->setGeometry(300, 60, 100, 20);
    }
    panel->VSC->setGeometry(575, 20, 20, 450);
    // Ticks, page moves and the folder button reach the form through these three connections;
    // without them the clicks below would change the panel but not the model.
    QObject::connect(panel, &GalleryPanel::tickClicked, &f, [&f](int cell) { f.IMCmous(cell); });
    QObject::connect(panel, &GalleryPanel::pageMoved, &f, [&f] { f.VSCchange(); });
    QObject::connect(panel->folderButton, &QPushButton::clicked, &f, [&f] { f.ComClick(); });
    f.useEntryGalleryPanel(panel);
    const QString collectionLabel = f.ShPath->text();
    f.model.EditedEntry = 2;
    // A picture in the collection's row, to show that ticking and emptying the entry's gallery
    // leave it alone.
    f.model.gallerySlot(-1, 0).path = QStringLiteral("C:\\kept.jpg");
    editor.show();
    panel->show();

    f.SetGalFol(QStringLiteral("C:\\prog"), 1);
    f.SetGalFol(Pics, 1);
    EXPECT_EQ(panel->ShPath->text(), Pics);
    EXPECT_EQ(shownNames(*panel), listed(f, 0, 4));
    panel->IMN[3]->setText(QStringLiteral("d"));
    QTest::mouseClick(panel->IMC[3], Qt::LeftButton);
    const QString ticked = Pics + QStringLiteral("\\") + panel->IMJ[3]->text();
    EXPECT_EQ(slotPath(2, 0), ticked);
    EXPECT_EQ(f.model.gallerySlotAt(2, 0).title, QStringLiteral("d"));
    EXPECT_EQ(f.model.usedCollectionGallery(), 1);
    // One step moves the ticked picture from cell 3 to cell 2, and its tick and title follow it
    // there.
    step(panel->VSC, QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(shownNames(*panel), listed(f, 1, 5));
    EXPECT_TRUE(panel->IMC[2]->isChecked());
    EXPECT_EQ(panel->IMN[2]->text(), QStringLiteral("d"));

    // Its folder button: the picker is owned by the panel's window and lists into this panel.
    choose(panel->folderButton, Others);
    EXPECT_EQ(pickerOwner, &editor);
    EXPECT_EQ(pickerTag, QStringLiteral("FolPath2"));
    EXPECT_EQ(shownNames(*panel), listed(f, 0, 1) + QStringList({ "-", "-", "-" }));
    EXPECT_EQ(panel->VSC->value(), 1);
    EXPECT_EQ(f.ShPath->text(), collectionLabel); // the collection panel is left as it was

    f.RemGalAll(1);
    EXPECT_EQ(f.model.usedGallerySlots(2), 0);
    EXPECT_EQ(slotPath(-1, 0), QStringLiteral("C:\\kept.jpg"));

    // No entry slot being edited: a tick stores nothing and its box goes back.
    f.model.EditedEntry = -1;
    clearLog();
    QTest::mouseClick(panel->IMC[0], Qt::LeftButton);
    EXPECT_FALSE(panel->IMC[0]->isChecked());
    // The value -1 is also the row number of the collection gallery. The count staying at 1 shows
    // that the tick did not land there.
    EXPECT_EQ(f.model.usedCollectionGallery(), 1);
    EXPECT_EQ(logTexts(),
        QStringList({ "Adding a pic to the gallery...", errorLine(54, "Subscript out of range") }));

    // Without the panel, its procedures report and show nothing.
    f.useEntryGalleryPanel(nullptr);
    clearLog();
    modalsShown.clear();
    // The form no longer knows the panel, so the procedures are called directly. The three calls
    // give two log lines between them, and no picker opens.
    f.ComClick();
    f.IMCmous(0);
    f.VSCchange();
    EXPECT_TRUE(modalsShown.empty());
    EXPECT_EQ(logTexts(),
        QStringList({ errorLine(46, "Object variable not set"), errorLine(55, "Object variable not set") }));
}

TEST_F(GalleryPanelsTest, RemFolClearsThePanelAndLeavesTheSlots)
{
    pictures(Pics, 7);
    Form3& f = galleryOn();
    choose(f.Command1, Pics);
    QTest::mouseClick(f.IMC[0], Qt::LeftButton);
    step(f.VSC, QAbstractSlider::SliderSingleStepAdd);
    QTest::mouseClick(f.IMC[4], Qt::LeftButton);
    f.RemFol(0);
    // Clearing unticks the boxes without acting as a click, so both slots stay taken. The cells
    // stay shown but empty, unlike after choosing a folder without pictures, which hides them.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(f.IMG[i]->pixmap().isNull()) << i;
        EXPECT_FALSE(f.IMC[i]->isChecked()) << i;
        EXPECT_EQ(f.IMJ[i]->text(), QString()) << i;
        EXPECT_FALSE(f.IMF[i]->isHidden()) << i;
    }
    EXPECT_FALSE(f.IMN[4]->isEnabled()); // title boxes keep their state
    // The bar goes back from 2 to 1, and that move must not fill the page again from the list.
    EXPECT_EQ(f.VSC->value(), 1);
    EXPECT_EQ(f.ShPath->text(), Pics);
    EXPECT_EQ(f.model.usedCollectionGallery(), 2);
}

TEST_F(GalleryPanelsTest, ScreenshotOfTheCollectionGalleryOnSixPictures)
{
    pictures(Pics, 6);
    Form3& f = galleryOn();
    choose(f.Command1, Pics);
    f.IMN[1]->setText(QStringLiteral("منظره کوهستان"));
    QTest::mouseClick(f.IMC[1], Qt::LeftButton);
    settle();
    // Only the saving is checked; the look of the window is compared with nothing.
    EXPECT_TRUE(f.grab().save(QStringLiteral(DARVENK_BUILD_DIR "/format-window-gallery-six.png")));
}

// A written collection empties the model: the page it leaves on screen shows nothing ticked.
TEST_F(GalleryPanelsTest, TheResetAfterAWrittenCollectionUnticksThePage)
{
    pictures(Pics, 7);
    Form3& f = galleryOn();
    choose(f.Command1, Pics);
    // Moves off the first page, so that a reset which jumped back to it would change the names
    // compared below.
    step(f.VSC, QAbstractSlider::SliderSingleStepAdd);
    const QStringList page = shownNames(*f.Frame4);
    f.IMN[3]->setText(QStringLiteral("t"));
    QTest::mouseClick(f.IMC[3], Qt::LeftButton);
    f.ResetA();
    EXPECT_EQ(f.model.usedCollectionGallery(), 0);
    EXPECT_EQ(shownNames(*f.Frame4), page);
    EXPECT_FALSE(f.IMC[3]->isChecked());
    EXPECT_TRUE(f.IMN[3]->isEnabled());
    EXPECT_EQ(f.IMN[3]->text(), QString());
}
