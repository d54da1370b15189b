#pragma once

#include <QString>
#include <QStringView>

class QTextCursor;
class QTextDocument;

namespace platform {

// Raw document text (U+2029 between blocks, U+FFFC for a picture) as the rich text control's plain
// text: CRLF between paragraphs, a picture as one blank.
QString rawText(QStringView raw);

// The whole document as the rich text control's plain text.
QString documentText(const QTextDocument& doc);

// Fills the empty document at the cursor with a text as the rich text control loads its whole
// content: read as RTF when it starts with "{\rtf", as plain text otherwise.
void loadDocument(QTextCursor& cursor, QStringView text);

// The plain text of an empty document that loadDocument filled with the text, found without
// building the document.
QString loadedText(QStringView text);

}
