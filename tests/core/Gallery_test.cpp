/*
 * Checks picture galleries on a bare Collection: which folder files count as pictures, how a
 * listing is cut at its limit, how ticks take and free slots, and what a page of five cells shows.
 * Row -1 addresses one gallery and rows from 0 up address the entries' galleries. The slots are
 * the state that addPicture, removePicture, findPicture, emptyGallery and page share, so the order
 * of calls decides which slot a picture gets. Most tests fill slots through addPicture; direct
 * writes through gallerySlot build a gap or a full gallery.
 */
#include "core/Gallery.h"

#include "TestEnv.h"

#include "platform/FileSystem.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

using core::Collection;

using namespace core::gallery;

namespace {
const QString Folder = QStringLiteral("C:\\pics");
// Joins as page() does with PictureFolder and a file name, so paths ticked through this helper
// match the cells of a page.
QString at(const QString& name)
{
    return Folder + QStringLiteral("\\") + name;
}
// The paths of a gallery's slots up to its last one in use ("" empty, "Removed" freed).
QStringList paths(const Collection& c, int row)
{
    QStringList held;
    for (int k = 0; k < c.usedGallerySlots(row); ++k)
        held << c.gallerySlotAt(row, k).path;
    return held;
}
}

// The extension is what follows the last dot, compared without regard to case. "x.y.jpg" gives
// "jpg", "d.jpg.bak" gives "bak", "jpg." gives an empty one, and the blank at the end of "e.jpg "
// belongs to the extension, so it does not match.
TEST(Gallery, PicturesAreTheFilesWhoseLastExtensionIsJpgInAnyCase)
{
    const struct {
        const char* name;
        bool listed;
    } cases[] = {
        { "a.JPG", true },
        { "b.Jpg", true },
        { "jpg", true }, // no dot: the whole name is its extension
        { "x.y.jpg", true },
        { ".jpg", true },
        { "c.jpeg", false },
        { "d.jpg.bak", false },
        { "e.jpg ", false },
        { "jpg.", false },
        { "f.gif", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPictureName(QString::fromUtf8(c.name)), c.listed) << c.name;

    // The listing keeps the folder's order and stops at its limit.
    const QStringList files = { QStringLiteral("z.jpg"), QStringLiteral("t.txt"), QStringLiteral("a.JPG"),
        QStringLiteral("m.jpg"), QStringLiteral("b.jpg") };
    const Listing all = pictureNames(files);
    EXPECT_EQ(all.names, QStringList({ "z.jpg", "a.JPG", "m.jpg", "b.jpg" }));
    EXPECT_FALSE(all.leftOut);
    // Only pictures count towards the limit. The four of them at limit 4 leave nothing out
    // although the folder has five files; at limit 3 it is b.jpg that is dropped and sets leftOut.
    EXPECT_FALSE(pictureNames(files, 4).leftOut);
    const Listing cut = pictureNames(files, 3);
    EXPECT_EQ(cut.names, QStringList({ "z.jpg", "a.JPG", "m.jpg" }));
    EXPECT_TRUE(cut.leftOut);
    // A lower bound and not an exact value: the constant may grow but must not fall under 100000.
    EXPECT_GE(Collection::MaxFolderPictures, 100000);
}

class GalleryListing : public DarvenkTest { };

TEST_F(GalleryListing, ListsTheFolderAndLogsALimitThatLeftPicturesOut)
{
    makeFolder(Folder);
    for (int i = 0; i < 300; ++i)
        writeBytes(at(QStringLiteral("p%1.jpg").arg(i)), "x");
    writeBytes(at(QStringLiteral("notes.txt")), "x");
    Collection c;
    c.PictureFolder = Folder;
    QStringList log;
    const auto logged = [&](const QString& line) { log << line; };
    const auto fso = std::make_unique<platform::FileSystem>();
    listFolder(c, fso, logged);
    EXPECT_EQ(c.FolderPictureCount, 300); // far past the old 257
    EXPECT_EQ(c.FolderPictures.size(), 300);
    // Tests membership and not position, since the order in which the file system returns the
    // names is not fixed here.
    EXPECT_TRUE(c.FolderPictures.contains(QStringLiteral("p299.jpg")));
    EXPECT_EQ(log, QStringList({ "Getting folder pics...", "Pics got." }));

    // The lambda appends to this list by reference, so it has to be cleared before the lines of
    // the next listing can be compared as a whole.
    log.clear();
    listFolder(c, fso, logged, 120);
    EXPECT_EQ(c.FolderPictureCount, 120);
    EXPECT_EQ(
        log, QStringList({ "Getting folder pics...", "Pics after the first 120 left out.", "Pics got." }));

    // A folder that cannot be listed, or no file system object, leaves an empty listing.
    for (const QString& missing : { QStringLiteral("C:\\nowhere"), QString() }) {
        // The first pass starts with the 120 pictures of the listing before, so it shows that a
        // failed listing drops the old names and count and does not leave them standing.
        c.PictureFolder = missing;
        listFolder(c, fso, logged);
        EXPECT_EQ(c.FolderPictureCount, 0) << missing.toStdString();
        EXPECT_TRUE(c.FolderPictures.isEmpty()) << missing.toStdString();
    }
    // The folder can be listed again, which leaves the null file system object as the only reason
    // for an empty result.
    c.PictureFolder = Folder;
    listFolder(c, nullptr, logged);
    EXPECT_EQ(c.FolderPictureCount, 0);
}

TEST(Gallery, ATickTakesTheFirstEmptyOrFreedSlotAndAnUntickFreesIt)
{
    // Both kinds of gallery go through the same steps, each on a fresh Collection. Row 3 is ticked
    // without any entry being set up first.
    for (const int row : { -1, 3 }) {
        SCOPED_TRACE(row);
        Collection c;
        EXPECT_TRUE(addPicture(c, row, at("A.jpg"), QStringLiteral("title A")));
        EXPECT_TRUE(addPicture(c, row, at("B.jpg"), QStringLiteral("title B")));
        // Slot 0 gets the "Removed" marker and B stays in slot 1. An empty path in slot 0 would
        // end the search there, and B would no longer be found.
        EXPECT_TRUE(removePicture(c, row, at("A.jpg")));
        EXPECT_EQ(paths(c, row), QStringList({ "Removed", at("B.jpg") }));
        EXPECT_TRUE(c.gallerySlotAt(row, 0).title.isEmpty());
        EXPECT_FALSE(findPicture(c, row, at("A.jpg")));
        // The freed slot comes before the empty slot 2, so C lands in front of B: slot order is
        // not the order of ticking.
        EXPECT_TRUE(addPicture(c, row, at("C.jpg"), QStringLiteral("title C")));
        EXPECT_EQ(paths(c, row), QStringList({ at("C.jpg"), at("B.jpg") }));
        EXPECT_EQ(c.gallerySlotAt(row, 0).title, QStringLiteral("title C"));
        EXPECT_EQ(findPicture(c, row, at("B.jpg")), 1);
        // Slot 0 is a hit although its number is zero. The presence of a result and the slot
        // number are separate, so callers must test for a value and not for a number other than 0.
        EXPECT_EQ(findPicture(c, row, at("C.jpg")), 0);
        EXPECT_FALSE(findPicture(c, row, at("c.jpg"))); // paths compare with their letter case
        // A's path was overwritten when it was unticked, so a second untick finds nothing and
        // reports false.
        EXPECT_FALSE(removePicture(c, row, at("A.jpg")));
        // The other galleries are untouched.
        EXPECT_EQ(c.usedGallerySlots(row == -1 ? 3 : -1), 0);

        // Emptying clears the slots instead of marking them freed. Freed slots still count as
        // used, so markers would keep the count at 2.
        emptyGallery(c, row);
        EXPECT_EQ(c.usedGallerySlots(row), 0);
        EXPECT_FALSE(findPicture(c, row, at("C.jpg")));
    }
}

TEST(Gallery, TheSearchEndsAtAnEmptySlotWhileRemovingPassesOverIt)
{
    Collection c;
    c.gallerySlot(-1, 0).path = QStringLiteral("Removed");
    c.gallerySlot(-1, 2).path = at("X.jpg"); // slot 1 empty, as no tick leaves it
    EXPECT_FALSE(findPicture(c, -1, at("X.jpg")));
    // Removing does not rely on findPicture, which stopped at slot 1. It looks on to slot 2 and
    // frees it, and that freed last slot still counts, which gives three paths.
    EXPECT_TRUE(removePicture(c, -1, at("X.jpg")));
    EXPECT_EQ(paths(c, -1), QStringList({ "Removed", "", "Removed" }));
}

TEST(Gallery, WithEverySlotTakenATickStoresNothing)
{
    Collection c;
    for (int k = 0; k < Collection::MaxGalleryPictures; ++k)
        c.gallerySlot(-1, k).path = at(QStringLiteral("%1.jpg").arg(k));
    // A refused tick returns false and overwrites no slot, so callers have to look at the result
    // to know that the picture was not stored.
    EXPECT_FALSE(addPicture(c, -1, at("new.jpg"), QStringLiteral("t")));
    EXPECT_EQ(c.usedGallerySlots(-1), Collection::MaxGalleryPictures);
    EXPECT_FALSE(findPicture(c, -1, at("new.jpg")));
    // A freed slot is taken again.
    EXPECT_TRUE(removePicture(c, -1, at("7.jpg")));
    EXPECT_TRUE(addPicture(c, -1, at("new.jpg"), QStringLiteral("t")));
    // The pictures were named after their slots, so unticking 7.jpg leaves slot 7 as the only
    // place to take.
    EXPECT_EQ(findPicture(c, -1, at("new.jpg")), 7);
}

TEST(Gallery, TheEntryPanelTicksIntoTheEditedEntryOnly)
{
    Collection c;
    EXPECT_EQ(rowOf(c, panel(0)), -1);
    c.gallerySlot(-1, 0).path = at("kept.jpg");
    // These values lie just outside the entry rows on either side. An edited entry of -1 has to
    // throw and not pass through, because -1 as a row is the gallery of panel 0 and the tick would
    // land there.
    for (const int edited : { -1, Collection::MaxEntries }) {
        c.EditedEntry = edited;
        for (const int which : { 1, 2, -1 })
            EXPECT_THROW(rowOf(c, panel(which)), platform::PlatformError) << edited << " " << which;
    }
    c.EditedEntry = 4;
    EXPECT_EQ(rowOf(c, panel(1)), 4);
    emptyGallery(c, 4); // never used: nothing to empty, and nothing made
    EXPECT_EQ(c.usedEntries(), 0);
    // MaxEntries is one past the last row. Unlike the unused row 4, which is quietly accepted, it
    // is an error.
    EXPECT_THROW(emptyGallery(c, Collection::MaxEntries), platform::PlatformError);
    EXPECT_EQ(paths(c, -1), QStringList({ at("kept.jpg") }));
}

TEST(Gallery, ScrollRangeAndFolderLabel)
{
    const struct {
        int n;
        ScrollRange range;
    } ranges[] = {
        { 0, { 1, 1, 1, 1 } },
        { 5, { 1, 1, 1, 1 } },
        { 6, { 4, 1, 5, std::nullopt } },
        { 300, { 298, 1, 5, std::nullopt } },
    };
    // Up to five pictures fit on one page, so the range collapses to 1 and the position is set to
    // 1. From six on the maximum is the count less 2 (6 gives 4, 300 gives 298), and no position
    // is given.
    for (const auto& r : ranges) {
        const ScrollRange got = scrollRange(r.n);
        EXPECT_EQ(got.maximum, r.range.maximum) << r.n;
        EXPECT_EQ(got.smallChange, r.range.smallChange) << r.n;
        EXPECT_EQ(got.largeChange, r.range.largeChange) << r.n;
        EXPECT_EQ(got.position, r.range.position) << r.n;
    }

    // A folder of the given length: "C:\" and then letters and digits that tell their place.
    const auto folder = [](int length) {
        QString s = QStringLiteral("C:\\");
        // Counting starts at 3, the length of "C:\", so that the result has exactly the length
        // asked for.
        for (int i = 3; i < length; ++i)
            s += QChar('a' + i % 26);
        return s;
    };
    const struct {
        Panel panel;
        int length;
        bool whole;
        int tail;
    } labels[] = {
        { Panel::Collection, 120, true, 0 },
        { Panel::Collection, 121, false, 115 },
        { Panel::Collection, 400, false, 115 },
        { Panel::Entry, 90, true, 0 },
        { Panel::Entry, 91, false, 85 },
    };
    // A label keeps the drive, three dots and a fixed tail once the folder is longer than 120
    // characters in the collection panel or 90 in the entry panel. The shortened form has 3 + 3 +
    // 115 = 121 or 3 + 3 + 85 = 91 characters, one more than the longest folder shown whole.
    for (const auto& l : labels) {
        const QString s = folder(l.length);
        const QString shown = folderLabel(s, l.panel);
        if (l.whole) {
            EXPECT_EQ(shown, s) << l.length;
            continue;
        }
        EXPECT_EQ(shown, s.left(3) + QStringLiteral("...") + s.right(l.tail)) << l.length;
        EXPECT_EQ(shown.size(), l.tail + 6) << l.length;
    }
}

TEST(Gallery, APageShowsFivePicturesFromItsFirstTickedFromTheGallery)
{
    Collection c;
    c.PictureFolder = Folder;
    c.FolderPictures = { "p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg", "p5.jpg" };
    c.FolderPictureCount = 6;
    // After these four calls slot 0 holds p5 and slot 1 holds p1 with an empty title. p4 is still
    // in the folder but no longer ticked, so its cell must show neither mark nor title.
    addPicture(c, -1, at("p4.jpg"), QStringLiteral("four"));
    addPicture(c, -1, at("p1.jpg"), QString());
    removePicture(c, -1, at("p4.jpg"));
    addPicture(c, -1, at("p5.jpg"), QStringLiteral("five")); // takes the freed slot 0

    const struct {
        int first;
        std::optional<int> row;
        const char* expected; // per cell: "-" hidden, the picture's number, "+" ticked, its title
    } cases[] = {
        { 0, -1, "0 1+ 2 3 4" }, { 1, -1, "1+ 2 3 4 5+five" },
        { 3, -1, "3 4 5+five - -" }, // the last position of six pictures
        { 0, std::nullopt, "0 1 2 3 4" }, { 0, 2, "0 1 2 3 4" }, // another gallery
    };
    for (const auto& t : cases) {
        QStringList got;
        // The cells are always compared as a full page. From picture 3 of six only 3, 4 and 5
        // exist, and the last two cells are hidden; a row without a value shows the pictures with
        // no ticks at all.
        const auto cells = page(c, t.row, t.first);
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell& cell = cells[i];
            if (!cell.shown) {
                got << QStringLiteral("-");
                continue;
            }
            EXPECT_EQ(cell.path, at(cell.name));
            // The second character of "p5.jpg" is the picture's number, so a ticked p5 reads
            // "5+five" and p1, ticked without a title, just "1+".
            got << cell.name.mid(1, 1) + (cell.ticked ? QStringLiteral("+") : QString()) + cell.title;
        }
        EXPECT_EQ(got.join(QChar(' ')), QString::fromUtf8(t.expected)) << t.first;
    }
}
