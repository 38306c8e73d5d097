/*
 * Builds the exact comparison key of a cut point by looking up its facet and picking the two
 * corners that its CutFrom code names.
 */
#include "model/CutOrigin.hpp"

#include <cmath>
#include <utility>

namespace vek {

namespace {

// Adding zero turns −0 into +0, so that the key compares as the coordinates do.
std::array<float, 3> cornerKey(const Vector3& p) {
    return {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
}

bool finiteCorner(const std::array<float, 3>& c) {
    return std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2]);
}

} // namespace

std::optional<MeshFeature> meshFeatureOf(std::span<const Facet* const> facets, std::int32_t facet,
                                         CutFrom from) {
    // Facet -1, which cutFacetOf gives for an untagged point, ends here before the cast could turn
    // it into a huge index.
    if (facet < 0 || static_cast<std::size_t>(facet) >= facets.size()) return std::nullopt;
    const Facet& f = *facets[static_cast<std::size_t>(facet)];
    int i = 0, j = 0;
    switch (from) {
    case CutFrom::Edge01:
        i = 0, j = 1;
        break;
    case CutFrom::Edge12:
        i = 1, j = 2;
        break;
    case CutFrom::Edge02:
        i = 0, j = 2;
        break;
    case CutFrom::Corner0:
        i = j = 0;
        break;
    case CutFrom::Corner1:
        i = j = 1;
        break;
    case CutFrom::Corner2:
        i = j = 2;
        break;
    default:
        return std::nullopt;
    }
    std::array<float, 3> a = cornerKey(f.v[i]);
    std::array<float, 3> b = cornerKey(f.v[j]);
    if (!finiteCorner(a) || !finiteCorner(b)) return std::nullopt;
    // Two facets may list a shared edge in opposite directions, so the lower corner goes first:
    // (2,0,0) to (1,5,0) and its reverse both give {1,5,0,2,0,0}.
    if (b < a) std::swap(a, b);
    return MeshFeature{a[0], a[1], a[2], b[0], b[1], b[2]};
}

} // namespace vek
