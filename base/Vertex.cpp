#include "base/Vertex.hpp"

#include "base/Rounding.hpp"
#include "base/SlotPool.hpp"

#include <cmath>

namespace vek {

static_assert(sizeof(Vertex) == 32, "a vertex record keeps to its 32 bytes");

// Under the address sanitizer records come from the heap, where it sees every use after a
// free and every leak.
#if defined(__SANITIZE_ADDRESS__)
void* Vertex::operator new(std::size_t bytes) {
    return ::operator new(bytes);
}

void Vertex::operator delete(void* record) noexcept {
    ::operator delete(record);
}
#else
namespace {

// Never destroyed: records may be freed by any destructor that runs at exit.
SlotPool& vertexPool() {
    static SlotPool* const pool = new SlotPool(sizeof(Vertex));
    return *pool;
}

} // namespace

// Nothing derives from Vertex, so every record is one slot.
void* Vertex::operator new(std::size_t) {
    return vertexPool().take();
}

void Vertex::operator delete(void* record) noexcept {
    if (record != nullptr) SlotPool::give(record);
}
#endif

void Vector3::roundTo(float n) {
    x = roundDecimals(x, n);
    y = roundDecimals(y, n);
    z = roundDecimals(z, n);
}

void Vertex::roundTo(float n) {
    x = roundDecimals(x, n);
    y = roundDecimals(y, n);
    z = roundDecimals(z, n);
}

float Facet::maxZ() const {
    float m = 0;
    for (const Vector3& p : v)
        if (p.z > m) m = p.z;
    return m;
}

float Facet::minZ() const {
    float m = 100000000.0f;
    for (const Vector3& p : v)
        if (p.z < m) m = p.z;
    return m;
}

} // namespace vek
