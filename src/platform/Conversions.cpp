/*
 * Reads numbers from text, rounds and range-checks them, and cuts text by 1-based positions; what
 * cannot be converted throws PlatformError with a fixed message. The 16-bit conversion chains the
 * text reader and the rounding before its own range check.
 */
#include "platform/Conversions.h"

#include "platform/PlatformError.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace platform {

double toNumber(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    double value = QLocale::system().toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        throw PlatformError(QStringLiteral("Type mismatch"));
    return value;
}

double roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1;
    // Because floor goes down, this holds below zero too: -2.5 gives down = -3, which is odd, so
    // the result is -2.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

qint16 toInteger16(const QString& text)
{
    const double r = roundHalfEven(toNumber(text));
    // Tested after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768 and overflows.
    if (r < -32768.0 || r > 32767.0)
        throw PlatformError(QStringLiteral("Overflow"));
    return qint16(r);
}

qint32 checkedInt32(double value)
{
    // Written as a negation so that NaN, which fails both comparisons, overflows too.
    if (!(value >= double(std::numeric_limits<qint32>::min())
            && value <= double(std::numeric_limits<qint32>::max())))
        throw PlatformError(QStringLiteral("Overflow"));
    return qint32(value);
}

QString midText(const QString& text, qsizetype start, qsizetype length)
{
    if (start < 1 || length < 0)
        throw PlatformError(QStringLiteral("Invalid procedure call or argument"));
    if (start > text.size())
        return QString();
    return text.mid(start - 1, length);
}

}
