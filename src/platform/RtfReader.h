#pragma once

#include <QString>
#include <QTextFormat>

class QTextCursor;

namespace platform::rtf {

// Properties that an embedded picture keeps on its QTextImageFormat, so that writing it back
// gives the picture data as it was read.
enum PictureProperty {
    PictureData = QTextFormat::UserProperty + 0x5210, // QByteArray, the picture's bytes
    PictureKind, // QString, the picture type word ("pngblip", "jpegblip", "wmetafile8", ...)
    PictureWidth, // int, \picw
    PictureHeight, // int, \pich
    PictureGoalWidth, // int, \picwgoal in twips
    PictureGoalHeight, // int, \pichgoal in twips
    FontKey, // QString, the font family of a read text run
    PictureKey, // QString, a digest of the picture's data
};

// How read paragraphs meet the document.
enum class ReadMode {
    // The cursor stands in an empty document: every paragraph takes the properties the RTF gives it.
    Document,
    // Inserted at the cursor: the first and the middle paragraphs take the properties the RTF names;
    // the last one (which joins the text after the cursor) only when it names its own after its
    // last paragraph break. Paragraphs that name nothing keep the format of the block at the cursor.
    Insert,
};

// True when the text, after leading blanks and line breaks, starts with "{\rtf".
bool isRtf(QStringView text);

// Reads an RTF text into the cursor's document at the cursor, which ends after the content.
// The text holds the RTF's bytes as characters U+0000..U+00FF (bytes above 7 bits are decoded in
// the code page in force, as \'hh are); characters above U+00FF are taken as themselves. Control
// characters are text only where the RTF escapes them (\'hh, \uN).
// Paragraphs become blocks (alignment and layoutDirection in QTextBlockFormat; \line also breaks
// the block), pictures become images that read as one object character. Malformed input never
// fails: what can be read is loaded.
void readRtf(QStringView rtf, QTextCursor& cursor, ReadMode mode);

// The raw text (blocks apart by U+2029, a picture as U+FFFC) that readRtf gives an empty document,
// read without building one.
QString readRtfText(QStringView rtf);

// The raw text that insertPlainText gives an empty document.
QString plainTextBlocks(QStringView text);

// Inserts plain text at the cursor: CR, LF, CRLF, U+2028 and U+2029 each make one block break;
// characters the document keeps for its own structure are dropped.
void insertPlainText(QTextCursor& cursor, QStringView text);
void insertPlainText(QTextCursor& cursor, const QString& text);

}
