/*
 * Checks the fixed limits of Collection's slots and the list of index lines, whose changes a
 * registered view hears one by one. The second test registers a recording view, edits the lines,
 * then compares both the lines and the recorded messages, so the stored state and the
 * notifications are checked against each other.
 */
#include "core/Collection.h"

#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include <vector>

using core::Collection;
using core::IndexLinesView;

TEST(Collection, NothingIsReachedOutsideTheLimits)
{
    Collection m;
    EXPECT_THROW(m.entry(Collection::MaxEntries), platform::PlatformError);
    EXPECT_THROW(m.entryAt(-1), platform::PlatformError);
    EXPECT_THROW(m.gallerySlot(0, Collection::MaxGalleryPictures), platform::PlatformError);
    EXPECT_THROW(m.inlinePicturePath(Collection::MaxInlinePictures), platform::PlatformError);
    EXPECT_EQ(m.usedEntries(), 0);
}

namespace {
// The changes a list showing the lines is told of.
struct Told : IndexLinesView {
    std::vector<QString> said;
    void lineInserted(int row, const QString& text) override
    {
        said.push_back(QStringLiteral("+%1 ").arg(row) + text);
    }
    void lineChanged(int row, const QString& text) override
    {
        said.push_back(QStringLiteral("=%1 ").arg(row) + text);
    }
    void lineRemoved(int row) override { said.push_back(QStringLiteral("-%1").arg(row)); }
    void linesCleared() override { said.push_back(QStringLiteral("clear")); }
};
}

TEST(Collection, IndexLinesAreInsertedAndCompletedInPlaceAndTheListIsTold)
{
    Collection c;
    Told list;
    c.setIndexView(&list);
    c.insertIndexLine(0, QStringLiteral("T1"));
    // Inserting at 0 again pushes "T1" down to row 1, so the append below goes to row 1. Its
    // message "=1 T1 x" carries the whole new text of the line, not just the added part.
    c.insertIndexLine(0, QStringLiteral("T2"));
    c.appendToIndexLine(1, QStringLiteral(" x"));
    c.insertIndexLine(2, QStringLiteral("end"));
    EXPECT_EQ(
        c.indexLines(), QStringList({ QStringLiteral("T2"), QStringLiteral("T1 x"), QStringLiteral("end") }));
    // Inserting may name the row just past the last, here 3, so 4 is the first refused above the
    // range. Appending needs an existing row, so there 3 already fails. Neither refusal may reach
    // the view: the exact comparison of said below would show an extra message.
    for (const int row : { -1, 4 })
        EXPECT_THROW(c.insertIndexLine(row, QStringLiteral("out")), platform::PlatformError) << row;
    for (const int row : { -1, 3 })
        EXPECT_THROW(c.appendToIndexLine(row, QStringLiteral("out")), platform::PlatformError) << row;
    EXPECT_EQ(c.indexLines().size(), 3);
    c.clearIndexLines();
    EXPECT_TRUE(c.indexLines().isEmpty());
    EXPECT_EQ(list.said,
        std::vector<QString>({ QStringLiteral("+0 T1"), QStringLiteral("+0 T2"), QStringLiteral("=1 T1 x"),
            QStringLiteral("+2 end"), QStringLiteral("clear") }));
}
