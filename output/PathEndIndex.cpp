#include "output/PathEndIndex.hpp"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// Ends per cell on average when the ends spread over the whole box.
constexpr double ENDS_PER_CELL = 2.0;
constexpr double SMALLEST_SIDE = 1e-3; // mm
constexpr double MAX_CELLS_PER_END = 16.0;

} // namespace

bool PathEndIndex::fits(const Vertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= LIMIT &&
           std::fabs(v.y) <= LIMIT;
}

bool PathEndIndex::fits(const Path& path) {
    return path.head != nullptr && path.tail != nullptr && fits(*path.head) && fits(*path.tail);
}

PathEndIndex::PathEndIndex(const std::vector<Path*>& paths)
    : paths_(paths), inserted_(paths.size(), 0) {
    std::vector<std::pair<float, float>> ends;
    for (const Path* p : paths_)
        if (fits(*p))
            for (const Vertex* v : {p->head, p->tail})
                ends.emplace_back(v->x, v->y);
    if (ends.empty()) {
        cells_.resize(1);
        return;
    }
    double minX = ends[0].first, maxX = minX, minY = ends[0].second, maxY = minY;
    for (const auto& [x, y] : ends) {
        minX = std::min<double>(minX, x);
        maxX = std::max<double>(maxX, x);
        minY = std::min<double>(minY, y);
        maxY = std::max<double>(maxY, y);
    }
    originX_ = minX;
    originY_ = minY;
    const double width = maxX - minX, height = maxY - minY;
    const double count = static_cast<double>(ends.size());
    const double n = count / ENDS_PER_CELL;
    // Square cells of about ENDS_PER_CELL ends each were the ends spread over the box; a
    // long thin box gets no more columns (or rows) than that, so the count stays linear.
    setSide(std::max({std::sqrt(width * height / n), std::max(width, height) / n}), width, height);
    // Ends mostly lie along lines (the outlines the roads stop at), where such a cell holds
    // many of them: shrink it as for ends on lines, to about ENDS_PER_CELL ends per cell
    // that holds any, while the cells stay within MAX_CELLS_PER_END per end.
    std::vector<std::int64_t> keys;
    keys.reserve(ends.size());
    for (const auto& [x, y] : ends)
        keys.push_back(row(y) * columns_ + column(x));
    std::sort(keys.begin(), keys.end());
    const double occupied =
        static_cast<double>(std::unique(keys.begin(), keys.end()) - keys.begin());
    const double perCell = count / occupied;
    if (perCell > ENDS_PER_CELL) {
        double side = cellSide_ * ENDS_PER_CELL / perCell;
        const double cap = MAX_CELLS_PER_END * count;
        while ((width / side + 1) * (height / side + 1) > cap)
            side *= 1.25;
        if (side < cellSide_) setSide(side, width, height);
    }
    cells_.resize(static_cast<std::size_t>(columns_ * rows_));
}

void PathEndIndex::setSide(double side, double width, double height) {
    cellSide_ = std::max(side, SMALLEST_SIDE);
    inverseSide_ = 1.0 / cellSide_;
    columns_ = static_cast<std::int64_t>(std::floor(width * inverseSide_)) + 1;
    rows_ = static_cast<std::int64_t>(std::floor(height * inverseSide_)) + 1;
}

std::int64_t PathEndIndex::column(float x) const {
    return static_cast<std::int64_t>(std::floor((x - originX_) * inverseSide_));
}

std::int64_t PathEndIndex::row(float y) const {
    return static_cast<std::int64_t>(std::floor((y - originY_) * inverseSide_));
}

std::vector<PathEndIndex::End>* PathEndIndex::cell(std::int64_t col, std::int64_t r) {
    col = std::clamp<std::int64_t>(col, 0, columns_ - 1);
    r = std::clamp<std::int64_t>(r, 0, rows_ - 1);
    return &cells_[static_cast<std::size_t>(r * columns_ + col)];
}

void PathEndIndex::insert(int index) {
    const Path& p = *paths_[static_cast<std::size_t>(index)];
    inserted_[static_cast<std::size_t>(index)] = 1;
    ++live_;
    for (const Vertex* v : {p.head, p.tail})
        cell(column(v->x), row(v->y))->push_back(End{v->x, v->y, index});
}

void PathEndIndex::remove(int index) {
    if (!contains(index)) return;
    inserted_[static_cast<std::size_t>(index)] = 0;
    --live_;
}

void PathEndIndex::scanCell(std::vector<End>& ends, const Vertex& c, Nearest& best) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const End e = ends[i];
        if (inserted_[static_cast<std::size_t>(e.index)] == 0) continue;
        ends[kept++] = e;
        const float d = distance2D(c, Vertex(e.x, e.y, 0));
        if (d < best.distance || (d == best.distance && e.index < best.index)) {
            best.distance = d;
            best.index = e.index;
        }
    }
    ends.resize(kept);
}

PathEndIndex::Nearest PathEndIndex::nearest(const Vertex& c) {
    Nearest best;
    if (live_ == 0) return best;
    const std::int64_t cx = column(c.x), cy = row(c.y);
    // Rings of cells around c's cell; before c's cell reaches the grid they are empty, and
    // the last one that meets the grid holds its farthest corner.
    const std::int64_t first =
        std::max<std::int64_t>({0, -cx, cx - (columns_ - 1), -cy, cy - (rows_ - 1)});
    const std::int64_t last = std::max<std::int64_t>({cx, columns_ - 1 - cx, cy, rows_ - 1 - cy});
    for (std::int64_t r = first; r <= last; ++r) {
        // An end in ring r lies at least r − 1 whole cells from c, less a hair for the
        // rounding of the cell of c and of the end; the float distance is at most a few
        // units in the last place short of the exact one. Equal distances must still be
        // seen, for the index decides between them.
        if (best.index >= 0 &&
            (static_cast<double>(r) - 1.01) * cellSide_ * (1.0 - 1e-5) > best.distance)
            break;
        const std::int64_t y0 = std::max<std::int64_t>(cy - r, 0);
        const std::int64_t y1 = std::min<std::int64_t>(cy + r, rows_ - 1);
        const std::int64_t x0 = std::max<std::int64_t>(cx - r, 0);
        const std::int64_t x1 = std::min<std::int64_t>(cx + r, columns_ - 1);
        for (std::int64_t y = y0; y <= y1; ++y) {
            if (y == cy - r || y == cy + r) {
                for (std::int64_t x = x0; x <= x1; ++x)
                    scanCell(cells_[static_cast<std::size_t>(y * columns_ + x)], c, best);
                continue;
            }
            if (cx - r >= 0 && cx - r < columns_)
                scanCell(cells_[static_cast<std::size_t>(y * columns_ + cx - r)], c, best);
            if (r > 0 && cx + r >= 0 && cx + r < columns_)
                scanCell(cells_[static_cast<std::size_t>(y * columns_ + cx + r)], c, best);
        }
    }
    return best;
}

} // namespace vek
