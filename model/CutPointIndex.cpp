#include "model/CutPointIndex.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace vek {

namespace {

// Twice the tolerance: two equal points differ by at most a little more than
// POINT_TOLERANCE on each axis (float rounding of the difference), so their cells differ
// by at most one.
constexpr double kCellSize = 2.0 * static_cast<double>(POINT_TOLERANCE);
// Cell numbers are clamped to this; clamping keeps neighbours neighbours, and the equality
// test sorts out the far points that share a clamped cell.
constexpr double kCellLimit = 1.0e9;

std::int64_t cellOf(float v) {
    const double c = std::floor(static_cast<double>(v) / kCellSize);
    return static_cast<std::int64_t>(std::clamp(c, -kCellLimit, kCellLimit));
}

std::uint64_t keyOf(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
}

std::uint64_t hashOf(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return key;
}

bool finitePoint(const Vertex& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

CutPointIndex::CutPointIndex(const std::vector<Vertex*>& points)
    : points_(points), held_(points.size(), 0) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed;
    keyed.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!finitePoint(*points[i])) continue;
        held_[i] = 1;
        keyed.emplace_back(keyOf(cellOf(points[i]->x), cellOf(points[i]->y)),
                           static_cast<std::uint32_t>(i));
    }
    std::sort(keyed.begin(), keyed.end());
    ids_.reserve(keyed.size());
    for (const auto& k : keyed)
        ids_.push_back(k.second);

    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(2 * keyed.size(), 16));
    table_.assign(capacity, Bucket{});
    mask_ = capacity - 1;
    for (std::size_t i = 0; i < keyed.size();) {
        std::size_t j = i;
        while (j < keyed.size() && keyed[j].first == keyed[i].first)
            ++j;
        std::uint64_t slot = hashOf(keyed[i].first) & mask_;
        while (table_[slot].used)
            slot = (slot + 1) & mask_;
        table_[slot] = {keyed[i].first, static_cast<std::uint32_t>(i),
                        static_cast<std::uint32_t>(j), true};
        i = j;
    }
}

CutPointIndex::Bucket* CutPointIndex::find(std::uint64_t key) {
    for (std::uint64_t slot = hashOf(key) & mask_; table_[slot].used; slot = (slot + 1) & mask_)
        if (table_[slot].key == key) return &table_[slot];
    return nullptr;
}

std::ptrdiff_t CutPointIndex::findFirstEqual(const Vertex& q) {
    if (!finitePoint(q)) return -1;
    const std::int64_t cx = cellOf(q.x);
    const std::int64_t cy = cellOf(q.y);
    std::ptrdiff_t best = -1;
    std::uint64_t seen[9];
    int seenCount = 0;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            const auto nx = static_cast<std::int64_t>(
                std::clamp<double>(static_cast<double>(cx + dx), -kCellLimit, kCellLimit));
            const auto ny = static_cast<std::int64_t>(
                std::clamp<double>(static_cast<double>(cy + dy), -kCellLimit, kCellLimit));
            const std::uint64_t key = keyOf(nx, ny);
            if (std::find(seen, seen + seenCount, key) != seen + seenCount) continue;
            seen[seenCount++] = key;
            Bucket* b = find(key);
            if (b == nullptr) continue;
            while (b->begin < b->end && !held_[ids_[b->begin]])
                ++b->begin;
            for (std::uint32_t k = b->begin; k < b->end; ++k) {
                const std::uint32_t id = ids_[k];
                if (best >= 0 && static_cast<std::ptrdiff_t>(id) >= best) break;
                if (held_[id] && points_[id]->equal(q)) {
                    best = static_cast<std::ptrdiff_t>(id);
                    break;
                }
            }
        }
    }
    return best;
}

} // namespace vek
