#pragma once

#include <QString>
#include <QStringView>

namespace core {

// A text for an attribute value or element text of the book data files: "&", "<", ">" and the
// double quote as entities, so that a strict XML reader gives the text back as typed; the
// characters XML cannot hold (control characters but tab and the line breaks, a lone surrogate,
// U+FFFE and U+FFFF) are left out, since one of them would leave the whole file unreadable.
QString xmlEscaped(QStringView text);

// A title or text line for a text page: "&", "<" and ">" as entities, so that a book's text
// never becomes page markup.
QString markupEscaped(QStringView text);

// A value for a quoted attribute of a text page's tag (a picture's file name): as markupEscaped,
// and the double quote as an entity, so that no name ends the attribute or brings in markup.
QString markupAttributeEscaped(QStringView text);

}
