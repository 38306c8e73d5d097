#include "geometry/ScanLines.hpp"

#include <algorithm>
#include <cmath>

namespace vek {

double ScanLines::plannedCount(float first, float last, float step) {
    return std::fabs(double(last) - double(first)) / std::fabs(double(step)) + 1.0;
}

ScanLines::ScanLines(float slope, float first, float last, float step)
    : slope_(slope), first_(first), last_(last), step_(step) {
    const double planned = plannedCount(first, last, step);
    if (!(planned <= MAX_SCAN_LINES + 1)) return;
    // Rounding can keep an intercept on the range a little past the planned count; the
    // margin bounds the search, and with it the run, even when huge intercepts make
    // several lines share one value.
    const int limit = static_cast<int>(planned * (1 + 1e-6)) + 64;
    int lo = 0, hi = limit; // inRange holds below lo, fails from hi on
    if (!inRange(0)) return;
    lo = 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (inRange(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    count_ = lo;
}

float ScanLines::intercept(int number) const {
    return first_ + static_cast<float>(number - 1) * step_;
}

bool ScanLines::inRange(int index) const {
    const float h = first_ + static_cast<float>(index) * step_;
    return std::min(first_, last_) <= h && h <= std::max(first_, last_);
}

void ScanLines::strictlyBetween(float a, float b, const FillForms* forms,
                                std::vector<int>& out) const {
    if (forms != nullptr) {
        forms->linesBetween(*this, a, b, out);
        return;
    }
    out.clear();
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    const auto met = [&](int number) {
        const float h = intercept(number);
        return lo < h && h < hi;
    };
    if (!(lo < hi)) return;
    // Intercepts rise with the number when step > 0 and fall when step < 0.
    const bool rising = step_ > 0;
    const auto below = [&](int number) { // true for the numbers before the run
        const float h = intercept(number);
        return rising ? !(h > lo) : !(h < hi);
    };
    const auto beforeEnd = [&](int number) { // true up to the end of the run
        const float h = intercept(number);
        return rising ? h < hi : h > lo;
    };
    int first = 1, last = count_ + 1;
    while (first < last) {
        const int mid = first + (last - first) / 2;
        if (below(mid))
            first = mid + 1;
        else
            last = mid;
    }
    int end = first;
    last = count_ + 1;
    while (end < last) {
        const int mid = end + (last - end) / 2;
        if (beforeEnd(mid))
            end = mid + 1;
        else
            last = mid;
    }
    for (int k = first; k < end; ++k)
        if (met(k)) out.push_back(k);
}

void CrossingTable::add(int line, Vertex* crossing) {
    arrivals_.push_back({line, crossing});
}

void CrossingTable::finish() {
    if (forms_ != nullptr) {
        forms_->orderCrossings(arrivals_);
    } else {
        // Stable: equal x keep their order of arrival, as one-by-one insertion leaves them.
        std::stable_sort(arrivals_.begin(), arrivals_.end(),
                         [](const CrossingArrival& a, const CrossingArrival& b) {
                             if (a.line != b.line) return a.line < b.line;
                             return a.crossing->x > b.crossing->x;
                         });
    }
    for (const CrossingArrival& a : arrivals_) {
        if (lines_.empty() || lines_.back() != a.line) {
            lines_.push_back(a.line);
            starts_.push_back(sorted_.size());
        }
        sorted_.push_back(a.crossing);
    }
    arrivals_.clear();
    arrivals_.shrink_to_fit();
    starts_.push_back(sorted_.size());
}

std::span<Vertex* const> CrossingTable::of(int line) const {
    const auto it = std::lower_bound(lines_.begin(), lines_.end(), line);
    if (it == lines_.end() || *it != line) return {};
    const std::size_t k = static_cast<std::size_t>(it - lines_.begin());
    return {sorted_.data() + starts_[k], starts_[k + 1] - starts_[k]};
}

} // namespace vek
