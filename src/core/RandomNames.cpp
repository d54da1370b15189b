/*
 * Draws random names from one generator shared by all callers, or from a replacement source while
 * one is set. freeName gets its names through newN, so a set source governs it too.
 */
#include "core/RandomNames.h"

#include "platform/Conversions.h"

#include <random>

namespace core {

namespace {
    constexpr int NameLength = 14;

    // Seeded once from the system's entropy, so names drawn in one clock tick still differ.
    std::mt19937_64& generator()
    {
        static std::mt19937_64 g = [] {
            std::random_device device;
            std::seed_seq seed { device(), device(), device(), device(), device(), device(), device(),
                device() };
            return std::mt19937_64(seed);
        }();
        return g;
    }

    // A uniform draw in [0, 1), from the top 53 bits.
    double draw()
    {
        // The shift leaves 53 bits, which a double holds exactly, so the result cannot round up to
        // 1.
        return double(generator()() >> 11) * 0x1.0p-53;
    }

    std::function<QString()>& nameSource()
    {
        static std::function<QString()> source;
        return source;
    }
}

QChar randN(double r)
{
    const int v = int(platform::roundHalfEven(r * 34));
    // 10 + 87 is 97, the code of "a"; 34 + 87 is 121, "y".
    return v < 10 ? QChar('0' + v) : QChar(v + 87);
}

QChar randN()
{
    return randN(draw());
}

QString newN()
{
    if (nameSource())
        return nameSource()();
    QString name(NameLength, Qt::Uninitialized);
    for (QChar& c : name)
        c = randN();
    return name.toUpper();
}

QString freeName(const std::function<bool(const QString& name)>& taken)
{
    QString name = newN();
    // Ends only when taken answers false, so a set source must eventually yield a free name.
    while (taken(name))
        name = newN();
    return name;
}

void setNameSource(std::function<QString()> source)
{
    nameSource() = std::move(source);
}

}
