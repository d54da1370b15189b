#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// The heights of a document's paragraphs, in order, each either measured (laid out) or estimated,
// and the place of each paragraph as the sum of the heights before it. The heights are kept in
// groups of a few hundred with their sums, so that finding a place, changing a height and
// replacing a run of paragraphs cost what they touch plus a walk over the groups, never a walk
// over every paragraph.
class BlockHeights {
public:
    BlockHeights();

    int count() const { return count_; }
    double total() const { return total_; }

    double height(int i) const;
    bool measured(int i) const;
    // The sum of the heights before paragraph i (i may be count()).
    double top(int i) const;
    // The paragraph whose extent holds y: the first for y above the top, the last for y past the end.
    int at(double y) const;

    // Sets one paragraph's height; returns how much it changed.
    double set(int i, double height, bool measured);
    // Replaces the paragraphs [first, first + removed) with added estimated ones, the k-th of which
    // (from 0) is estimate(k) high.
    template <typename Estimate>
    void replace(int first, int removed, int added, Estimate estimate)
    {
        std::vector<float> heights(std::size_t(added > 0 ? added : 0));
        for (int k = 0; k < added; ++k)
            heights[std::size_t(k)] = float(estimate(k));
        replaceWith(first, removed, heights);
    }

private:
    struct Entry {
        float height;
        bool measured;
    };
    struct Group {
        std::vector<Entry> entries;
        double sum = 0;
    };
    static constexpr int GroupSize = 512;

    // The group holding paragraph i and the index of its first paragraph.
    int groupOf(int i, int* firstOfGroup) const;
    void replaceWith(int first, int removed, const std::vector<float>& heights);
    void resum(Group& g);
    void rebalance();

    std::vector<Group> groups_;
    int count_ = 0;
    double total_ = 0;
};

}
