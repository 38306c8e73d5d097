#include "base/VertexPool.hpp"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace vek::vertex_pool {

#if defined(__SANITIZE_ADDRESS__)

void* allocate() {
    return ::operator new(SLOT_SIZE);
}

void release(void* slot) noexcept {
    ::operator delete(slot);
}

#else

namespace {

struct FreeSlot {
    FreeSlot* next;
};

// Slots a thread takes from or gives back to the shared list at a time.
constexpr std::size_t BATCH = 1024;
// Bytes of memory asked of the heap at a time.
constexpr std::size_t CHUNK_BYTES = std::size_t{1} << 20;
constexpr std::size_t SLOTS_PER_CHUNK = CHUNK_BYTES / SLOT_SIZE;

// A list of free slots and its length.
struct SlotList {
    FreeSlot* head = nullptr;
    std::size_t count = 0;

    void push(void* p) {
        auto* s = static_cast<FreeSlot*>(p);
        s->next = head;
        head = s;
        ++count;
    }
    void* pop() {
        FreeSlot* s = head;
        head = s->next;
        --count;
        return s;
    }
    // Moves up to n slots from the front of this list to the front of `to`.
    void moveTo(SlotList& to, std::size_t n) {
        for (; n > 0 && head != nullptr; --n)
            to.push(pop());
    }
};

// The slots no thread holds, and the chunks they were cut from. Never destroyed: records may
// be freed by destructors that run after every static object is gone.
struct Shared {
    std::mutex lock;
    SlotList free;
};

Shared& shared() {
    static Shared* s = new Shared;
    return *s;
}

// The slots this thread holds. Plain data, valid as long as the thread: records can be freed
// on it even after its objects with destructors are gone.
thread_local SlotList localFree;
thread_local bool localGone = false;

// Gives the thread's slots back to the shared list when the thread ends; from then on its
// records go straight to the shared list.
struct LocalReturn {
    ~LocalReturn() {
        Shared& s = shared();
        const std::lock_guard<std::mutex> guard(s.lock);
        localFree.moveTo(s.free, localFree.count);
        localGone = true;
    }
};
thread_local LocalReturn localReturn;

// Cuts a new chunk into slots on `list`; only a chunk held is cut, so a failed allocation
// changes nothing.
void addChunk(SlotList& list) {
    auto* chunk = static_cast<unsigned char*>(::operator new(CHUNK_BYTES));
    for (std::size_t k = SLOTS_PER_CHUNK; k > 0; --k)
        list.push(chunk + (k - 1) * SLOT_SIZE);
}

void refill() {
    (void)&localReturn; // made on the thread's first record, so that it runs at the thread's end
    Shared& s = shared();
    {
        const std::lock_guard<std::mutex> guard(s.lock);
        s.free.moveTo(localFree, BATCH);
    }
    if (localFree.count == 0) addChunk(localFree);
}

void* allocateShared() {
    Shared& s = shared();
    const std::lock_guard<std::mutex> guard(s.lock);
    if (s.free.count == 0) addChunk(s.free);
    return s.free.pop();
}

} // namespace

void* allocate() {
    if (localGone) return allocateShared();
    if (localFree.head == nullptr) refill();
    return localFree.pop();
}

void release(void* slot) noexcept {
    if (slot == nullptr) return;
    if (localGone) {
        Shared& s = shared();
        const std::lock_guard<std::mutex> guard(s.lock);
        s.free.push(slot);
        return;
    }
    (void)&localReturn; // a thread that only frees records hands them on at its end too
    localFree.push(slot);
    if (localFree.count < 2 * BATCH) return;
    Shared& s = shared();
    const std::lock_guard<std::mutex> guard(s.lock);
    localFree.moveTo(s.free, BATCH);
}

#endif

} // namespace vek::vertex_pool
