#pragma once

#include "core/Collection.h"

#include <QString>

#include <functional>
#include <optional>

// The format commands Com(0) to Com(13) of the Format data window over the collection.
namespace commands {

// What a command reads of the window.
struct Input {
    QString collectionTitle; // the collection title box
    std::function<QString()> selectedText; // the working text's selection as plain text
    std::function<QString()> selectedRtf; // and as RTF (read only by the commands that keep it)
};

// What the window must show afterwards, in this order.
struct Result {
    std::optional<QString> collectionTitle; // the collection title box's new text
    std::optional<QString> mainTitleCaption; // the main title command's new caption
    QString message; // a box to show
    bool clearWorkingText = false; // make file empties the working text
    bool makeTitle = false; // make file and make gallery write the collection
    std::optional<bool> galleryShown; // the gallery switch: the panel shown or hidden
    bool deleteSelection = false; // delete text removes the selection
    // The step after every command: the selection goes when the delete box is ticked, then the
    // caret goes to the start. Delete text only moves the caret; end does neither.
    enum class After { Nothing, CaretToStart, DeleteWhenTickedAndCaretToStart };
    After after = After::DeleteWhenTickedAndCaretToStart;
};

// Runs command index on the collection (its entries, counters and index lines). Fails when the
// entry table is full or the index lines do not reach the entry, with what it changed until then.
Result formatCommand(Collection& collection, int index, const Input& input);

// "تيتر اصلي (n)": the main title command's caption at a depth of open main titles.
QString mainTitleCaption(int depth);
// The gallery switch's caption while the panel is shown or hidden.
QString galleryButtonCaption(bool galleryShown);
// The text without the line breaks it starts with.
QString delCrLf(const QString& ipol);

}
