#pragma once

#include <QString>

namespace core {

// What a routine built and, when it failed, the failure's description for the log's error line
// (empty when it did not fail). A failed routine's text is what it had built up to the failure.
struct TextResult {
    QString text;
    QString error;

    bool failed() const { return !error.isEmpty(); }
};

// The text without blanks (U+0020 only) at either end.
inline QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QChar(' '))
        ++from;
    while (to > from && text[to - 1] == QChar(' '))
        --to;
    return text.mid(from, to - from);
}

}
