#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace core {

// One place of a gallery: path "" (empty), a full path (taken) or "Removed" (freed), and a title.
struct GallerySlot {
    QString path;
    QString title;
};

// What an entry holds besides its gallery: what the Edit paragraph window shows and stores.
struct EntryFields {
    QString title;
    QString text;
    QString file;
    QString sound;
    QString film;
    QString background;
    bool isGallery = false;
};

// One entry of the collection.
struct Entry : EntryFields {
    std::vector<GallerySlot> gallery; // grows as its slots are used
};

// The list that shows the index lines, told of every change.
class IndexLinesView {
public:
    virtual void lineInserted(int row, const QString& text) = 0;
    virtual void lineChanged(int row, const QString& text) = 0;
    virtual void lineRemoved(int row) = 0;
    virtual void linesCleared() = 0;

protected:
    ~IndexLinesView() = default;
};

// The collection being made, in memory: its entries with their counters, the index lines, its row
// and number, and the gallery slots. Slots grow as they are used, so an empty collection costs
// nothing and a reset is cheap; a slot never used reads as empty. Every access outside the limits
// fails with "Subscript out of range", so nothing is read or written beyond them.
class Collection {
public:
    static constexpr int MaxEntries = 10000;
    static constexpr int MaxGalleryPictures = 1000;
    static constexpr int MaxInlinePictures = 10000;
    // The most pictures a gallery panel lists of one folder: a whole photo folder.
    static constexpr int MaxFolderPictures = 100000;

    int EntryCount = 0;
    int MainTitleDepth = 0;
    int InlinePictureCount = 0;
    int EditedEntry = -1;
    QString LastMainTitle;
    QString MainTitleMarker;
    QString EndTitleMarker;
    QString IdentityTitle;
    bool CollectionGalleryMode = false;
    QString RowLetter;
    QString CollectionNumber;

    // The picture folder the gallery panels list, and the names of its listed pictures in
    // listing order (FolderPictureCount of them); shared by both panels.
    QString PictureFolder;
    QStringList FolderPictures;
    int FolderPictureCount = 0;

    // Entry i for writing (made when missing); fails outside 0 .. MaxEntries - 1.
    Entry& entry(int i);
    // Entry i for reading; an unused slot reads as empty.
    const Entry& entryAt(int i) const;
    // Gallery slot k of entry i, or of the collection gallery when i is -1.
    GallerySlot& gallerySlot(int i, int k);
    const GallerySlot& gallerySlotAt(int i, int k) const;
    // Inline picture n.
    QString& inlinePicturePath(int n);
    QString inlinePicturePathAt(int n) const;

    // Entry slots in use (those at or beyond it read as empty).
    int usedEntries() const { return int(entries_.size()); }
    int usedCollectionGallery() const { return int(collectionGallery_.size()); }
    // Gallery slots of row (as gallerySlot names it) in use; those beyond read as empty.
    int usedGallerySlots(int i) const;
    // Every gallery slot of row empty.
    void clearGallery(int i);

    // Empties every entry slot, gallery slot and inline picture slot (not the folder listing).
    void clearSlots();

    // --- the index lines: one per entry made, in the order of the entries
    const QStringList& indexLines() const { return lines_; }
    // A new line at row, which may be one past the last line; fails further out.
    void insertIndexLine(int row, const QString& text);
    // Appends to the line at row; fails where there is none.
    void appendToIndexLine(int row, const QString& more);
    void clearIndexLines();
    // The whole text of the line at row; fails where there is none.
    void setIndexLine(int row, const QString& text);

    // Removes entry i with its index line: each later line and each later slot, with all it holds,
    // moves up by one and the last slot of the table is left empty. EntryCount counts one less
    // when a complete entry went (not for the title waiting in slot EntryCount). Fails, changing
    // nothing, where line i or slot i does not exist.
    void removeEntry(int i);
    // The list that mirrors the lines (none by default).
    void setIndexView(IndexLinesView* view) { view_ = view; }

private:
    std::vector<Entry> entries_;
    std::vector<GallerySlot> collectionGallery_;
    std::vector<QString> inlinePictures_;
    QStringList lines_;
    IndexLinesView* view_ = nullptr;
};

}
