#pragma once

#include <QString>
#include <QStringView>

// Pure text routines of the Format data window: no window, no file.
namespace format {

// Every occurrence of find replaced by with, in one pass from left to right (non-overlapping,
// exact comparison). Linear in the length of the text however many occurrences there are.
QString replaceAll(const QString& text, QStringView find, QStringView with);

// An index line's part: mata cut after the first blank at or after position tam (counted from 1),
// or after tam characters when no blank follows, with "..." appended; a text of at most tam
// characters stays as it is. Fails for tam below 1 when the text is longer.
QString beBor(const QString& mata, int tam);

// The normalised form of an input text: its small markup turned into blanks and line breaks,
// blanks at line breaks trimmed, alef maksura unified to yeh, a right-to-left mark after ".", "!"
// and ":".
QString rep(const QString& mata);

}
