#pragma once

#include <cstddef>
#include <vector>

namespace vek {

// Arrays from this size on are worth huge pages: one page fault per 2 MB instead of 512.
// Only the whole huge pages within an array are asked for, so none grows past its end.
inline constexpr std::size_t HUGE_PAGE_ARRAY_BYTES = std::size_t{2} << 20;

// Asks the system to back the whole 2 MB pages within [data, data + bytes) by huge pages
// when they are first touched; does nothing below HUGE_PAGE_ARRAY_BYTES. A hint only: the
// memory stays what it was, and a system without huge pages ignores it.
void adviseHugePages(const void* data, std::size_t bytes);

// Reserves room for n elements in v, which holds none, asking for huge pages before any of
// them is touched.
template <typename T> void reserveInHugePages(std::vector<T>& v, std::size_t n) {
    if (n <= v.capacity()) return;
    v.reserve(n);
    adviseHugePages(v.data(), v.capacity() * sizeof(T));
}

// A vector of n copies of value, in huge pages when it is large enough.
template <typename T> std::vector<T> vectorInHugePages(std::size_t n, const T& value = T()) {
    std::vector<T> v;
    reserveInHugePages(v, n);
    v.resize(n, value);
    return v;
}

} // namespace vek
