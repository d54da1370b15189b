/*
 * Runs formatCommand by command index on a small collection and checks the entries and index lines
 * it writes, the requests it hands back to the window in Result, and that a refusal leaves the
 * state as it was. The selection goes in as callables, so a test can change the text between runs
 * and count how often the RTF is asked for. The last test walks the command table for clashes
 * between function keys.
 */
#include "core/Commands.h"

#include "core/Marks.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

using core::Collection;
using core::RLM;

using core::commands::formatCommand;
using core::commands::Input;
using core::commands::Result;

namespace {
// Stands between the title and the text of an index line. A line that begins with it has no title
// in front.
const QString Sep = QStringLiteral("   =>   ");

Collection started()
{
    Collection c;
    c.MainTitleMarker = QStringLiteral(">>> main");
    c.EndTitleMarker = QStringLiteral(">>> end");
    c.IdentityTitle = QStringLiteral("identity");
    return c;
}

// A selection as the working text gives it; counts how often its RTF is made.
struct Selected {
    QString text;
    int rtfReads = 0;
    // Both callables hold this, so the Input must not outlive its Selected. They read text when
    // called, not when the Input is built.
    Input input(const QString& title = QString())
    {
        return { title, [this] { return text; },
            [this] {
                ++rtfReads;
                // The space after the closing brace is deliberate: the stored entry text is
                // expected without it, which shows that the RTF is trimmed.
                return QStringLiteral("{\\rtf1 ") + text + QStringLiteral("} ");
            } };
    }
};
}

TEST(FormatCommands, AMarkingRunBuildsEntriesAndLinesTogether)
{
    Collection c = started();
    Selected s;
    const auto run = [&](int index, const QString& text) {
        s.text = text;
        return formatCommand(c, index, s.input());
    };
    run(9, QStringLiteral(" Part one "));
    // Command 2 only leaves a title waiting, and the command 3 that follows completes it to
    // "Chapter   =>   body". The second command 3 finds no waiting title, so its line starts with
    // the separator. That makes two entries from three runs.
    run(2, QStringLiteral("\r\nChapter"));
    run(3, QStringLiteral("body"));
    run(3, QStringLiteral("more"));
    // The selection is empty here, so the "Part one" in the end line and in entry 3 can only come
    // from the main title opened by command 9. Closing it brings the depth back to 0, the number
    // shown in the caption.
    const Result end = run(10, QString());
    run(1, QStringLiteral("by me"));

    EXPECT_EQ(c.indexLines(),
        QStringList({ QStringLiteral(">>> main") + Sep + QStringLiteral("Part one"),
            QStringLiteral("Chapter") + Sep + QStringLiteral("body"), Sep + QStringLiteral("more"),
            QStringLiteral(">>> end") + Sep + QStringLiteral("Part one"),
            QStringLiteral("identity") + Sep + QStringLiteral("by me") }));
    EXPECT_EQ(c.EntryCount, 5);
    EXPECT_EQ(c.MainTitleDepth, 0);
    EXPECT_EQ(c.entryAt(1).title, QStringLiteral("Chapter"));
    EXPECT_EQ(c.entryAt(1).text, QStringLiteral("{\\rtf1 body}"));
    EXPECT_EQ(c.entryAt(3).text, QStringLiteral("Part one"));
    EXPECT_EQ(end.mainTitleCaption, QStringLiteral("تيتر اصلي (0)") + RLM);
    EXPECT_EQ(end.after, Result::After::Nothing);

    // With the depth at 0 there is no title to close. This refusal comes back as a message in the
    // Result rather than as an exception, and the count stays at 5.
    const Result refused = run(10, QString());
    EXPECT_EQ(refused.message, QStringLiteral("تيتري براي بستن وجود ندارد!") + RLM);
    EXPECT_EQ(c.EntryCount, 5);
}

