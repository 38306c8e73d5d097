#include "base/Vertex.hpp"

#include "base/Rounding.hpp"

#include <cmath>

namespace vek {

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
