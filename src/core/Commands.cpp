/*
 * Holds the commands of the format window as one table of captions, keys, places and functions,
 * run by index through formatCommand. A command changes the collection directly, but whatever
 * concerns the window, such as a new title, a caption, a message or a deletion, goes back in the
 * Result for the caller to carry out. The commands that add entries share EntryCount as the next
 * free slot and keep an index line beside each entry. A heading leaves its slot open, and
 * relatedText then completes it.
 */
#include "core/Commands.h"

#include "core/Marks.h"
#include "core/TextRoutines.h"

namespace core::commands {

namespace {
    // Parts the title from the excerpt of the text in an index line. The lines are for display;
    // the collection writer takes titles and texts from the entries.
    const QString Sep = QStringLiteral("   =>   ");
}

QString mainTitleCaption(int depth)
{
    return QStringLiteral("تيتر اصلي (") + QString::number(depth) + QStringLiteral(")") + RLM;
}

// The caption names what the next press does, so it is the opposite of the current state.
QString galleryButtonCaption(bool galleryShown)
{
    return galleryShown ? QStringLiteral("حذف گالري تصوير") : QStringLiteral("ايجاد گالري تصوير");
}

// Strips line breaks at the start only: CR LF A CR LF becomes A CR LF. Text made of nothing but
// breaks becomes empty.
QString delCrLf(const QString& ipol)
{
    qsizetype i = 0;
    while (i < ipol.size() && (ipol[i] == QChar('\r') || ipol[i] == QChar('\n')))
        ++i;
    return ipol.mid(i);
}

namespace {
    // The collection title with a piece of the selection after a separator.
    Result titlePiece(const Input& in, const QString& separator, const QString& closing = QString())
    {
        // With the title "A", the selection "b", the separator " (" and the closing ")", the
        // result is "A (b)". The other separators pass no closing.
        Result r;
        r.collectionTitle = in.collectionTitle + separator + in.selectedText() + closing;
        return r;
    }

    Result title(Collection&, const Input& in)
    {
        Result r;
        QString t = in.collectionTitle;
        // The blank goes in only between two pieces: "A" and "b" give "A b", while an empty title
        // gives just "b".
        if (!t.isEmpty())
            t += QChar(' ');
        r.collectionTitle = t + in.selectedText();
        return r;
    }

    Result identityPage(Collection& c, const Input& in)
    {
        // A reference, so the increment at the end moves the collection's own counter. Until then
        // the slot and its line share the same index.
        int& ec = c.EntryCount;
        // Taking the slot first: a full table fails here, before the lines or the entry change.
        Entry& e = c.entry(ec);
        e.title = c.IdentityTitle;
        c.insertIndexLine(ec, c.IdentityTitle);
        e.text = text::trimBlanks(in.selectedRtf());
        c.appendToIndexLine(ec, Sep + text::beBor(in.selectedText(), 70));
        ++ec;
        return {};
    }

    Result heading(Collection& c, const Input& in)
    {
        // A copy, because this command must not advance the counter: the title waits in slot
        // EntryCount until relatedText adds the text and counts the entry.
        const int ec = c.EntryCount;
        Entry& e = c.entry(ec);
        e.title = text::trimBlanks(in.selectedText());
        e.title = delCrLf(e.title);
        c.insertIndexLine(ec, text::beBor(e.title, 20));
        return {};
    }

    Result relatedText(Collection& c, const Input& in)
    {
        int& ec = c.EntryCount;
        Entry& e = c.entry(ec);
        // The RTF is stored whole because the writer converts it to plain text and pictures later;
        // the index line gets the plain selection instead.
        e.text = text::trimBlanks(in.selectedRtf());
        // Without a waiting title the entry keeps the title its slot holds, and gets its own line.
        if (ec >= c.indexLines().size())
            c.insertIndexLine(ec, text::beBor(e.title, 20));
        c.appendToIndexLine(ec, Sep + text::beBor(in.selectedText(), 70));
        ++ec;
        return {};
    }

    Result deleteText(Collection&, const Input&)
    {
        // Only the window's selection is to go; entries already made from that text keep their own
        // copy.
        Result r;
        r.deleteSelection = true;
        r.after = Result::After::CaretToStart;
        return r;
    }

    Result mainTitle(Collection& c, const Input& in)
    {
        int& ec = c.EntryCount;
        Entry& e = c.entry(ec);
        e.title = c.MainTitleMarker;
        c.insertIndexLine(ec, text::beBor(e.title, 20));
        e.text = text::trimBlanks(in.selectedText());
        // Kept for endTitle, which stores it as the text of the end entry it adds.
        c.LastMainTitle = e.text;
        c.appendToIndexLine(ec, Sep + text::beBor(e.text, 70));
        ++ec;
        ++c.MainTitleDepth;
        Result r;
        r.mainTitleCaption = mainTitleCaption(c.MainTitleDepth);
        return r;
    }

