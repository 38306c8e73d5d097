/*
 * Runs indexed work on a pool of threads while the calling thread commits the results in index
 * order. Workers draw indices from a shared counter and wait when they are too far ahead of the
 * last commit; the caller waits for each index in turn, commits it and so makes room for one more.
 * Both sides meet under one mutex, with one condition variable for finished work and one for room.
 * An exception met on the calling thread stops the workers, and they are joined before it leaves.
 */
#include "app/OrderedPipeline.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vek {

namespace {

class Pipeline {
  public:
    Pipeline(std::size_t count, std::size_t window, const std::function<void(std::size_t)>& work)
        : work_(work), count_(count), window_(window), done_(count, false), errors_(count) {}

    // One worker: takes the next index until none is left or the pipeline stops.
    void run() {
        for (std::size_t i = next_++; i < count_ && !stop_; i = next_++) {
            if (!awaitRoom(i)) return;
            std::exception_ptr error;
            try {
                work_(i);
            } catch (...) {
                error = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                // vector<bool> packs neighbouring flags into shared storage, so even writes to
                // different indices need the lock.
                done_[i] = true;
                errors_[i] = error;
            }
            ready_.notify_one();
        }
    }

    // Waits for work(i); rethrows what it threw.
    void await(std::size_t i) {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return done_[i]; });
        if (errors_[i]) std::rethrow_exception(errors_[i]);
    }

    // Every index up to i has been committed: workers may run on to i + window.
    void committed(std::size_t i) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            committed_ = i + 1;
        }
        room_.notify_all();
    }

    void stop() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock although it is atomic: a worker between its test and its wait
            // would otherwise miss the notification and sleep on.
            stop_ = true;
        }
        room_.notify_all();
    }

  private:
    // Waits until work(i) may start; false when the pipeline stopped meanwhile.
    bool awaitRoom(std::size_t i) {
        std::unique_lock<std::mutex> lock(mutex_);
        // With 3 workers the window is 12: indices 0 to 11 may start before any commit, and index
        // 12 once commit(0) has set committed_ to 1.
        room_.wait(lock, [&] { return stop_ || i < committed_ + window_; });
        return !stop_;
    }

    const std::function<void(std::size_t)>& work_;
    const std::size_t count_;
    const std::size_t window_;
    std::size_t committed_ = 0; // guarded by mutex_
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::vector<bool> done_;
    std::vector<std::exception_ptr> errors_;
};

} // namespace

void orderedPipeline(std::size_t count, int threads, const std::function<void(std::size_t)>& work,
                     const std::function<void(std::size_t)>& commit) {
    const std::size_t workers =
        std::min<std::size_t>(count, static_cast<std::size_t>(std::max(threads, 1)));
    if (workers <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            work(i);
            commit(i);
        }
        return;
    }
    Pipeline pipeline(count, PIPELINE_WINDOW_PER_WORKER * workers, work);
    std::vector<std::thread> pool;
    // Done outside the try: if the allocation throws, no thread exists yet that needs joining.
    pool.reserve(workers);
    auto joinAll = [&pool] {
        for (std::thread& t : pool)
            t.join();
    };
    try {
        for (std::size_t w = 0; w < workers; ++w)
            pool.emplace_back([&pipeline] { pipeline.run(); });
        for (std::size_t i = 0; i < count; ++i) {
            pipeline.await(i);
            commit(i);
            pipeline.committed(i);
        }
    } catch (...) {
        pipeline.stop();
        joinAll();
        throw;
    }
    joinAll();
}

} // namespace vek
