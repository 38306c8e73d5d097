#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vek {

// Slots of one size for small records made and freed by the million (the vertices of every
// contour), cut from chunks of CHUNK_BYTES mapped at an address that is a multiple of
// CHUNK_BYTES, so that a slot finds its chunk from its own address.
//
// A thread takes slots from one chunk of its own, in address order: a record made after
// another lies after it, and a ring made vertex by vertex is walked in address order,
// whatever was freed before. Each chunk marks its free slots in a bitmap; any thread frees
// a slot by setting its bit. A thread whose chunk has no free slot left past the point it
// reached takes another: the lowest one held by no thread that has at least an eighth of
// its slots free, else a new one. A wholly free chunk goes back to the system when more
// than SPARE_CHUNKS are wholly free.
class SlotPool {
  public:
    static constexpr std::size_t CHUNK_BYTES = std::size_t{1} << 21;
    static constexpr std::size_t SPARE_CHUNKS = 2;

    // Slots of `slotBytes` bytes (at most 4 096), aligned to 8.
    explicit SlotPool(std::size_t slotBytes);
    // Returns every chunk to the system. Only when no slot is in use any more and no other
    // thread takes slots from this pool.
    ~SlotPool();
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    // A free slot; throws std::bad_alloc when the system gives no chunk.
    void* take();
    // Frees a slot taken from any pool, on any thread.
    static void give(void* slot) noexcept;

    // What the pool holds, for tests: chunks mapped, and the free slots of the chunks no
    // thread holds, as their bitmaps mark them and as their counts say.
    struct Census {
        std::size_t chunks = 0;
        std::size_t markedFree = 0;
        std::size_t countedFree = 0;
    };
    Census census() const;
    // The slots one chunk holds.
    std::size_t slotsPerChunk() const { return slotsPerChunk_; }
    // The chunk this thread takes from gives its unused slots back (as at thread exit).
    void letGo();

    struct Chunk;
    struct ThreadChunk;

  private:
    void acquire(ThreadChunk& t);
    void release(ThreadChunk& t);
    void returnIfFree(Chunk* c);
    void returnIfFree(Chunk* c, const std::lock_guard<std::mutex>& held);
    Chunk* mapChunk();
    void unmapChunk(Chunk* c);

    std::size_t slotBytes_;
    std::size_t slotsPerChunk_;
    std::size_t words_;          // bitmap words per chunk
    std::size_t slotsFrom_;      // offset of the first slot in its chunk
    mutable std::mutex lock_;    // guards chunks_ and every chunk's `held`
    std::vector<Chunk*> chunks_; // by address
};

} // namespace vek