    Result endTitle(Collection& c, const Input&)
    {
        Result r;
        // The writer turns each main title into an opening node and each end title into a closing
        // one, so an end is added only while a title is open. At depth 0 the collection stays
        // unchanged and the user gets a message.
        if (c.MainTitleDepth > 0) {
            int& ec = c.EntryCount;
            Entry& e = c.entry(ec);
            e.title = c.EndTitleMarker;
            c.insertIndexLine(ec, text::beBor(e.title, 20));
            e.text = c.LastMainTitle;
            c.appendToIndexLine(ec, Sep + text::beBor(e.text, 70));
            ++ec;
            --c.MainTitleDepth;
            r.mainTitleCaption = mainTitleCaption(c.MainTitleDepth);
        } else {
            r.message = QStringLiteral("تيتري براي بستن وجود ندارد!") + RLM;
        }
        // The end command keeps the selection and the caret where they are.
        r.after = Result::After::Nothing;
        return r;
    }

    Result makeFile(Collection&, const Input&)
    {
        Result r;
        r.clearWorkingText = true;
        r.makeTitle = true;
        return r;
    }

    Result gallerySwitch(Collection& c, const Input&)
    {
        // Entries and gallery slots survive the switch. The writer reads this flag to choose
        // between a gallery file and a tree of entries.
        c.CollectionGalleryMode = !c.CollectionGalleryMode;
        Result r;
        r.galleryShown = c.CollectionGalleryMode;
        return r;
    }

    Result makeGallery(Collection&, const Input&)
    {
        // Unlike makeFile, this does not ask for the working text to be cleared.
        Result r;
        r.makeTitle = true;
        return r;
    }
}

// The position of a row is the index formatCommand takes: 2 is heading, 3 is relatedText. Moving a
// row therefore changes what an index runs. The span has a fixed size, so adding or dropping a row
// without changing Count does not compile. The rows are static, which keeps the returned span
// valid after the call.
std::span<const Command, Count> table()
{
    using enum Area;
    using enum Follows;
    // clang-format off
    static const Command rows[] = {
        // caption, tooltip key, key, only with a selection, area, place, follows, what it does
        { QStringLiteral("عنوان"), 5, 5, true, CommandBar, { 11115, 210, 1050, 405 }, Right, title },
        { QStringLiteral("شناسنامه"), 6, 6, true, CommandBar, { 9765, 210, 1365, 405 }, Right, identityPage },
        { QStringLiteral("تيتر"), 2, 2, true, CommandBar, { 5085, 210, 765, 405 }, Right, heading },
        { QStringLiteral("متن مرتبط"), 3, 3, true, CommandBar, { 3975, 210, 1125, 405 }, Right, relatedText },
        { QStringLiteral("حذف متن"), 11, 11, true, CommandBar, { 1635, 210, 1035, 405 }, Nothing, deleteText },
        { QStringLiteral("( )"), 0, 0, false, CommandBar, { 9240, 210, 315, 405 }, Right,
            [](Collection&, const Input& in) { return titlePiece(in, QStringLiteral(" ("), QStringLiteral(")")); } },
        { QStringLiteral("-"), 0, 0, false, CommandBar, { 8955, 210, 300, 405 }, Right,
            [](Collection&, const Input& in) { return titlePiece(in, QStringLiteral(" - ")); } },
        { QStringLiteral(":"), 0, 0, false, CommandBar, { 8670, 210, 300, 405 }, Right,
            [](Collection&, const Input& in) { return titlePiece(in, QStringLiteral(": ")); } },
        { QStringLiteral("؛"), 0, 0, false, CommandBar, { 8385, 210, 300, 405 }, Right,
            [](Collection&, const Input& in) { return titlePiece(in, QStringLiteral("؛ ")); } },
        { mainTitleCaption(0), 1, 1, true, CommandBar, { 6705, 210, 1470, 405 }, Right, mainTitle },
        { QStringLiteral("پايان"), 4, 4, false, CommandBar, { 6060, 210, 660, 405 }, Right, endTitle },
        { QStringLiteral("ساخت فايل"), 0, 12, false, CommandBar, { 120, 210, 1275, 405 }, Nothing, makeFile },
        { galleryButtonCaption(false), 6, 0, false, Window, { 9615, 165, 1365, 345 }, Right, gallerySwitch },
        { QStringLiteral("ساخت گالري از تصاوير انتخاب شده"), 6, 0, false, GalleryPanel, { 90, 8310, 3315, 345 }, Down,
            makeGallery },
    };
    // clang-format on
    return rows;
}

Result formatCommand(Collection& c, int index, const Input& in)
{
    // An unknown index gives a default Result and leaves the collection alone. The test for
    // negatives has to precede the cast, which would turn -1 into a huge index. Errors the
    // collection throws, as on a full table, pass through to the caller.
    if (index < 0 || index >= Count)
        return {};
    return table()[size_t(index)].run(c, in);
}

}
