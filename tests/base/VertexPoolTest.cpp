#include "base/Vertex.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace vek {
namespace {

// Records stamped with their number: a slot handed out twice, or written after it was freed,
// shows as a record whose stamp changed.
std::vector<Vertex*> makeStamped(int first, int count) {
    std::vector<Vertex*> v;
    for (int i = first; i < first + count; ++i) {
        auto* r = new Vertex(static_cast<float>(i), static_cast<float>(-i), 1.0f);
        r->tag = i;
        v.push_back(r);
    }
    return v;
}

void expectStamped(const std::vector<Vertex*>& records) {
    for (const Vertex* r : records) {
        ASSERT_EQ(static_cast<float>(r->tag), r->x);
        ASSERT_EQ(static_cast<float>(-r->tag), r->y);
    }
}

// Records made on worker threads and freed on another thread (as the slicer's and fill's
// records are freed by the process that outlives the workers) come back as fresh records,
// none handed out twice while alive, whatever thread asks.
TEST(VertexPool, RecordsMadeAndFreedOnDifferentThreadsAreNeverHandedOutTwice) {
    constexpr int THREADS = 3;
    constexpr int PER_THREAD = 20000; // more than a batch and less than a chunk, on purpose
    std::vector<std::vector<Vertex*>> made(THREADS);
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> workers;
        for (int t = 0; t < THREADS; ++t)
            workers.emplace_back([&made, t, round] {
                made[t] = makeStamped((round * THREADS + t) * PER_THREAD, PER_THREAD);
            });
        for (std::thread& w : workers)
            w.join();
        std::set<const Vertex*> distinct;
        for (const auto& list : made) {
            expectStamped(list);
            distinct.insert(list.begin(), list.end());
        }
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(THREADS * PER_THREAD));
        // Half freed here, half by a thread that makes nothing and then ends.
        std::vector<Vertex*> later;
        for (auto& list : made) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i % 2 == 0)
                    delete list[i];
                else
                    later.push_back(list[i]);
            }
            list.clear();
        }
        std::thread freer([&later] {
            for (Vertex* r : later)
                delete r;
        });
        freer.join();
    }
}

// Records owned by smart pointers go through the pool too, and start cleared like any other.
TEST(VertexPool, RecordsOwnedBySmartPointersStartCleared) {
    auto owned = std::make_unique<Vertex>(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(owned->next, nullptr);
    EXPECT_EQ(owned->link, nullptr);
    EXPECT_EQ(owned->tag, 0);
    EXPECT_EQ(owned->marks[3], 0);
    EXPECT_EQ(owned->markB, 0);
}

} // namespace
} // namespace vek
