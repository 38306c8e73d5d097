#include "geometry/WalkTree.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace vek {

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
// Touches nothing and leaves any box it is joined with as it is.
constexpr EdgeBox NOTHING{INF, INF, -INF, -INF};

EdgeBox joined(const EdgeBox& a, const EdgeBox& b) {
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
            std::max(a.maxY, b.maxY)};
}

} // namespace

void WalkTree::clear() {
    for (std::vector<EdgeBox>& level : runs_)
        level.clear();
    count_ = 0;
    apart_.clear();
}

void WalkTree::push(const EdgeBox& box) {
    const std::int32_t i = count_++;
    if (runs_.empty()) runs_.emplace_back();
    if (isFinite(box)) {
        runs_[0].push_back(box);
    } else {
        runs_[0].push_back(NOTHING);
        apart_.push_back(i);
    }
    // The runs that box completes, one level up after another: m − 1 is the number of the
    // run of level k that ends with it.
    std::uint32_t m = static_cast<std::uint32_t>(i) + 1;
    std::size_t k = 0;
    while ((m & 1u) == 0) {
        m >>= 1;
        ++k;
        if (runs_.size() == k) runs_.emplace_back();
        const std::vector<EdgeBox>& below = runs_[k - 1];
        const std::size_t first = 2 * static_cast<std::size_t>(m - 1);
        runs_[k].push_back(joined(below[first], below[first + 1]));
    }
}

void WalkTree::candidates(const EdgeBox& box, std::vector<int>& out) const {
    out.clear();
    if (!isFinite(box)) {
        for (std::int32_t i = 0; i < count_; ++i)
            out.push_back(i);
        return;
    }
    // The boxes filed up to `tail` are the complete runs of the binary digits of that count,
    // largest first; each is searched depth first, the earlier half before the later one.
    // The last TAIL to 2·TAIL − 1 boxes filed, the edges just walked, touch the query most
    // of the time and are tested one by one after them: a descent to each would cost more.
    const std::int32_t tail = count_ < 2 * TAIL ? 0 : (count_ - TAIL) & ~(TAIL - 1);
    struct Run {
        int level;
        std::int32_t number;
    };
    std::array<Run, 64> stack;
    std::int32_t start = 0;
    for (int k = static_cast<int>(runs_.size()) - 1; k >= 0; --k) {
        if (((tail >> k) & 1) == 0) continue;
        int depth = 0;
        stack[depth++] = {k, start >> k};
        start += std::int32_t{1} << k;
        while (depth > 0) {
            const Run r = stack[--depth];
            if (!boxesTouch(
                    box,
                    runs_[static_cast<std::size_t>(r.level)][static_cast<std::size_t>(r.number)]))
                continue;
            if (r.level == 0) {
                out.push_back(r.number);
                continue;
            }
            stack[depth++] = {r.level - 1, 2 * r.number + 1};
            stack[depth++] = {r.level - 1, 2 * r.number};
        }
    }
    for (std::int32_t j = tail; j < count_; ++j)
        if (boxesTouch(box, runs_[0][static_cast<std::size_t>(j)])) out.push_back(j);
    if (apart_.empty()) return;
    const std::size_t found = out.size();
    out.insert(out.end(), apart_.begin(), apart_.end());
    std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(found), out.end());
}

} // namespace vek
