#pragma once

#include "core/Collection.h"
#include "core/Session.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {
class FileSystem;
}

// The collection writer behind make file and make gallery: the title index line, the collection
// file, the text pages, the entry gallery files and the picture and media copies.
namespace core {

// The text page routines as the Format data window runs them: over its collection's inline
// pictures, the output constants, the output build path of the moment and its file system
// object. A routine that fails reports its own error number and returns what it built.
class PageRoutines {
public:
    PageRoutines(const Collection& collection, Session& session, const platform::FileSystem& fso);

    QString AddEntr(int arg1) const; // 83
    QString SetMatn(const QString& mata) const;
    QString SetShenas(const QString& mata) const;
    QString ToTXT(const QString& inTe) const; // 67; "" when it fails
    QString ToIMG(const QString& inTe) const; // 68
    QString PasBin(const QString& arg1, const QString& arg2) const; // 84
    QString sndBin(const QString& arg1) const; // 85

private:
    const Collection& collection_;
    Session& session_;
    const platform::FileSystem& fso_;
};

// What the writer reads of the Format data window and asks of it.
struct TitleWindow {
    QString collectionTitle; // the collection title box
    QString caption; // the collection caption
    std::function<void(const QString& title)> setCollectionTitle; // an empty box gets the caption's name
    std::function<void()> NameNevis;
    std::function<void()> hide;
    std::function<void()> ResetA;
};

// MakeTitle: writes the collection into the output build folder that the main window names at
// that moment, asking through the dialogs before it replaces a collection file; then refreshes
// the selection combo and the caption, hides the window, reports message 4, moves the focus to
// the combo and empties the collection. Every attribute value and element text is escaped, so a
// strict XML reader gives back the texts typed. Returns true when the collection was written; a
// failure is reported as error 57 and what was written until then stays. The output build folder
// is held from the replace question to the last file: when another copy of the program holds it,
// the run fails so before anything is written. A run cut short by a crash leaves no file that it
// had not finished under a name of its own: the collection file stays under its unfinished name
// (platform::unfinishedPath), for which the selection combo offers the collection again, and its
// next run leaves one index line.
bool makeTitle(const Collection& collection, Session& session,
    const std::unique_ptr<platform::FileSystem>& fso, const TitleWindow& window);

}
