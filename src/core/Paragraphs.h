#pragma once

#include <QString>

#include <optional>

namespace core::paragraphs {

// Rebuilds the paragraphs of a whole text (lines end with CRLF):
// - joinLines: the lines of each paragraph (paragraphs are parted by an empty line) are joined
//   with blanks into one line, and runs of blanks become one blank;
// - sentenceLines: a new line starts after every ".", "!" (each then followed by U+200F) and "؟";
// - every line holding more than wordsPerLine blanks is cut at every wordsPerLine-th blank
//   (a blank at the start of the line is not counted);
// - empty lines are dropped, every line ends with CRLF, and the U+200F and blank that a sentence
//   end leaves at the start of a new line are dropped.
// One pass over the text gives the result of all these steps, so the time is linear in its length.
// A wordsPerLine of 0 cuts nothing; the window refuses it before calling.
QString cutParagraphs(const QString& text, int wordsPerLine, bool joinLines, bool sentenceLines);

}
