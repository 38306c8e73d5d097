#include "base/SlotPool.hpp"
#include "base/Vertex.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace vek {
namespace {

std::uintptr_t addressOf(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

void giveAll(std::vector<void*>& slots) {
    for (void* s : slots)
        SlotPool::give(s);
    slots.clear();
}

// Slots freed anywhere in a chunk are taken again lowest address first, not last freed
// first: a ring made after a job was freed must lie in address order again.
TEST(SlotPool, HandsOutSlotsInAddressOrderAfterFreesInAnyOrder) {
    SlotPool pool(48);
    std::vector<void*> slots;
    for (int i = 0; i < 1000; ++i)
        slots.push_back(pool.take());
    for (std::size_t i = 1; i < slots.size(); ++i)
        ASSERT_EQ(addressOf(slots[i]), addressOf(slots[i - 1]) + 48) << i;
    EXPECT_EQ(addressOf(slots[0]) % 8, 0u);

    // Free every third slot from the last one back, then let the chunk go and come back.
    std::vector<void*> freed;
    for (std::size_t i = slots.size(); i-- > 0;) {
        if (i % 3 != 0) continue;
        freed.push_back(slots[i]);
        SlotPool::give(slots[i]);
        slots[i] = nullptr;
    }
    pool.letGo();
    std::sort(freed.begin(), freed.end(),
              [](void* a, void* b) { return addressOf(a) < addressOf(b); });
    for (void* expected : freed) {
        void* s = pool.take();
        ASSERT_EQ(s, expected);
        slots.push_back(s);
    }
    slots.erase(std::remove(slots.begin(), slots.end(), nullptr), slots.end());
    giveAll(slots);
    pool.letGo();
    const SlotPool::Census census = pool.census();
    EXPECT_EQ(census.chunks, 1u);
    EXPECT_EQ(census.markedFree, pool.slotsPerChunk());
    EXPECT_EQ(census.countedFree, pool.slotsPerChunk());
}

// Wholly free chunks beyond the spares go back to the system; the others are reused.
TEST(SlotPool, ReturnsWhollyFreeChunksBeyondTheSpares) {
    SlotPool pool(40);
    std::vector<void*> slots;
    const std::size_t fiveChunks = 5 * pool.slotsPerChunk();
    for (std::size_t i = 0; i < fiveChunks; ++i)
        slots.push_back(pool.take());
    EXPECT_EQ(pool.census().chunks, 5u);
    // Some slots stay in use in the first chunk taken.
    std::vector<void*> kept(slots.begin(), slots.begin() + 10);
    slots.erase(slots.begin(), slots.begin() + 10);
    giveAll(slots);
    pool.letGo();
    SlotPool::Census census = pool.census();
    EXPECT_EQ(census.chunks, 1u + SlotPool::SPARE_CHUNKS);
    EXPECT_EQ(census.markedFree, census.countedFree);
    EXPECT_EQ(census.markedFree, census.chunks * pool.slotsPerChunk() - kept.size());

    giveAll(kept);
    pool.letGo();
    census = pool.census();
    EXPECT_EQ(census.chunks, SlotPool::SPARE_CHUNKS);
    EXPECT_EQ(census.markedFree, census.chunks * pool.slotsPerChunk());
}

// Threads take slots, fill them, and hand half of them to other threads to free, while
// taking more; threads end without letting go. No slot is handed out twice while in use,
// and the bitmaps and counts agree at the end.
TEST(SlotPool, SlotsTakenAndFreedOnManyThreadsStayDistinctAndCounted) {
    SlotPool pool(24);
    constexpr int THREADS = 4;
    constexpr int ROUNDS = 40;
    constexpr int PER_ROUND = 3000;
    std::mutex handLock;
    std::vector<void*> handed; // slots any thread may free
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            std::vector<void*> mine;
            for (int r = 0; r < ROUNDS; ++r) {
                for (int i = 0; i < PER_ROUND; ++i) {
                    auto* s = static_cast<std::uint64_t*>(pool.take());
                    s[0] = static_cast<std::uint64_t>(t);
                    s[1] = addressOf(s);
                    s[2] = ~addressOf(s);
                    mine.push_back(s);
                }
                std::vector<void*> toFree;
                {
                    const std::lock_guard<std::mutex> guard(handLock);
                    for (std::size_t i = 0; i < mine.size(); i += 2)
                        handed.push_back(mine[i]);
                    toFree.swap(handed);
                }
                std::vector<void*> rest;
                for (std::size_t i = 1; i < mine.size(); i += 2)
                    rest.push_back(mine[i]);
                mine.swap(rest);
                for (void* p : toFree) {
                    const auto* s = static_cast<const std::uint64_t*>(p);
                    ASSERT_EQ(s[1], addressOf(p));
                    ASSERT_EQ(s[2], ~addressOf(p));
                    SlotPool::give(p);
                }
                if (r % 2 == 1) {
                    for (void* p : mine) {
                        const auto* s = static_cast<const std::uint64_t*>(p);
                        ASSERT_EQ(s[0], static_cast<std::uint64_t>(t));
                        ASSERT_EQ(s[1], addressOf(p));
                    }
                    giveAll(mine);
                }
            }
            giveAll(mine);
        });
    }
    for (std::thread& th : threads)
        th.join();
    giveAll(handed);
    const SlotPool::Census census = pool.census();
    EXPECT_EQ(census.markedFree, census.countedFree);
    EXPECT_EQ(census.markedFree, census.chunks * pool.slotsPerChunk());
    EXPECT_LE(census.chunks, SlotPool::SPARE_CHUNKS);
}

// Vertex records are made and freed through `new` and `delete` on any thread.
TEST(SlotPool, VertexRecordsLiveAcrossThreads) {
    std::vector<Vertex*> made;
    std::thread maker([&] {
        for (int i = 0; i < 5000; ++i)
            made.push_back(new Vertex(float(i), float(-i), 1));
    });
    maker.join();
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(made[i]->x, float(i));
        ASSERT_EQ(made[i]->y, float(-i));
        ASSERT_EQ(made[i]->next, nullptr);
        delete made[i];
    }
}

} // namespace
} // namespace vek
