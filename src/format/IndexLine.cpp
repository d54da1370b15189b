#include "format/IndexLine.h"

#include <algorithm>

QString beBor(const QString& mata, int tam)
{
    if (mata.size() <= tam)
        return mata;
    // Position tam (1-based) is index tam - 1; a length below 1 cuts from the first character.
    const qsizetype from = std::max(tam, 1) - 1;
    const qsizetype blank = mata.indexOf(QChar(' '), from);
    if (blank >= 0)
        return mata.left(blank + 1) + QStringLiteral("...");
    return mata.left(std::max(tam, 0)) + QStringLiteral("...");
}
