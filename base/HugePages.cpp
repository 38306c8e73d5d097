#include "base/HugePages.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace vek {

void adviseHugePages(const void* data, std::size_t bytes) {
    if (bytes < HUGE_PAGE_ARRAY_BYTES) return;
    constexpr std::uintptr_t PAGE = std::uintptr_t{1} << 21;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + PAGE - 1) & ~(PAGE - 1);
    const std::uintptr_t last = (begin + bytes) & ~(PAGE - 1);
    if (last <= first) return;
    // Failure leaves the pages as they are, which is all the hint asks for.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace vek
