/*
 * Checks how entries are removed from a Collection and how an edited entry is saved back to its
 * slot and index line. The rule behind the tests is that line i belongs to entry i, while slot
 * EntryCount may hold a title that still waits for its text. Removal has to shift entries, gallery
 * pictures and lines together, and a save stores the fields before it rebuilds the line. The line
 * builder and the test for opening the editor are also checked on their own.
 */
#include "core/EntryEditing.h"

#include "platform/PlatformError.h"

#include <gtest/gtest.h>

using core::Collection;
using core::Entry;
using core::EntryFields;

namespace {
// A collection of complete entries, one line each ("line 0", ...), every field of entry i marked
// with i and one gallery picture each.
Collection entries(int n)
{
    // Slots and lines are filled directly, without the commands, so EntryCount has to be set by
    // hand at the end. With n equal to MaxEntries the table is full and no slot is left for a
    // waiting title.
    Collection c;
    for (int i = 0; i < n; ++i) {
        Entry& e = c.entry(i);
        e.title = QStringLiteral("t%1").arg(i);
        e.text = QStringLiteral("x%1").arg(i);
        e.file = QStringLiteral("f%1").arg(i);
        e.background = QStringLiteral("b%1").arg(i);
        e.isGallery = true;
        c.gallerySlot(i, 0) = { QStringLiteral("C:\\p\\%1.jpg").arg(i), QStringLiteral("g%1").arg(i) };
        c.insertIndexLine(i, QStringLiteral("line %1").arg(i));
    }
    c.EntryCount = n;
    return c;
}

// Reads n slots whatever EntryCount says, so a test can also look at the waiting slot or at one
// that should have been emptied.
QStringList titles(const Collection& c, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << c.entryAt(i).title;
    return out;
}
}

TEST(EntryEditing, RemovingAnEntryMovesEveryLaterOneUpWithAllItHolds)
{
    Collection only = entries(1);
    only.removeEntry(0);
    EXPECT_TRUE(only.indexLines().isEmpty());
    EXPECT_EQ(only.EntryCount, 0);
    EXPECT_EQ(only.entryAt(0).title, QString());
    EXPECT_EQ(only.gallerySlotAt(0, 0).path, QString());

    Collection c = entries(3);
    // Entry 1 moves to slot 0 and entry 2 to slot 1. Slot 2 must then be emptied, pictures
    // included, or a copy of the old last entry would stay behind the new count of 2.
    c.removeEntry(0);
    EXPECT_EQ(c.indexLines(), QStringList({ QStringLiteral("line 1"), QStringLiteral("line 2") }));
    EXPECT_EQ(c.EntryCount, 2);
    const Entry& moved = c.entryAt(0);
    EXPECT_EQ(moved.title, QStringLiteral("t1"));
    EXPECT_EQ(moved.text, QStringLiteral("x1"));
    EXPECT_EQ(moved.file, QStringLiteral("f1"));
    EXPECT_EQ(moved.background, QStringLiteral("b1"));
    EXPECT_TRUE(moved.isGallery);
    EXPECT_EQ(c.gallerySlotAt(0, 0).path, QStringLiteral("C:\\p\\1.jpg"));
    EXPECT_EQ(c.gallerySlotAt(0, 0).title, QStringLiteral("g1"));
    EXPECT_EQ(c.entryAt(1).title, QStringLiteral("t2"));
    EXPECT_EQ(c.entryAt(2).title, QString());
    EXPECT_FALSE(c.entryAt(2).isGallery);
    EXPECT_EQ(c.gallerySlotAt(2, 0).path, QString());
}

TEST(EntryEditing, RemovingFromAFullTableLeavesItsLastSlotEmpty)
{
    // In a full table there is no slot after the last one to move up from, so the final slot has
    // to be cleared rather than filled. The entry marked with the number last ends up at last - 1.
    Collection c = entries(Collection::MaxEntries);
    c.removeEntry(Collection::MaxEntries / 2);
    const int last = Collection::MaxEntries - 1;
    EXPECT_EQ(c.EntryCount, last);
    EXPECT_EQ(c.entryAt(last - 1).title, QStringLiteral("t%1").arg(last));
    EXPECT_EQ(c.entryAt(last).title, QString());
    EXPECT_EQ(c.gallerySlotAt(last, 0).path, QString());
    EXPECT_EQ(c.indexLines().size(), last);
}

