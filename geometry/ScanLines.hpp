#pragma once

#include "base/Vertex.hpp"
#include "geometry/FillForms.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace vek {

// Most scan lines one raster run may have; a finer spacing is refused before any line is
// made.
inline constexpr double MAX_SCAN_LINES = 1e7;

// The scan lines of one raster run, numbered 1, 2, …: line k has the intercept
// first + (k − 1)·step (single precision), for every k whose intercept still lies between
// first and last, both included. The intercepts are monotone in k, so the lines met by an
// edge form one run of numbers. Lines are not stored; a run of ten million costs nothing.
class ScanLines {
  public:
    // step carries the sign of last − first. Valid only when count() ≤ MAX_SCAN_LINES + 1
    // was checked through plannedCount.
    ScanLines(float slope, float first, float last, float step);

    // Lines the run would make, estimated in double precision before any is made; infinite
    // or NaN when the intercepts or the step are not finite.
    static double plannedCount(float first, float last, float step);

    float slope() const { return slope_; }
    int count() const { return count_; }
    float intercept(int number) const;
    // Numbers (ascending) of the lines whose intercept lies strictly between a and b. A line
    // through a vertex is met by neither of its edges.
    // With `forms`, their plain test of every line runs instead of the binary search.
    void strictlyBetween(float a, float b, const FillForms* forms, std::vector<int>& out) const;

  private:
    bool inRange(int index) const;

    float slope_, first_, last_, step_;
    int count_ = 0;
};

// A crossing of scan line `line` with the region boundary, as the trace finds it.
struct CrossingArrival {
    int line;
    Vertex* crossing;
};

// The crossings of every line with the region boundary, each line's list in descending x,
// equal x in the order of arrival (as if each crossing were inserted before the first one
// of smaller x): sorted once, or put in order by the plain form of `forms` when given.
class CrossingTable {
  public:
    explicit CrossingTable(const FillForms* forms = nullptr) : forms_(forms) {}
    void add(int line, Vertex* crossing);
    // Call once, after the last add.
    void finish();
    // The crossings of a line after finish; empty for a line without any.
    std::span<Vertex* const> of(int line) const;
    // The numbers of the lines that have crossings, ascending, after finish.
    const std::vector<int>& linesWithCrossings() const { return lines_; }

  private:
    const FillForms* forms_;
    std::vector<CrossingArrival> arrivals_; // until finish
    // After finish: the lines that have crossings (ascending), where each one's crossings
    // start in `sorted_`, and the crossings line after line.
    std::vector<int> lines_;
    std::vector<std::size_t> starts_;
    std::vector<Vertex*> sorted_;
};

} // namespace vek
