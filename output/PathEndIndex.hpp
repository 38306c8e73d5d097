#pragma once

#include "base/Path.hpp"
#include "base/Vertex.hpp"
#include "geometry/Primitives.hpp"

#include <cstdint>
#include <vector>

namespace vek {

// A uniform grid over both ends of a list of paths, answering "which path has the nearest
// end" with exactly the distances `distance2D(c, end)` would give, scanned in list order.
//
// Only paths whose two ends fit (finite, |x| and |y| at most LIMIT) can be indexed; then
// every distance between a fitting point and a fitting end is below FAR, and the float
// rounding of a distance is small enough for the ring bounds below to prune soundly.
// A path's ends are read when it is inserted: the chain may change once it is removed.
class PathEndIndex {
  public:
    static constexpr float LIMIT = 1e6f; // mm

    static bool fits(const Vertex& v);
    // Head and tail present and fitting.
    static bool fits(const Path& path);

    // The paths in list order; the grid covers the ends of those that fit. None is
    // inserted yet.
    explicit PathEndIndex(const std::vector<Path*>& paths);

    bool contains(int index) const { return inserted_[static_cast<std::size_t>(index)] != 0; }
    bool empty() const { return live_ == 0; }
    // The path at `index` must fit and not have been inserted before.
    void insert(int index);
    // Removes an inserted path for good.
    void remove(int index);

    struct Nearest {
        int index = -1; // -1 when the index holds nothing
        float distance = FAR;
    };
    // The inserted path with the strictly smallest distance from c to its nearer end, the
    // smallest index among equals. c must fit.
    Nearest nearest(const Vertex& c);

    // The inserted paths, in list order.
    template <typename F> void forEachInserted(F&& f) const {
        for (std::size_t i = 0; i < inserted_.size(); ++i)
            if (inserted_[i] != 0) f(static_cast<int>(i));
    }

  private:
    struct End {
        float x, y;
        int index;
    };

    void setSide(double side, double width, double height);
    std::int64_t column(float x) const;
    std::int64_t row(float y) const;
    std::vector<End>* cell(std::int64_t col, std::int64_t r);
    // Weighs the live ends of one cell, dropping the dead ones.
    void scanCell(std::vector<End>& ends, const Vertex& c, Nearest& best);

    std::vector<Path*> paths_;
    std::vector<std::uint8_t> inserted_; // inserted and not removed, per list index
    int live_ = 0;
    double originX_ = 0, originY_ = 0;
    double cellSide_ = 1;
    double inverseSide_ = 1;
    std::int64_t columns_ = 1, rows_ = 1;
    std::vector<std::vector<End>> cells_; // row-major
};

} // namespace vek
