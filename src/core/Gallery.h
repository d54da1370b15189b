#pragma once

#include "core/Collection.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class FileSystem;
}

// The picture galleries: the folder listing that both gallery panels page through and the slot
// steps behind their tick boxes. A gallery is named by its row as Collection::gallerySlot names
// it: -1 the collection gallery, an entry index that entry's gallery.
namespace core::gallery {

// The panels: 0 the collection gallery panel of the Format data window, any other number the
// entry gallery panel of the Edit paragraph window.
enum class Panel { Collection, Entry };
Panel panel(int which);
// The gallery a panel ticks into: the collection gallery, or the row of the edited entry, which
// fails ("Subscript out of range") when no entry of the table is being edited.
int rowOf(const Collection& c, Panel p);

// "Removed": the path of a freed slot.
QString freedPath();

// Whether a file is listed as a picture: the text after the last "." of its name (the whole name
// when it holds none) is "jpg" in any letter case.
bool isPictureName(const QString& name);
// The names a listing keeps of a folder's file names: the pictures, in their order, at most
// limit of them. leftOut tells whether pictures past the limit were passed over.
struct Listing {
    QStringList names;
    bool leftOut = false;
};
Listing pictureNames(const QStringList& fileNames, int limit = Collection::MaxFolderPictures);
// GetFolInfo: lists the pictures of c.PictureFolder into the listing, logging as it goes and
// when pictures past the limit are left out. A folder that cannot be listed (or no file system
// object) leaves an empty listing; nothing here fails.
void listFolder(Collection& c, const std::unique_ptr<platform::FileSystem>& fso,
    const std::function<void(const QString&)>& log, int limit = Collection::MaxFolderPictures);

// The full path of a listed picture: the picture folder, "\", the name.
QString picturePath(const Collection& c, const QString& name);

// The slot of gallery row that holds path: the search runs from slot 0, passes over freed
// slots and ends at the first empty one.
std::optional<int> findPicture(const Collection& c, int row, const QString& path);
// Stores a ticked picture in the first empty or freed slot; false, and nothing stored, when every
// slot is taken.
bool addPicture(Collection& c, int row, const QString& path, const QString& title);
// Frees the first slot holding path (empty slots are passed over); false when none holds it.
bool removePicture(Collection& c, int row, const QString& path);
// Every slot of the gallery empty again.
void emptyGallery(Collection& c, int row);

// The scroll bar of a panel for n listed pictures: one position when they fit on a page,
// otherwise the positions 1 to n - 2, a picture per arrow and a page per click in the track.
struct ScrollRange {
    int maximum = 1;
    int smallChange = 1;
    int largeChange = 1;
    std::optional<int> position; // set: the bar moves there; none: it stays where it is
};
ScrollRange scrollRange(int n);

// The folder label of a panel: a long folder shows its first 3 characters, "..." and its end
// (115 characters over 120 on the collection gallery panel, 85 over 90 on the entry one).
QString folderLabel(const QString& folder, Panel p);

// One cell of a shown page: hidden past the listing's end; otherwise its picture's name and full
// path, ticked with the slot's title when the gallery holds that path.
struct Cell {
    bool shown = false;
    QString name;
    QString path;
    bool ticked = false;
    QString title;
};
constexpr int CellsPerPage = 5;
// The page that starts at listed picture first (ShowFol), ticked from gallery row (none: no
// gallery to tick from). A cell whose path or search fails is shown unticked.
std::array<Cell, CellsPerPage> page(const Collection& c, std::optional<int> row, int first);

}