// Line i stays the line of entry i: an entry without a title moves up like any other, and the
// title waiting in slot EntryCount is no complete entry.
TEST(EntryEditing, RemovingKeepsEachLineWithItsEntry)
{
    Collection untitled = entries(3);
    // The titles "t0", "", "t2" become "", "t2", "" after the removal. An empty title therefore
    // cannot serve as the sign that the entries end; EntryCount decides that.
    untitled.entry(1).title.clear();
    untitled.removeEntry(0);
    EXPECT_EQ(titles(untitled, 3), QStringList({ QString(), QStringLiteral("t2"), QString() }));
    EXPECT_EQ(untitled.EntryCount, 2);

    Collection waiting = entries(2);
    waiting.entry(2).title = QStringLiteral("waiting");
    waiting.insertIndexLine(2, QStringLiteral("waiting"));
    waiting.removeEntry(2);
    EXPECT_EQ(waiting.EntryCount, 2);
    EXPECT_EQ(titles(waiting, 3), QStringList({ QStringLiteral("t0"), QStringLiteral("t1"), QString() }));
    waiting.entry(2).title = QStringLiteral("next");
    waiting.insertIndexLine(2, QStringLiteral("next"));
    // The waiting title moves up too, from slot 2 to slot 1, which is again slot EntryCount once
    // the count has dropped to 1. If the shift stopped at the last complete entry, "next" would be
    // cut off from its line.
    waiting.removeEntry(0);
    EXPECT_EQ(waiting.EntryCount, 1);
    EXPECT_EQ(titles(waiting, 2), QStringList({ QStringLiteral("t1"), QStringLiteral("next") }));

    // A main title's end entry and the open depth stay.
    Collection group;
    group.entry(0).title = QStringLiteral(">>> main");
    group.entry(1).title = QStringLiteral(">>> end");
    group.insertIndexLine(0, QStringLiteral("main"));
    group.insertIndexLine(1, QStringLiteral("end"));
    group.EntryCount = 2;
    group.MainTitleDepth = 1;
    group.removeEntry(0);
    EXPECT_EQ(group.indexLines(), QStringList { QStringLiteral("end") });
    EXPECT_EQ(group.entryAt(0).title, QStringLiteral(">>> end"));
    EXPECT_EQ(group.MainTitleDepth, 1);
}

TEST(EntryEditing, RemovingWhereNoLineOrSlotIsChangesNothing)
{
    Collection c = entries(2);
    // Slot 2 is the waiting slot here, but it has no line, so removal is refused. In the test
    // above the same index was accepted because a line stood there.
    for (const int i : { -1, 2 })
        EXPECT_THROW(c.removeEntry(i), platform::PlatformError) << i;
    EXPECT_EQ(c.indexLines().size(), 2);
    EXPECT_EQ(c.EntryCount, 2);
    EXPECT_EQ(titles(c, 2), QStringList({ QStringLiteral("t0"), QStringLiteral("t1") }));
}

TEST(EntryEditing, OnlyLinesWithAnEntrySlotOpenTheEditor)
{
    // Two complete entries, a waiting title at 2 and the line an earlier title left at 3.
    Collection c = entries(2);
    c.insertIndexLine(2, QStringLiteral("waiting"));
    c.insertIndexLine(3, QStringLiteral("left behind"));
    const struct {
        int line;
        bool opens;
    } cases[] = { { -1, false }, { 0, true }, { 1, true }, { 2, true }, { 3, false }, { 4, false } };
    for (const auto& k : cases)
        EXPECT_EQ(core::editing::opensEditor(c, k.line), k.opens) << k.line;

    // Lines beyond the table's end have no slot whatever the count says.
    Collection full;
    full.EntryCount = Collection::MaxEntries;
    // The loop adds one line more than the table has slots. Index MaxEntries then has a line and
    // equals EntryCount, so only the table's own bound can refuse it.
    for (int i = 0; i <= Collection::MaxEntries; ++i)
        full.insertIndexLine(i, QString());
    EXPECT_TRUE(core::editing::opensEditor(full, Collection::MaxEntries - 1));
    EXPECT_FALSE(core::editing::opensEditor(full, Collection::MaxEntries));
}

