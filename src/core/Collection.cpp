/*
 * Keeps the entries, gallery slots and inline picture paths in vectors that grow on a write
 * access, while reads past their end get a shared empty object and grow nothing. The index lines
 * live in a separate string list, and each change to it is passed on to the view when one is set.
 * Entries and lines are tied only by position, so code that adds an entry must also insert its
 * line; removeEntry takes both away together.
 */
#include "core/Collection.h"

#include "platform/PlatformError.h"

namespace core {

namespace {
    [[noreturn]] void outOfRange()
    {
        throw platform::PlatformError(QStringLiteral("Subscript out of range"));
    }
    const Entry& emptyEntry()
    {
        static const Entry e;
        return e;
    }
    const GallerySlot& emptySlot()
    {
        static const GallerySlot s;
        return s;
    }
}

// Growing may move the vector, so a reference from an earlier call must not be used after a call
// with a higher index. With 3 slots, entry(5) makes 6, and slots 3 and 4 are empty.
Entry& Collection::entry(int i)
{
    if (i < 0 || i >= MaxEntries)
        outOfRange();
    if (size_t(i) >= entries_.size())
        entries_.resize(size_t(i) + 1);
    return entries_[size_t(i)];
}

const Entry& Collection::entryAt(int i) const
{
    if (i < 0 || i >= MaxEntries)
        outOfRange();
    return size_t(i) < entries_.size() ? entries_[size_t(i)] : emptyEntry();
}

GallerySlot& Collection::gallerySlot(int i, int k)
{
    // Checked before entry(i) runs, so a bad k does not grow the entry table.
    if (k < 0 || k >= MaxGalleryPictures)
        outOfRange();
    std::vector<GallerySlot>& g = i == -1 ? collectionGallery_ : entry(i).gallery;
    if (size_t(k) >= g.size())
        g.resize(size_t(k) + 1);
    return g[size_t(k)];
}

const GallerySlot& Collection::gallerySlotAt(int i, int k) const
{
    if (k < 0 || k >= MaxGalleryPictures)
        outOfRange();
    const std::vector<GallerySlot>& g = i == -1 ? collectionGallery_ : entryAt(i).gallery;
    return size_t(k) < g.size() ? g[size_t(k)] : emptySlot();
}

int Collection::usedGallerySlots(int i) const
{
    return int((i == -1 ? collectionGallery_ : entryAt(i).gallery).size());
}

void Collection::clearGallery(int i)
{
    if (i == -1) {
        collectionGallery_.clear();
        return;
    }
    entryAt(i); // fails outside the table
    if (size_t(i) < entries_.size()) // an entry never used has an empty gallery already
        entries_[size_t(i)].gallery.clear();
}

QString& Collection::inlinePicturePath(int n)
{
    if (n < 0 || n >= MaxInlinePictures)
        outOfRange();
    if (size_t(n) >= inlinePictures_.size())
        inlinePictures_.resize(size_t(n) + 1);
    return inlinePictures_[size_t(n)];
}

QString Collection::inlinePicturePathAt(int n) const
{
    if (n < 0 || n >= MaxInlinePictures)
        outOfRange();
    return size_t(n) < inlinePictures_.size() ? inlinePictures_[size_t(n)] : QString();
}

// EntryCount and the index lines stay as they are; a full reset has to clear those as well.
void Collection::clearSlots()
{
    entries_.clear();
    collectionGallery_.clear();
    inlinePictures_.clear();
}

void Collection::insertIndexLine(int row, const QString& text)
{
    // A row equal to the line count is allowed and appends: with 3 lines, row 3 becomes the
    // fourth.
    if (row < 0 || row > lines_.size())
        throw platform::PlatformError(QStringLiteral("Invalid procedure call or argument"));
    lines_.insert(row, text);
    if (view_)
        view_->lineInserted(row, text);
}

void Collection::appendToIndexLine(int row, const QString& more)
{
    if (row < 0 || row >= lines_.size())
        throw platform::PlatformError(QStringLiteral("Invalid procedure call or argument"));
    lines_[row] += more;
    if (view_)
        view_->lineChanged(row, lines_[row]);
}

void Collection::setIndexLine(int row, const QString& text)
{
    if (row < 0 || row >= lines_.size())
        throw platform::PlatformError(QStringLiteral("Invalid procedure call or argument"));
    lines_[row] = text;
    if (view_)
        view_->lineChanged(row, text);
}

void Collection::removeEntry(int i)
{
    if (i < 0 || i >= lines_.size())
        throw platform::PlatformError(QStringLiteral("Invalid procedure call or argument"));
    entryAt(i); // fails outside the table
    lines_.removeAt(i);
    // The view hears of this before the slots shift and EntryCount drops, so a handler should rely
    // on the row alone.
    if (view_)
        view_->lineRemoved(i);
    // Every later slot moves up, whatever its title: an entry without a title stops nothing, so
    // line j stays the line of entry j.
    if (size_t(i) < entries_.size())
        entries_.erase(entries_.begin() + i);
    // With EntryCount 3 and a title waiting in slot 3, removing entry 1 gives count 2 and the
    // title waits in slot 2. Removing entry 3 itself leaves the count at 3.
    if (i < EntryCount)
        --EntryCount;
}

void Collection::clearIndexLines()
{
    lines_.clear();
    if (view_)
        view_->linesCleared();
}

}
