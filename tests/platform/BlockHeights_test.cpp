/*
 * Checks BlockHeights against a plain vector of heights by making the same replacements and
 * changes in both. Each step replaces a random run and then sets one height; expectSame compares
 * count, total, tops and position lookups at intervals and at the end. The fixed seed makes a
 * failing sequence repeat with the same standard library.
 */
#include "platform/BlockHeights.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using platform::BlockHeights;

namespace {
// The same heights kept the plain way, to compare with.
struct Model {
    std::vector<double> h;
    double top(int i) const
    {
        double y = 0;
        for (int k = 0; k < i; ++k)
            y += h[size_t(k)];
        return y;
    }
};

void expectSame(const BlockHeights& b, const Model& m)
{
    ASSERT_EQ(b.count(), int(m.h.size()));
    EXPECT_DOUBLE_EQ(b.total(), m.top(int(m.h.size())));
    double y = 0;
    for (int i = 0; i < b.count(); ++i) {
        ASSERT_DOUBLE_EQ(b.height(i), m.h[size_t(i)]) << i;
        ASSERT_DOUBLE_EQ(b.top(i), y) << i;
        // A block of height 0 covers no position, so it is not looked up: with heights 10, 0 and
        // 9, positions 10 and 18.5 both belong to block 2.
        if (m.h[size_t(i)] > 0) {
            ASSERT_EQ(b.at(y), i);
            ASSERT_EQ(b.at(y + m.h[size_t(i)] - 0.5), i);
        }
        y += m.h[size_t(i)];
    }
}
}

TEST(BlockHeights, PlacesFollowEveryReplacementAndChange)
{
    BlockHeights b;
    Model m;
    EXPECT_EQ(b.count(), 0);
    EXPECT_EQ(b.at(10), 0);

    // A whole text at once, then runs replaced at its start, middle and end, as edits do.
    b.replace(0, 0, 3000, [](int k) { return 10 + k % 7; });
    for (int k = 0; k < 3000; ++k)
        m.h.push_back(10 + k % 7);
    expectSame(b, m);
    // Positions outside the text are clamped to the first or last block.
    EXPECT_EQ(b.at(-5), 0);
    EXPECT_EQ(b.at(1e9), 2999);
    EXPECT_FALSE(b.measured(5));

    std::mt19937 rnd(1256);
    for (int step = 0; step < 400; ++step) {
        const int n = int(m.h.size());
        const int first = std::uniform_int_distribution<int>(0, n)(rnd);
        // The run never reaches past the end, and every fifth step may remove far more blocks than
        // the usual 40.
        const int removed
            = std::uniform_int_distribution<int>(0, std::min(n - first, step % 5 == 0 ? 1200 : 40))(rnd);
        const int added = std::uniform_int_distribution<int>(0, step % 7 == 0 ? 900 : 3)(rnd);
        b.replace(first, removed, added, [step](int k) { return (k + step) % 5 * 9; }); // some are 0 high
        m.h.erase(m.h.begin() + first, m.h.begin() + first + removed);
        for (int k = 0; k < added; ++k)
            m.h.insert(m.h.begin() + first + k, (k + step) % 5 * 9);
        if (!m.h.empty()) {
            const int i = std::uniform_int_distribution<int>(0, int(m.h.size()) - 1)(rnd);
            const double before = m.h[size_t(i)];
            // The result is the change in height, so a block 9 high gives 21.
            EXPECT_DOUBLE_EQ(b.set(i, 30, true), 30 - before);
            EXPECT_TRUE(b.measured(i));
            m.h[size_t(i)] = 30;
        }
        if (step % 50 == 0)
            expectSame(b, m);
    }
    expectSame(b, m);
    b.replace(0, b.count(), 0, [](int) { return 0; });
    EXPECT_EQ(b.count(), 0);
    EXPECT_EQ(b.total(), 0);
}