TEST(EntryEditing, ASavedLineHasItsSeparatorAndItsMarkersInFront)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\pard\\rtlpar one\\par two}");
    const QString longText = QStringLiteral("word ").repeated(20);
    // The text is shown as plain text: the font table goes and \par becomes a line break. A title
    // of 21 characters is cut to 20 and a text of 100 to 70, each with "..." added, while an empty
    // text keeps the separator. Markers stand in the reverse order of the fields, the sixth first
    // and the third last, each followed by a space, and an empty field leaves no gap.
    const struct {
        EntryFields e;
        QString line;
    } cases[] = {
        { { QStringLiteral("Title"), rtf }, QStringLiteral("Title   =>   one\r\ntwo") },
        { { QStringLiteral("Title"), QString() }, QStringLiteral("Title   =>   ") },
        { { QStringLiteral("heading as plain text"), QStringLiteral("heading") },
            QStringLiteral("heading as plain tex...   =>   heading") },
        { { QStringLiteral("T"), longText },
            QStringLiteral("T   =>   ") + longText.left(70) + QStringLiteral("...") },
        { { QStringLiteral("T"), QString(), QStringLiteral("f") }, QStringLiteral("§ T   =>   ") },
        { { QStringLiteral("T"), QString(), QString(), QString(), QString(), QStringLiteral("b") },
            QStringLiteral("^ T   =>   ") },
        { { QStringLiteral("T"), QString(), QStringLiteral("f"), QStringLiteral("s"), QStringLiteral("m"),
              QStringLiteral("b") },
            QStringLiteral("^ # ~ § T   =>   ") },
        { { QStringLiteral("T"), QString(), QString(), QStringLiteral("s"), QStringLiteral("m") },
            QStringLiteral("# ~ T   =>   ") },
    };
    for (const auto& k : cases)
        EXPECT_EQ(core::editing::indexLine(k.e), k.line) << k.line.toStdString();
}

TEST(EntryEditing, ASaveStoresTheFieldsThenRebuildsTheLineInPlace)
{
    Collection c = entries(3);
    // The fields not named here stay empty and are written as such: the background "b1" of entry 1
    // is gone after the save, and isGallery becomes false.
    EntryFields f { QStringLiteral("new"), QStringLiteral("body"), QString(), QStringLiteral("s.mp3") };
    core::editing::storeEdit(c, 1, f);
    EXPECT_EQ(c.indexLines(),
        QStringList(
            { QStringLiteral("line 0"), QStringLiteral("~ new   =>   body"), QStringLiteral("line 2") }));
    EXPECT_EQ(c.entryAt(1).title, QStringLiteral("new"));
    EXPECT_EQ(c.entryAt(1).sound, QStringLiteral("s.mp3"));
    EXPECT_EQ(c.entryAt(1).background, QString());
    EXPECT_FALSE(c.entryAt(1).isGallery);
    EXPECT_EQ(c.gallerySlotAt(1, 0).path, QStringLiteral("C:\\p\\1.jpg")); // the panel's, untouched

    // No line to rebuild: the fields are stored all the same; no slot: nothing is.
    EXPECT_THROW(core::editing::storeEdit(c, 3, f), platform::PlatformError);
    // Slot 3 exists, so the fields go in before the missing line makes the call throw. A caller
    // that catches this error must not assume that nothing was stored.
    EXPECT_EQ(c.entryAt(3).title, QStringLiteral("new"));
    // Here the slot itself is out of range, so the call fails before anything is written.
    EXPECT_THROW(core::editing::storeEdit(c, Collection::MaxEntries, f), platform::PlatformError);
    EXPECT_EQ(c.indexLines().size(), 3);
}
