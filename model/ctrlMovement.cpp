/*
 * Rebuilds the working facets as a turned copy of the reference facets, which are only read. The
 * angles become three matrices, and a facet's vertices and normal pass through them one after the
 * other. The turned part is then shifted back to its old minimum corner, for which the box has to
 * be measured before the facets are overwritten.
 */
#include "model/ctrlMovement.hpp"

#include "base/Rounding.hpp"
#include "geometry/Primitives.hpp"
#include "model/ctrlSolido.hpp"

#include <cmath>

namespace vek {

namespace {

// Vertices and normals of a turned facet keep this many decimals.
constexpr float ROTATION_DECIMALS = 4.0f;

float radians(float degrees) {
    return degrees * 3.1415927f / 180.0f;
}

BoundingBox boxOf(const std::vector<Facet>& facets) {
    BoundingBox box = emptyBoundingBox();
    for (const Facet& f : facets)
        for (const Vector3& p : f.v)
            extendBox3D(p, box);
    return box;
}

void aboutX(float a, float (&r)[3][3]) {
    const float c = std::cos(a), s = std::sin(a);
    // A positive angle turns Y toward Z: at 90 degrees c is 0 and s is 1, so (0, 1, 0) becomes (0,
    // 0, 1).
    const float m[3][3] = {{1, 0, 0}, {0, c, -s}, {0, s, c}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m[i][j];
}

void aboutY(float a, float (&r)[3][3]) {
    const float c = std::cos(a), s = std::sin(a);
    const float m[3][3] = {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m[i][j];
}

void aboutZ(float a, float (&r)[3][3]) {
    const float c = std::cos(a), s = std::sin(a);
    const float m[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m[i][j];
}

} // namespace

void ctrlMovement::turn(Vector3& p, const Matrix& r) const {
    const float sx = solid_.shrinkX, sy = solid_.shrinkY, sz = solid_.shrinkZ;
    // Turning scaled coordinates would carry one axis's coefficient over to another. With sx = 1.1
    // and sy = 1, the point (11, 0, 0) turned 90 degrees about Z is divided to (10, 0, 0) and ends
    // at (0, 10, 0), not (0, 11, 0).
    const float x = p.x / sx, y = p.y / sy, z = p.z / sz;
    const float ux = r[0][0] * x + r[0][1] * y + r[0][2] * z;
    const float uy = r[1][0] * x + r[1][1] * y + r[1][2] * z;
    const float uz = r[2][0] * x + r[2][1] * y + r[2][2] * z;
    p.set(sx * ux, sy * uy, sz * uz);
    p.roundTo(ROTATION_DECIMALS);
}

void ctrlMovement::rotateTo(float ax, float ay, float az) {
    const BoundingBox before = boxOf(solid_.facets);
    float steps[3][3][3];
    aboutX(radians(ax), steps[0]);
    aboutY(radians(ay), steps[1]);
    aboutZ(radians(az), steps[2]);
    auto reference = solid_.originalFacets.begin();
    const auto referenceEnd = solid_.originalFacets.end();
    for (Facet& working : solid_.facets) {
        if (reference == referenceEnd) break;
        Facet turned = *reference;
        ++reference;
        // An angle of 0 gives the identity matrix, but its pass still rounds.
        for (const Matrix& r : steps) {
            for (Vector3& p : turned.v)
                turn(p, r);
            turn(turned.normal, r);
        }
        working.v[0] = turned.v[0];
        working.v[1] = turned.v[1];
        working.v[2] = turned.v[2];
        working.normal = turned.normal;
    }
    const BoundingBox after = boxOf(solid_.facets);
    // A corner at x = 5 before and x = -3 after the turn gives a shift of 8.
    const float dx = before.minX - after.minX;
    const float dy = before.minY - after.minY;
    const float dz = before.minZ - after.minZ;
    for (Facet& f : solid_.facets)
        for (Vector3& p : f.v)
            p.set(p.x + dx, p.y + dy, p.z + dz);
    // Measured again because the box in after predates the shift.
    solid_.box = boxOf(solid_.facets);
}

} // namespace vek
