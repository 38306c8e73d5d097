/*
 * Threads draw indices from one shared counter, so a slow task does not hold up the remaining
 * ones. The call returns once all its threads have been joined.
 */
#include "model/ParallelFor.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace vek {

void parallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& task) {
    // Three tasks with 8 threads use 3 workers; a thread count below 1 counts as 1.
    const std::size_t workers =
        std::min<std::size_t>(count, static_cast<std::size_t>(std::max(threads, 1)));
    if (workers <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
        return;
    }
    std::atomic<std::size_t> nextIndex{0};
    auto work = [&] {
        // The atomic increment gives each index to one worker only.
        for (std::size_t i = nextIndex++; i < count; i = nextIndex++)
            task(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w)
        pool.emplace_back(work);
    work();
    // The threads use local variables by reference, so they must end before this function returns.
    for (std::thread& t : pool)
        t.join();
}

int hardwareThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    // The library returns 0 when the count is unknown.
    return n == 0 ? 1 : static_cast<int>(n);
}

} // namespace vek
