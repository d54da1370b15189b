#pragma once

#include <QString>

class QTextDocument;

namespace platform::rtf {

// The RTF of the document range [start, end) in document positions (clamped to the document).
// Every paragraph the range touches is written with \pard, its direction (\ltrpar or \rtlpar, as
// the block resolves it) and its alignment when the block has one; a range that reaches the end of
// the document includes its last paragraph even when that one is empty. Characters outside ASCII
// are written as \'hh in Windows-1256 where the code page holds them, otherwise as \uN with a
// "?" fallback (\uc1); control characters of the text and the backslash as \'hh. Pictures are
// written as \pict groups with their data in hex.
QString writeRtf(const QTextDocument& doc, int start, int end);

// The whole document.
QString writeRtf(const QTextDocument& doc);

}
