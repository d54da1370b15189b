/*
 * Converts between stored text, a document and the control's plain text. Loading into a document
 * and finding the loaded text directly choose RTF or plain by the same test, and must keep doing
 * so to agree.
 */
#include "platform/DocumentText.h"

#include "platform/RtfReader.h"

#include <QTextDocument>

namespace platform {

QString rawText(QStringView raw)
{
    // Each separator grows into two characters, so the size is exact: three characters with one
    // separator between two letters give four.
    QString out(raw.size() + raw.count(QChar(QChar::ParagraphSeparator)), Qt::Uninitialized);
    QChar* d = out.data();
    for (const QChar c : raw) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
            *d++ = QChar('\r');
            *d++ = QChar('\n');
            break;
        case QChar::ObjectReplacementCharacter:
            *d++ = QChar(' ');
            break;
        default:
            *d++ = c;
            break;
        }
    }
    return out;
}

QString documentText(const QTextDocument& doc)
{
    return rawText(doc.toRawText());
}

QString loadedText(QStringView text)
{
    return rawText(rtf::isRtf(text) ? rtf::readRtfText(text) : rtf::plainTextBlocks(text));
}

void loadDocument(QTextCursor& cursor, QStringView text)
{
    if (rtf::isRtf(text))
        rtf::readRtf(text, cursor, rtf::ReadMode::Document);
    else
        rtf::insertPlainText(cursor, text);
}

}
