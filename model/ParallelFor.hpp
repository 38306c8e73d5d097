#pragma once

#include <cstddef>
#include <functional>

namespace vek {

// Runs task(i) once for every i in [0, count), spread over up to `threads` threads (the
// caller's included). Tasks are handed out in rising order; each task must touch only
// what belongs to its own index, so the result never depends on the thread count.
void parallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& task);

// The machine's core count, at least 1.
int hardwareThreads();

} // namespace vek
