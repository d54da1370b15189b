#pragma once

#include "core/Collection.h"

#include <QString>

// What the Edit paragraph window does to the collection: which index line opens it, what a save
// stores, and where an inline picture's line goes in the entry's text.
namespace core::editing {

// A line of the index list opens the editor when it belongs to an entry slot: a complete entry,
// or the title waiting in slot EntryCount. Lines that repeated title commands left further down,
// and lines at or beyond the table's end, have none.
bool opensEditor(const Collection& c, int line);

// The index line of an entry as a save rebuilds it: its title shortened to 20, "   =>   ", its
// text as plain text shortened to 70; in front of it "§ " for an attached file, then "~ " for a
// sound, "# " for a film and "^ " for a background, each in front of what was built before.
QString indexLine(const EntryFields& e);

// A save: the fields into entry i, then line i of the index rebuilt from them in place. An entry
// outside the table or a line that does not exist fails; the fields are stored before the line.
void storeEdit(Collection& c, int i, const EntryFields& fields);

// Where the line of an inline picture goes in a text (plain text, CRLF between lines) with the
// caret at caret: a text without a line break first gets a blank and a CRLF at its end (the caret
// then at the start); the new line is made at the end of the line above the caret's line (caret),
// or in front of the first line when there is none (caret 0).
struct InlinePicturePlace {
    bool endText = false; // the text becomes itself, a blank and a CRLF first
    int caret = 0; // where the line goes: 0 in front of the first line, else the end of a line
};
InlinePicturePlace inlinePicturePlace(const QString& text, int caret);

// The marker of inline picture n: "{", n, "}".
QString inlinePictureMarker(int n);

}
