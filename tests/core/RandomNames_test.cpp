#include "core/RandomNames.h"

#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace {
// What RandN draws from, and the characters of the names NewN makes of it.
const QString Drawn = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxy");
const QString Alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXY");
}

TEST(RandomNames, RandNHalvesTheEndsOfTheAlphabet)
{
    EXPECT_EQ(core::randN(0.0), QChar('0'));
    EXPECT_EQ(core::randN(0.25), QChar('8')); // 8.5: a half goes to the even neighbour
    EXPECT_EQ(core::randN(0.75), QChar('q')); // 25.5 gives 26
    EXPECT_EQ(core::randN(9.6 / 34), QChar('a'));
    EXPECT_EQ(core::randN(0.9999999), QChar('y'));
    // Evenly spread draws: "0" and "y" half as often as each other character.
    std::map<QChar, int> counts;
    const int draws = 34 * 1000;
    for (int i = 0; i < draws; ++i)
        ++counts[core::randN((i + 0.5) / draws)];
    ASSERT_EQ(counts.size(), 35u);
    for (const QChar c : Drawn)
        EXPECT_EQ(counts[c], c == QChar('0') || c == QChar('y') ? 500 : 1000) << QString(c).toStdString();
    // The one generator's draws are of the same alphabet.
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(Drawn.contains(core::randN()));
}

TEST(RandomNames, NamesAreFourteenCharactersAndDifferWithinOneTick)
{
    QSet<QString> names;
    std::map<QChar, int> counts;
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        const QString name = core::newN();
        ASSERT_EQ(name.size(), 14);
        for (const QChar c : name) {
            ASSERT_TRUE(Alphabet.contains(c)) << name.toStdString();
            ++counts[c];
        }
        names.insert(name);
    }
    EXPECT_EQ(names.size(), n);
    // 70,000 characters: about 2,000 of each, 1,000 of "0" and of "Y" (bounds far beyond chance).
    for (const QChar c : Alphabet) {
        const int expected = c == QChar('0') || c == QChar('Y') ? 1000 : 2000;
        EXPECT_NEAR(counts[c], expected, 300) << QString(c).toStdString();
    }
}

TEST(RandomNames, AForcedTakenNameIsDrawnAgain)
{
    QStringList forced { QStringLiteral("AAAAAAAAAAAAAA"), QStringLiteral("BBBBBBBBBBBBBB"),
        QStringLiteral("CCCCCCCCCCCCCC") };
    core::setNameSource([&] { return forced.takeFirst(); });
    QStringList asked;
    const QString name = core::freeName([&](const QString& n) {
        asked << n;
        return n != QStringLiteral("CCCCCCCCCCCCCC");
    });
    core::setNameSource(nullptr);
    EXPECT_EQ(name, QStringLiteral("CCCCCCCCCCCCCC"));
    EXPECT_EQ(asked.size(), 3);
    EXPECT_NE(core::newN(), core::newN()); // the generator is back
}
