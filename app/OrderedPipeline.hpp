#pragma once

#include <cstddef>
#include <functional>

namespace vek {

// Workers start work(i) only once commit(i − PIPELINE_WINDOW_PER_WORKER × workers) has run:
// what a work makes waits for its commit, and a commit may let go of it, so the work in
// flight stays bounded however far the workers could run ahead.
inline constexpr std::size_t PIPELINE_WINDOW_PER_WORKER = 4;

// Runs work(i) for every i in [0, count) on up to `threads` worker threads, and commit(i) on
// the calling thread in rising order of i, each as soon as work(i) is done and every commit
// before it has run. work(i) must touch only what belongs to its own index; whatever has
// to follow the order of the indices (a position carried from one to the next, messages,
// progress) belongs in commit. With one thread every work(i) runs right before its
// commit(i) on the calling thread. An exception from work(i) is thrown again from the
// commit point of i, after the workers have stopped.
void orderedPipeline(std::size_t count, int threads, const std::function<void(std::size_t)>& work,
                     const std::function<void(std::size_t)>& commit);

} // namespace vek
