#pragma once

#include "core/Collection.h"
#include "platform/Twips.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

// The format commands Com(0) to Com(13) of the Format data window over the collection, described
// in one table: what the window shows of each and what each does.
namespace core::commands {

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
// An index without a command does nothing but the step after it.
Result formatCommand(Collection& collection, int index, const Input& input);

// Where a command's button stands: on the command bar (Frame1), on the window itself, or on the
// collection gallery panel (Frame4), which is shown only while the collection gallery is on.
enum class Area { CommandBar, Window, GalleryPanel };
// How the button follows the window grown over its load size: it stays, it moves right by the
// growth in width, or it moves down by the growth in height.
enum class Follows { Nothing, Right, Down };

// One format command: its button, its function key and what it does.
struct Command {
    QString caption; // at start
    int tipKey = 0; // the function key n that its tooltip "Fn" names; 0 for no tooltip
    int key = 0; // the function key n (Fn) that runs it from the working text; 0 for none
    bool keyNeedsSelection = false; // the key acts only while at least one character is selected
    Area area = Area::CommandBar;
    platform::Twips place; // in twips, within its area
    Follows follows = Follows::Nothing;
    Result (*run)(Collection& collection, const Input& input) = nullptr;
};

constexpr int Count = 14;
// The commands by index: Com(i) is row i.
std::span<const Command, Count> table();

// F7 in the working text ticks or unticks the delete box, whose tooltip names it.
constexpr int DeleteBoxKey = 7;

// "تيتر اصلي (n)": the main title command's caption at a depth of open main titles.
QString mainTitleCaption(int depth);
// The gallery switch's caption while the panel is shown or hidden.
QString galleryButtonCaption(bool galleryShown);
// The text without the line breaks it starts with.
QString delCrLf(const QString& ipol);

}
