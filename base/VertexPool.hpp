#pragma once

#include <cstddef>

namespace vek {

// Storage for vertex records. A sliced part keeps tens of millions of them, each made and
// freed on its own: from a pool they cost neither the heap's per-record header nor its
// locking and growth, and a thread takes and returns them in batches.
//
// Slots freed are kept for the next records (by any thread); the pool's memory is never
// handed back to the system. Builds with AddressSanitizer take every record from the heap,
// so that its checks still see each one.
namespace vertex_pool {

// Bytes of a slot: a record must fit.
inline constexpr std::size_t SLOT_SIZE = 48;

// A slot of SLOT_SIZE bytes, aligned for a record; throws std::bad_alloc when none can be
// had.
void* allocate();
// Gives back a slot from allocate (null is ignored).
void release(void* slot) noexcept;

} // namespace vertex_pool

} // namespace vek
