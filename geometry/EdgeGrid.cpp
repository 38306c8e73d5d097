/*
 * Files edge boxes in a uniform grid and finds the ones a query box may touch. Each cell heads a
 * linked list threaded through one shared entry array, and a box is entered in every cell it
 * covers. A query walks its cells, uses stamps to take each box once, adds the boxes kept apart
 * and sorts the result. Queries write those stamps although they are const, so one grid must not
 * be queried from two threads at once.
 */
#include "geometry/EdgeGrid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vek {

namespace {

// Cells per box aimed at; a few boxes per cell keeps both the build and the queries short.
constexpr double CELLS_PER_BOX = 2.0;
constexpr double MAX_CELLS_PER_AXIS = 2048;
// A box over more cells than this is kept apart and answered to every query: a long edge
// is cheaper to test than to file.
constexpr long long MAX_CELLS_PER_BOX = 16;

// The box round the finite boxes taken one by one, and their mean side, in one walk.
class BoxSummary {
  public:
    void take(const EdgeBox& b) {
        if (!isFinite(b)) {
            bounded_ = false;
            return;
        }
        bounds_.minX = std::min(bounds_.minX, b.minX);
        bounds_.minY = std::min(bounds_.minY, b.minY);
        bounds_.maxX = std::max(bounds_.maxX, b.maxX);
        bounds_.maxY = std::max(bounds_.maxY, b.maxY);
        // Adds width plus height, which is why the mean divides by twice the count: a single box
        // of 3 by 1 adds 4 and yields 2.
        sides_ += double(b.maxX) - b.minX + double(b.maxY) - b.minY;
        ++finite_;
    }
    // Infinite sides, inside out, when no box was finite.
    const EdgeBox& bounds() const { return bounds_; }
    // False when a box taken was not finite.
    bool bounded() const { return bounded_; }
    // mm; 0 when no box was finite.
    double meanExtent() const { return finite_ == 0 ? 0.0 : sides_ / (2.0 * finite_); }

  private:
    static constexpr float INF = std::numeric_limits<float>::infinity();
    EdgeBox bounds_{INF, INF, -INF, -INF};
    bool bounded_ = true;
    double sides_ = 0;
    long long finite_ = 0;
};

BoxSummary summaryOf(const std::vector<EdgeBox>& boxes) {
    BoxSummary summary;
    for (const EdgeBox& b : boxes)
        summary.take(b);
    return summary;
}

} // namespace

EdgeBox unionOf(const std::vector<EdgeBox>& boxes, bool& bounded) {
    const BoxSummary summary = summaryOf(boxes);
    bounded = summary.bounded();
    return summary.bounds();
}

double meanExtent(const std::vector<EdgeBox>& boxes) {
    return summaryOf(boxes).meanExtent();
}

EdgeGrid::EdgeGrid(const EdgeBox& bounds, int expected, double extent) {
    // Without usable bounds no cells are made; insert then keeps every box apart and queries scan
    // them all.
    if (!isFinite(bounds) || bounds.minX > bounds.maxX || bounds.minY > bounds.maxY) return;
    const double w = double(bounds.maxX) - bounds.minX;
    const double h = double(bounds.maxY) - bounds.minY;
    const double n = std::max(expected, 1);
    // For 100 boxes over 100 by 50 mm the side is sqrt(5000 / 200) = 5, giving 20 by 10 cells, two
    // per box. An area without width or height has no such root and divides its longer side
    // instead.
    double cell = w * h > 0 ? std::sqrt(w * h / (CELLS_PER_BOX * n)) : std::max(w, h) / n;
    // Cells no smaller than the mean box side keep a typical box within a few cells.
    cell = std::max(cell, extent);
    if (cell > 0) {
        nx_ = static_cast<int>(std::clamp(std::ceil(w / cell), 1.0, MAX_CELLS_PER_AXIS));
        ny_ = static_cast<int>(std::clamp(std::ceil(h / cell), 1.0, MAX_CELLS_PER_AXIS));
    }
    originX_ = bounds.minX;
    originY_ = bounds.minY;
    // A zero factor sends every coordinate to cell 0 on an axis without extent and avoids dividing
    // by zero.
    inverseW_ = w > 0 ? static_cast<float>(nx_ / w) : 0.0f;
    inverseH_ = h > 0 ? static_cast<float>(ny_ / h) : 0.0f;
    cellHead_.assign(static_cast<std::size_t>(nx_) * ny_, -1);
}

