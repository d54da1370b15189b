/*
 * Keeps the heights of a column of blocks and converts between a block's index and its vertical
 * position. The entries lie in groups that carry the sum of their heights, so top and at skip
 * whole groups and walk entries only inside one. set passes a height's change on to the group sum
 * and the total, while replaceWith rebuilds the groups around an edit. At least one group exists
 * at all times, even with no blocks, because groupOf falls back on the last one.
 */
#include "platform/BlockHeights.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace platform {

BlockHeights::BlockHeights()
{
    groups_.emplace_back();
}

// An index equal to the number of blocks lands in the last group, which lets replaceWith append.
// With groups of 3 and 2 entries, index 4 gives group 1 starting at 3, and so does index 5, one
// past the end.
int BlockHeights::groupOf(int i, int* firstOfGroup) const
{
    int start = 0;
    for (size_t g = 0; g + 1 < groups_.size(); ++g) {
        const int n = int(groups_[g].entries.size());
        if (i < start + n) {
            *firstOfGroup = start;
            return int(g);
        }
        start += n;
    }
    *firstOfGroup = start;
    return int(groups_.size()) - 1;
}

double BlockHeights::height(int i) const
{
    int start = 0;
    const Group& g = groups_[size_t(groupOf(i, &start))];
    return g.entries[size_t(i - start)].height;
}

bool BlockHeights::measured(int i) const
{
    int start = 0;
    const Group& g = groups_[size_t(groupOf(i, &start))];
    return g.entries[size_t(i - start)].measured;
}

// For an index equal to the number of blocks this is the bottom edge of the last one.
double BlockHeights::top(int i) const
{
    double y = 0;
    int start = 0;
    for (const Group& g : groups_) {
        const int n = int(g.entries.size());
        if (i < start + n) {
            for (int k = 0; k < i - start; ++k)
                y += g.entries[size_t(k)].height;
            return y;
        }
        y += g.sum;
        start += n;
    }
    return y;
}

// A block owns its top edge but not its bottom one: with heights 10, 20 and 30, position 10
// belongs to block 1. Positions past the end give the last block.
int BlockHeights::at(double y) const
{
    if (count_ == 0)
        return 0;
    double top = 0;
    int start = 0;
    for (const Group& g : groups_) {
        if (y < top + g.sum) {
            for (const Entry& e : g.entries) {
                if (y < top + e.height)
                    return start;
                top += e.height;
                ++start;
            }
            // Reached when rounding makes the group's sum slightly larger than its heights added
            // one by one; the limit keeps the index valid.
            return std::min(start, count_ - 1);
        }
        top += g.sum;
        start += int(g.entries.size());
    }
    return count_ - 1;
}

double BlockHeights::set(int i, double height, bool measured)
{
    int start = 0;
    Group& g = groups_[size_t(groupOf(i, &start))];
    Entry& e = g.entries[size_t(i - start)];
    // The new height is rounded to float before subtracting, so the sums follow the value that is
    // actually stored.
    const double change = double(float(height)) - e.height;
    e.height = float(height);
    e.measured = measured;
    g.sum += change;
    total_ += change;
    return change;
}

void BlockHeights::resum(Group& g)
{
    double s = 0;
    for (const Entry& e : g.entries)
        s += e.height;
    g.sum = s;
}

void BlockHeights::replaceWith(int first, int removed, const std::vector<float>& heights)
{
    first = std::clamp(first, 0, count_);
    // With 10 blocks, removing 5 from index 8 removes 2.
    removed = std::clamp(removed, 0, count_ - first);
    int start = 0;
    const int g = groupOf(first, &start);
    const int offset = first - start;

    // Take out the removed run, which may reach into the following groups.
    int last = g;
    // Only the first group is cut from the offset; later ones lose entries from their start. With
    // groups of 4, removing 7 from index 2 takes 2, 4 and 1 entries, and last ends two groups
    // further on.
    int from = offset;
    for (int left = removed; left > 0;) {
        std::vector<Entry>& e = groups_[size_t(last)].entries;
        const int n = std::min(left, int(e.size()) - from);
        e.erase(e.begin() + from, e.begin() + from + n);
        left -= n;
        if (left > 0) {
            ++last;
            from = 0;
        }
    }
    std::vector<Entry>& target = groups_[size_t(g)].entries;
    std::vector<Entry> added(heights.size());
    for (size_t k = 0; k < heights.size(); ++k)
        added[k] = Entry { heights[k], false };
    target.insert(target.begin() + offset, added.begin(), added.end());
    count_ += int(heights.size()) - removed;

    // Split what grew too large, drop what was emptied, join what became small, around the change.
    std::vector<Group> around;
    // One neighbour on either side joins the run, so that small remainders merge instead of piling
    // up over many edits.
    const int low = std::max(0, g - 1);
    const int high = std::min(int(groups_.size()) - 1, last + 1);
    std::vector<Entry> run;
    for (int k = low; k <= high; ++k) {
        std::vector<Entry>& e = groups_[size_t(k)].entries;
        run.insert(run.end(), e.begin(), e.end());
    }
    // An empty run yields no piece, which is how emptied groups disappear.
    for (size_t k = 0; k < run.size(); k += GroupSize) {
        Group piece;
        piece.entries.assign(run.begin() + std::ptrdiff_t(k),
            run.begin() + std::ptrdiff_t(std::min(run.size(), k + size_t(GroupSize))));
        resum(piece);
        around.push_back(std::move(piece));
    }
    groups_.erase(groups_.begin() + low, groups_.begin() + high + 1);
    if (groups_.empty() && around.empty())
        around.emplace_back();
    groups_.insert(groups_.begin() + low, std::make_move_iterator(around.begin()),
        std::make_move_iterator(around.end()));

    // Adding up the group sums afresh drops the rounding errors that set may have gathered in the
    // total.
    total_ = 0;
    for (const Group& grp : groups_)
        total_ += grp.sum;
}

}
