#pragma once

#include "base/CursorList.hpp"
#include "base/Vertex.hpp"

#include <cstdint>
#include <vector>

namespace vek {

// What a closed shell adds to the material where it encloses a point: a body adds one, a
// cavity takes one away.
enum class ShellRole { Body, Cavity };

// The closed shells of a facet list: sets of facets joined through vertices with exactly
// the same coordinates. Whether a shell is a body or a cavity follows from the sign of the
// volume it encloses (facet winding, outward counter-clockwise), never from single facets,
// so a few flipped facets cannot change it.
struct Shells {
    std::vector<std::int32_t> shellOfFacet; // per facet, in list order
    std::vector<double> volume;             // signed, mm³, per shell
    std::vector<ShellRole> role;            // per shell

    int count() const { return static_cast<int>(volume.size()); }
    // +1 for a body, -1 for a cavity.
    int weight(int shell) const {
        return role[static_cast<std::size_t>(shell)] == ShellRole::Body ? 1 : -1;
    }
};

// Shells are numbered in the order of their first facet. A shell of negative volume is a
// cavity when it lies within the material of the bodies around it; one that lies in no
// body is a body turned inside out and counts as a body. A shell of zero volume (a flat
// sheet) counts as a body.
Shells findShells(const std::vector<Facet>& facets);

// Generalised winding number of point p about the given facets: the sum of their solid
// angles over 4π. About 1 inside a closed outward shell, 0 outside, 0.5 on its surface.
double windingNumber(const std::vector<const Facet*>& facets, double px, double py, double pz);

} // namespace vek