EdgeGrid::EdgeGrid(const std::vector<EdgeBox>& boxes) {
    const BoxSummary summary = summaryOf(boxes);
    *this = EdgeGrid(summary.bounds(), static_cast<int>(boxes.size()), summary.meanExtent());
    // Sized once: a large list grown box by box would be copied again and again.
    boxes_ = boxes;
    stamp_.assign(boxes.size(), 0);
    inserted_.reserve(boxes.size());
    entries_.reserve(boxes.size());
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        insert(i, boxes[i]);
}

// floor((v − origin)·inverse), clamped to the grid: monotone in v.
int EdgeGrid::cellOf(float v, float origin, float inverse, int n) const {
    const float c = std::floor((v - origin) * inverse);
    // The negated test also catches NaN. Both limits are applied before the cast, since converting
    // a float outside the range of int is undefined. Boxes beyond the grid land in its border
    // cells, where a touching query finds them.
    if (!(c >= 0)) return 0;
    if (c >= static_cast<float>(n - 1)) return n - 1;
    return static_cast<int>(c);
}

EdgeGrid::CellRange EdgeGrid::cellRange(const EdgeBox& box) const {
    return {cellOf(box.minX, originX_, inverseW_, nx_), cellOf(box.minY, originY_, inverseH_, ny_),
            cellOf(box.maxX, originX_, inverseW_, nx_), cellOf(box.maxY, originY_, inverseH_, ny_)};
}

void EdgeGrid::insert(int index, const EdgeBox& box) {
    // Indices may leave gaps: a skipped one gets a default box but is not in inserted_, so it is
    // never answered. Insert an index once between clears, or a plain scan would report it twice.
    if (index >= static_cast<int>(boxes_.size())) {
        boxes_.resize(index + 1);
        stamp_.resize(index + 1, 0);
    }
    boxes_[index] = box;
    inserted_.push_back(index);
    if (cellHead_.empty() || !isFinite(box)) {
        apart_.push_back(index);
        return;
    }
    const CellRange r = cellRange(box);
    // A box over 4 by 4 cells is still filed; one over 5 by 4 is kept apart.
    if (r.cells() > MAX_CELLS_PER_BOX) {
        apart_.push_back(index);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const std::int32_t cell = y * nx_ + x;
            std::int32_t& head = cellHead_[static_cast<std::size_t>(cell)];
            // The new entry goes in front and links to the former head. The reference stays valid
            // while entries_ grows, because it points into cellHead_.
            entries_.push_back({index, head, cell});
            head = static_cast<std::int32_t>(entries_.size() - 1);
        }
    }
}

void EdgeGrid::clear() {
    // Resets just the heads that were used. Old boxes and stamps may stay: no list leads to them,
    // and later queries carry new numbers.
    for (const Entry& e : entries_)
        cellHead_[static_cast<std::size_t>(e.cell)] = -1;
    entries_.clear();
    apart_.clear();
    inserted_.clear();
}

void EdgeGrid::candidates(const EdgeBox& box, std::vector<int>& out) const {
    out.clear();
    const auto mayTouchBox = [&](std::int32_t i) { return mayTouch(box, boxes_[i]); };
    // Walking cells pays only while they are no more than the boxes: a query over 30 cells with 12
    // boxes inserted scans the 12 instead.
    const bool filed = isFinite(box) && !cellHead_.empty() &&
                       cellRange(box).cells() <= static_cast<long long>(inserted_.size());
    if (!filed) {
        for (std::int32_t i : inserted_)
            if (mayTouchBox(i)) out.push_back(i);
        std::sort(out.begin(), out.end());
        return;
    }
    const CellRange r = cellRange(box);
    // When the counter wraps to 0, old stamps could equal new query numbers and hide boxes, so all
    // are cleared. Counting restarts at 1 because 0 marks a box not yet seen.
    if (++query_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        query_ = 1;
    }
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            for (std::int32_t e = cellHead_[static_cast<std::size_t>(y) * nx_ + x]; e >= 0;
                 e = entries_[e].next) {
                const std::int32_t i = entries_[e].item;
                if (stamp_[i] == query_) continue;
                stamp_[i] = query_;
                // The plain overlap test is enough here, as the query and all filed boxes are
                // finite; those kept apart may not be and need mayTouch.
                if (boxesTouch(box, boxes_[i])) out.push_back(i);
            }
        }
    }
    for (std::int32_t i : apart_)
        if (mayTouchBox(i)) out.push_back(i);
    // Cell order depends on the grid's layout, so sorting is what gives callers the same order as
    // a plain scan by index.
    std::sort(out.begin(), out.end());
}

} // namespace vek
