/*
 * Lists the pictures of a folder and keeps the chosen ones in gallery slots, one row of slots per
 * gallery. listFolder must run before page, which reads the names it left in the collection and
 * looks each path up in the row to tick its cell. Adding, removing and finding share one rule: an
 * empty path ends the used slots, while the freed path marks a gap that can be filled again.
 */
#include "core/Gallery.h"

#include "core/ErrorTrap.h"
#include "core/PathJoin.h"
#include "platform/FileSystem.h"

namespace core::gallery {

Panel panel(int which)
{
    return which == 0 ? Panel::Collection : Panel::Entry;
}

int rowOf(const Collection& c, Panel p)
{
    if (p == Panel::Collection)
        return -1;
    // Row -1 is the collection's own gallery; an entry's row is its index, checked here so that a
    // stale one fails before it reaches the slots.
    if (c.EditedEntry < 0 || c.EditedEntry >= Collection::MaxEntries)
        raiseError("Subscript out of range");
    return c.EditedEntry;
}

QString freedPath()
{
    return QStringLiteral("Removed");
}

bool isPictureName(const QString& name)
{
    return name.mid(name.lastIndexOf(QChar('.')) + 1).toLower() == QStringLiteral("jpg");
}

Listing pictureNames(const QStringList& fileNames, int limit)
{
    Listing l;
    for (const QString& name : fileNames) {
        if (!isPictureName(name))
            continue;
        // Tested only once a further picture turns up: with limit 2, two pictures and a text file
        // leave nothing out, a third picture does.
        if (l.names.size() == limit) {
            l.leftOut = true;
            break;
        }
        l.names.append(name);
    }
    return l;
}

void listFolder(Collection& c, const std::unique_ptr<platform::FileSystem>& fso,
    const std::function<void(const QString&)>& log, int limit)
{
    log(QStringLiteral("Getting folder pics..."));
    QStringList files;
    // When the folder cannot be read, files stays empty, so the previous folder's names are
    // replaced by an empty list instead of lingering.
    ignoreErrors([&] { files = platform::created(fso).folderFiles(c.PictureFolder); });
    Listing l = pictureNames(files, limit);
    c.FolderPictures = std::move(l.names);
    c.FolderPictureCount = int(c.FolderPictures.size());
    if (l.leftOut)
        log(QStringLiteral("Pics after the first %1 left out.").arg(limit));
    log(QStringLiteral("Pics got."));
}

QString picturePath(const Collection& c, const QString& name)
{
    return slashStrict(c.PictureFolder) + name;
}

std::optional<int> findPicture(const Collection& c, int row, const QString& path)
{
    const int used = c.usedGallerySlots(row); // the slots after these are empty
    for (int k = 0; k < used; ++k) {
        const QString& held = c.gallerySlotAt(row, k).path;
        if (held.isEmpty())
            return std::nullopt;
        // A freed slot never counts as a find, even when the path asked for equals the marker.
        if (held == path && held != freedPath())
            return k;
    }
    return std::nullopt;
}

bool addPicture(Collection& c, int row, const QString& path, const QString& title)
{
    for (int k = 0; k < Collection::MaxGalleryPictures; ++k) {
        const QString& held = c.gallerySlotAt(row, k).path;
        // The first gap is taken before the end: a, freed, c puts the new picture in slot 1. The
        // path is not looked up first, so adding one already held fills a second slot.
        if (held.isEmpty() || held == freedPath()) {
            c.gallerySlot(row, k) = { path, title };
            return true;
        }
    }
    return false;
}

bool removePicture(Collection& c, int row, const QString& path)
{
    const int used = c.usedGallerySlots(row);
    for (int k = 0; k < used; ++k) {
        const QString& held = c.gallerySlotAt(row, k).path;
        if (!held.isEmpty() && held == path) {
            // The slot is marked, not emptied, because findPicture stops at an empty path and
            // would miss the pictures after it.
            c.gallerySlot(row, k) = { freedPath(), QString() };
            return true;
        }
    }
    return false;
}

void emptyGallery(Collection& c, int row)
{
    c.clearGallery(row);
}

ScrollRange scrollRange(int n)
{
    if (n <= CellsPerPage)
        return { 1, 1, 1, 1 };
    return { n - 2, 1, CellsPerPage, std::nullopt };
}

QString folderLabel(const QString& folder, Panel p)
{
    const bool wide = p == Panel::Collection;
    const int longest = wide ? 120 : 90;
    const int tail = wide ? 115 : 85;
    if (folder.size() <= longest)
        return folder;
    // The start and the end of the path stay readable: 200 characters on the collection panel
    // become 3 + 3 + 115 = 121.
    return folder.left(3) + QStringLiteral("...") + folder.right(tail);
}

std::array<Cell, CellsPerPage> page(const Collection& c, std::optional<int> row, int first)
{
    std::array<Cell, CellsPerPage> cells;
    for (int i = 0; i < CellsPerPage; ++i) {
        const int p = first + i;
        // Count and list are separate fields, so both bound the index; cells outside them keep
        // their defaults.
        if (p < 0 || p >= c.FolderPictureCount || p >= c.FolderPictures.size())
            continue;
        Cell& cell = cells[size_t(i)];
        cell.shown = true;
        cell.name = c.FolderPictures[p];
        // The trap is per cell: a failed lookup leaves this one shown with its name but unticked,
        // and the rest are still filled.
        ignoreErrors([&] {
            cell.path = picturePath(c, cell.name);
            if (!row)
                return;
            if (const std::optional<int> k = findPicture(c, *row, cell.path)) {
                cell.ticked = true;
                cell.title = c.gallerySlotAt(*row, *k).title;
            }
        });
    }
    return cells;
}

}
