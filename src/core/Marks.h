#pragma once

#include <QChar>
#include <QString>

namespace core {

// The invisible marks of Persian writing that the program's texts carry.
inline constexpr QChar RLM { u'\u200F' }; // right-to-left mark
inline constexpr QChar ZWNJ { u'\u200C' }; // zero-width non-joiner

// The line break of the program's texts and files.
inline const QString CRLF = QStringLiteral("\r\n");

}