TEST(FormatCommands, WhatEachCommandAsksOfTheWindow)
{
    using After = Result::After;
    const struct {
        int index;
        // nullopt means the command asks for no new collection title. Otherwise the expected value
        // joins the current title "Book" and the selection "piece", as command 5 does with "Book
        // (piece)".
        std::optional<QString> title;
        bool clear, makeTitle, deleteSelection;
        After after;
    } cases[] = {
        { 0, QStringLiteral("Book piece"), false, false, false, After::DeleteWhenTickedAndCaretToStart },
        { 4, std::nullopt, false, false, true, After::CaretToStart },
        { 5, QStringLiteral("Book (piece)"), false, false, false, After::DeleteWhenTickedAndCaretToStart },
        { 6, QStringLiteral("Book - piece"), false, false, false, After::DeleteWhenTickedAndCaretToStart },
        { 7, QStringLiteral("Book: piece"), false, false, false, After::DeleteWhenTickedAndCaretToStart },
        { 8, QStringLiteral("Book؛ piece"), false, false, false, After::DeleteWhenTickedAndCaretToStart },
        { 11, std::nullopt, true, true, false, After::DeleteWhenTickedAndCaretToStart },
        { 13, std::nullopt, false, true, false, After::DeleteWhenTickedAndCaretToStart },
        { 14, std::nullopt, false, false, false, After::DeleteWhenTickedAndCaretToStart },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.index);
        // A fresh collection for each case, so the checks for no entries and no lines speak of
        // this one command alone.
        Collection c = started();
        Selected s { QStringLiteral("piece") };
        const Result r = formatCommand(c, k.index, s.input(QStringLiteral("Book")));
        EXPECT_EQ(r.collectionTitle, k.title);
        EXPECT_EQ(r.clearWorkingText, k.clear);
        EXPECT_EQ(r.makeTitle, k.makeTitle);
        EXPECT_EQ(r.deleteSelection, k.deleteSelection);
        EXPECT_EQ(r.after, k.after);
        EXPECT_FALSE(r.galleryShown);
        EXPECT_EQ(s.rtfReads, 0); // only the two entry texts are kept as RTF
        EXPECT_EQ(c.EntryCount, 0);
        EXPECT_TRUE(c.indexLines().isEmpty());
    }
    Collection c = started();
    Selected s;
    // Command 12 is a toggle: the same call on the same collection switches gallery mode on, then
    // off, and the Result reports the new state each time.
    EXPECT_EQ(formatCommand(c, 12, s.input()).galleryShown, true);
    EXPECT_TRUE(c.CollectionGalleryMode);
    EXPECT_EQ(formatCommand(c, 12, s.input()).galleryShown, false);
    EXPECT_FALSE(c.CollectionGalleryMode);
}

TEST(FormatCommands, AFullTableRefusesBeforeAnythingChanges)
{
    Collection c = started();
    c.EntryCount = Collection::MaxEntries;
    // Command 10 needs an open main title. Without this depth it would return its message about
    // having nothing to close and never reach the full table.
    c.MainTitleDepth = 1;
    Selected s { QStringLiteral("x") };
    for (const int index : { 1, 2, 3, 9, 10 }) {
        EXPECT_THROW(formatCommand(c, index, s.input()), platform::PlatformError) << index;
        EXPECT_EQ(c.EntryCount, Collection::MaxEntries);
        EXPECT_EQ(c.MainTitleDepth, 1);
        EXPECT_TRUE(c.indexLines().isEmpty());
    }
}

// A function key runs the first command that names it: a key named twice, or the delete box's,
// would leave a command that no key reaches.
TEST(FormatCommands, EachFunctionKeyRunsOneCommand)
{
    QList<int> keys;
    for (const core::commands::Command& c : core::commands::table()) {
        // A key of 0 marks a command without a function key. Many commands may share it, so it
        // must not enter the duplicate check.
        if (!c.key)
            continue;
        EXPECT_FALSE(keys.contains(c.key)) << c.key;
        EXPECT_NE(c.key, core::commands::DeleteBoxKey);
        EXPECT_TRUE(c.key >= 1 && c.key <= 12) << c.key;
        keys << c.key;
    }
}
