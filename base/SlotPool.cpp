#include "base/SlotPool.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <new>

namespace vek {

// The head of a chunk, at its first byte; the free-slot bitmap follows at BITS_FROM.
struct SlotPool::Chunk {
    SlotPool* pool;
    // Set bits of the bitmap while no thread holds the chunk; while one does, minus the
    // slots it has handed out, which it subtracts when it lets go.
    std::atomic<std::uint32_t> freeSlots;
    bool held = false; // guarded by the pool's lock

    Chunk(SlotPool* p, std::uint32_t slots) : pool(p), freeSlots(slots) {}
};

// The chunk a thread takes slots from: the bitmap word it reached, the free bits it has
// claimed from that word and not handed out yet, and how many slots it handed out.
struct SlotPool::ThreadChunk {
    SlotPool* pool = nullptr;
    Chunk* chunk = nullptr;
    std::size_t word = 0;
    std::uint64_t bits = 0;
    std::uint32_t taken = 0;

    ThreadChunk() = default;
    ThreadChunk(const ThreadChunk&) = delete;
    ThreadChunk& operator=(const ThreadChunk&) = delete;
    ~ThreadChunk() {
        if (chunk != nullptr) pool->release(*this);
    }
};

namespace {

using Word = std::atomic<std::uint64_t>;
constexpr std::size_t LINE = 64;
constexpr std::size_t BITS_FROM = (sizeof(SlotPool::Chunk) + LINE - 1) / LINE * LINE;
// Chunks mapped with pages of the usual size before huge pages are asked for.
constexpr std::size_t SMALL_JOB_CHUNKS = 8;
constexpr std::size_t NO_WORD = std::numeric_limits<std::size_t>::max();

thread_local SlotPool::ThreadChunk threadChunk;

std::byte* bytesOf(SlotPool::Chunk* c) {
    return reinterpret_cast<std::byte*>(c);
}

Word* bitsOf(SlotPool::Chunk* c) {
    return reinterpret_cast<Word*>(bytesOf(c) + BITS_FROM);
}

} // namespace

SlotPool::SlotPool(std::size_t slotBytes)
    : slotBytes_((std::max<std::size_t>(slotBytes, 8) + 7) / 8 * 8) {
    const std::size_t most = (CHUNK_BYTES - BITS_FROM) / slotBytes_;
    words_ = (most + 63) / 64;
    slotsFrom_ = (BITS_FROM + words_ * sizeof(Word) + LINE - 1) / LINE * LINE;
    slotsPerChunk_ = (CHUNK_BYTES - slotsFrom_) / slotBytes_;
}

SlotPool::~SlotPool() {
    for (Chunk* c : chunks_)
        unmapChunk(c);
    if (threadChunk.pool == this) {
        threadChunk.chunk = nullptr;
        threadChunk.pool = nullptr;
    }
}

void* SlotPool::take() {
    ThreadChunk& t = threadChunk;
    if (t.pool != this) {
        if (t.chunk != nullptr) t.pool->release(t);
        t.pool = this;
    }
    for (;;) {
        if (t.bits != 0) {
            const auto b = static_cast<std::size_t>(std::countr_zero(t.bits));
            t.bits &= t.bits - 1;
            ++t.taken;
            return bytesOf(t.chunk) + slotsFrom_ + (t.word * 64 + b) * slotBytes_;
        }
        if (t.chunk != nullptr) {
            // Claims the next word with a free slot: one atomic step for up to 64 slots.
            Word* bits = bitsOf(t.chunk);
            while (++t.word < words_) {
                if (bits[t.word].load(std::memory_order_relaxed) == 0) continue;
                t.bits = bits[t.word].exchange(0, std::memory_order_acquire);
                if (t.bits != 0) break;
            }
            if (t.bits != 0) continue;
            release(t);
        }
        acquire(t);
    }
}

void SlotPool::give(void* slot) noexcept {
    const auto at = reinterpret_cast<std::uintptr_t>(slot);
    auto* c = reinterpret_cast<Chunk*>(at & ~(CHUNK_BYTES - 1));
    // The chunk stays mapped while this slot is in use, up to the count below.
    SlotPool* pool = c->pool;
    const std::size_t k =
        (at - reinterpret_cast<std::uintptr_t>(c) - pool->slotsFrom_) / pool->slotBytes_;
    bitsOf(c)[k / 64].fetch_or(std::uint64_t{1} << (k % 64), std::memory_order_release);
    if (c->freeSlots.fetch_add(1, std::memory_order_acq_rel) + 1 == pool->slotsPerChunk_)
        pool->returnIfFree(c);
}

void SlotPool::acquire(ThreadChunk& t) {
    const std::lock_guard<std::mutex> guard(lock_);
    const auto enough = static_cast<std::uint32_t>(std::max<std::size_t>(slotsPerChunk_ / 8, 1));
    Chunk* pick = nullptr;
    for (Chunk* c : chunks_) {
        if (!c->held && c->freeSlots.load(std::memory_order_relaxed) >= enough) {
            pick = c;
            break;
        }
    }
    if (pick == nullptr) pick = mapChunk();
    pick->held = true;
    t.chunk = pick;
    t.word = NO_WORD;
    t.bits = 0;
    t.taken = 0;
}

void SlotPool::release(ThreadChunk& t) {
    Chunk* c = t.chunk;
    if (t.bits != 0) bitsOf(c)[t.word].fetch_or(t.bits, std::memory_order_release);
    c->freeSlots.fetch_sub(t.taken, std::memory_order_acq_rel);
    t.chunk = nullptr;
    t.bits = 0;
    t.taken = 0;
    const std::lock_guard<std::mutex> guard(lock_);
    c->held = false;
    returnIfFree(c, guard);
}

void SlotPool::returnIfFree(Chunk* c) {
    const std::lock_guard<std::mutex> guard(lock_);
    returnIfFree(c, guard);
}

void SlotPool::returnIfFree(Chunk* c, const std::lock_guard<std::mutex>&) {
    // Another thread may have returned the chunk since its last slot was freed.
    const auto at = std::lower_bound(chunks_.begin(), chunks_.end(), c, std::less<>());
    if (at == chunks_.end() || *at != c) return;
    const auto whollyFree = [&](const Chunk* k) {
        return !k->held && k->freeSlots.load(std::memory_order_relaxed) == slotsPerChunk_;
    };
    if (!whollyFree(c)) return;
    if (static_cast<std::size_t>(std::count_if(chunks_.begin(), chunks_.end(), whollyFree)) <=
        SPARE_CHUNKS)
        return;
    chunks_.erase(at);
    unmapChunk(c);
}

SlotPool::Chunk* SlotPool::mapChunk() {
    chunks_.reserve(chunks_.size() + 1);
    // Twice the size, so that an aligned chunk lies within; the rest is unmapped at once.
    void* raw =
        mmap(nullptr, 2 * CHUNK_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + CHUNK_BYTES - 1) & ~(CHUNK_BYTES - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t end = start + 2 * CHUNK_BYTES;
    if (end > aligned + CHUNK_BYTES)
        munmap(reinterpret_cast<void*>(aligned + CHUNK_BYTES), end - aligned - CHUNK_BYTES);
    void* at = reinterpret_cast<void*>(aligned);
    // Huge pages spare most page faults of a large job, but a small one would hold a whole
    // 2 MB page for the few slots it takes in each chunk.
    if (chunks_.size() >= SMALL_JOB_CHUNKS) madvise(at, CHUNK_BYTES, MADV_HUGEPAGE);
    auto* c = new (at) Chunk(this, static_cast<std::uint32_t>(slotsPerChunk_));
    Word* bits = bitsOf(c);
    for (std::size_t w = 0; w < words_; ++w) {
        const std::size_t from = w * 64;
        const std::size_t n =
            std::min<std::size_t>(64, slotsPerChunk_ - std::min(from, slotsPerChunk_));
        new (&bits[w]) Word(n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1);
    }
    chunks_.insert(std::lower_bound(chunks_.begin(), chunks_.end(), c, std::less<>()), c);
    return c;
}

void SlotPool::unmapChunk(Chunk* c) {
    munmap(c, CHUNK_BYTES);
}

void SlotPool::letGo() {
    if (threadChunk.pool == this && threadChunk.chunk != nullptr) release(threadChunk);
}

SlotPool::Census SlotPool::census() const {
    const std::lock_guard<std::mutex> guard(lock_);
    Census n;
    n.chunks = chunks_.size();
    for (Chunk* c : chunks_) {
        if (c->held) continue;
        n.countedFree += c->freeSlots.load(std::memory_order_relaxed);
        Word* bits = bitsOf(c);
        for (std::size_t w = 0; w < words_; ++w)
            n.markedFree +=
                static_cast<std::size_t>(std::popcount(bits[w].load(std::memory_order_relaxed)));
    }
    return n;
}

} // namespace vek
