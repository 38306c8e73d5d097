/*
 * Chains a layer's cut ends into contours and, when that leaves one open, chains the same ends a
 * second time by the mesh feature each lies on. The ends are copied out before the first chaining
 * uses up the cut points. In the second chaining, ends on a shared feature meet exactly, and the
 * tolerance search serves only ends that are alone on theirs. The second result replaces the whole
 * contour list, so it is tried only when that list was empty at the start. Partners must lie side
 * by side, at 2k and 2k + 1, throughout.
 */
#include "model/SlicerRechain.hpp"

#include "model/CutPointIndex.hpp"
#include "model/SlicerChain.hpp"
#include "model/SlicerLinearChain.hpp"
#include "model/SlicerParts.hpp"

#include <algorithm>
#include <bit>
#include <optional>
#include <unordered_map>

namespace vek {

namespace {

// The same value that marks an end without a group in featureGroups, so group_ is tested alike
// whichever source filled it.
constexpr std::uint32_t NO_INDEX = NO_FEATURE_GROUP;

struct FeatureHash {
    std::size_t operator()(const MeshFeature& k) const {
        std::uint64_t h = 0x9e3779b97f4a7c15ULL;
        for (float f : k) {
            h ^= std::bit_cast<std::uint32_t>(f);
            h *= 0xff51afd7ed558ccdULL;
            h ^= h >> 32;
        }
        return static_cast<std::size_t>(h);
    }
};

std::vector<std::optional<MeshFeature>> featuresOf(std::span<const CutEnd> ends,
                                                   std::span<const Facet* const> facets) {
    std::vector<std::optional<MeshFeature>> keys;
    keys.reserve(ends.size());
    for (const CutEnd& e : ends)
        keys.push_back(meshFeatureOf(facets, e.facet, e.from));
    return keys;
}

// For every end, the first end on the same mesh feature (itself when it is the first);
// NO_INDEX for an end without one.
std::vector<std::uint32_t> groupsIndexed(const std::vector<std::optional<MeshFeature>>& keys) {
    std::vector<std::uint32_t> group(keys.size(), NO_INDEX);
    std::unordered_map<MeshFeature, std::uint32_t, FeatureHash> first;
    first.reserve(keys.size());
    // try_emplace keeps the index stored first, so a group is numbered by its lowest end: features
    // A, B, A, none give 0, 1, 0, NO_INDEX.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i])
            group[i] = first.try_emplace(*keys[i], static_cast<std::uint32_t>(i)).first->second;
    return group;
}

// Which way each facet's segment runs with the material on its left (from the winding of
// the facet): +1 at the end it arrives at, −1 at the end it leaves, 0 when unknown.
std::vector<std::int8_t> rolesOf(std::span<const CutEnd> ends,
                                 std::span<const Facet* const> facets) {
    std::vector<std::int8_t> role(ends.size(), 0);
    for (std::size_t k = 0; k + 1 < ends.size(); k += 2) {
        const CutEnd& p = ends[k];
        const CutEnd& q = ends[k + 1];
        // Without a known facet both ends keep role 0, which growOnFeature accepts in either
        // direction.
        if (p.facet < 0 || static_cast<std::size_t>(p.facet) >= facets.size()) continue;
        const Facet& f = *facets[static_cast<std::size_t>(p.facet)];
        const double ux = static_cast<double>(f.v[1].x) - f.v[0].x;
        const double uy = static_cast<double>(f.v[1].y) - f.v[0].y;
        const double uz = static_cast<double>(f.v[1].z) - f.v[0].z;
        const double wx = static_cast<double>(f.v[2].x) - f.v[0].x;
        const double wy = static_cast<double>(f.v[2].y) - f.v[0].y;
        const double wz = static_cast<double>(f.v[2].z) - f.v[0].z;
        const double nx = uy * wz - uz * wy;
        const double ny = uz * wx - ux * wz;
        // Forward along the cut (material on the left, seen from above) is up × n.
        const double s =
            (static_cast<double>(q.x) - p.x) * -ny + (static_cast<double>(q.y) - p.y) * nx;
        // With n = (0, −1) in the plane, forward is (1, 0); a segment from p = (0, 0) to q = (2,
        // 0) gives s = 2, so p is left (−1) and q arrived at (+1). When s is 0 the facet gives no
        // direction and both roles stay 0.
        if (s > 0) {
            role[k] = -1;
            role[k + 1] = 1;
        } else if (s < 0) {
            role[k] = 1;
            role[k + 1] = -1;
        }
    }
    return role;
}

// Chains one layer's ends, each of which starts Listed and ends up Claimed by a chain or
// Discarded. No end becomes Listed again, which is what lets run move its head forward only.
class Rechainer {
  public:
    Rechainer(std::span<const CutEnd> ends, std::span<const Facet* const> facets,
              const SliceForms* forms)
        : ends_(ends), state_(ends.size(), EndState::Listed), role_(rolesOf(ends, facets)),
          lonerPos_(ends.size(), NO_INDEX) {
        const auto keys = featuresOf(ends, facets);
        // Either source must number a group by its first end: count_ is kept at that index and
        // forEachListedMember starts its walk there.
        group_ = forms != nullptr ? forms->featureGroups(keys) : groupsIndexed(keys);
        count_.assign(ends.size(), 0);
        nextInGroup_.assign(ends.size(), NO_INDEX);
        // The latest end seen of each group, to which the next one is linked. Groups 0, 1, 0, 0
        // give nextInGroup_[0] = 2, nextInGroup_[2] = 3 and count_[0] = 3.
        std::vector<std::uint32_t> last(ends.size(), NO_INDEX);
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const std::uint32_t g = group_[i];
            if (g == NO_INDEX) continue;
            ++count_[g];
            if (last[g] != NO_INDEX) nextInGroup_[last[g]] = static_cast<std::uint32_t>(i);
            last[g] = static_cast<std::uint32_t>(i);
        }
        // Needs the final counts, hence a second pass. loners_ is filled completely before the
        // index is built over it, and in rising order, so a lower position there is also a lower
        // end.
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (!loner(i)) continue;
            lonerPos_[i] = static_cast<std::uint32_t>(loners_.size());
            loners_.push_back(ends[i]);
            lonerEnds_.push_back(static_cast<std::uint32_t>(i));
        }
        lonerIndex_.emplace(std::span<const CutEnd>(loners_));
    }

    void run(CursorList<Contour>& contours) {
        std::size_t head = 0;
        for (;;) {
            while (head < ends_.size() && state_[head] != EndState::Listed)
                ++head;
            if (head == ends_.size()) break;
            chainFrom(head, contours);
        }
    }

  private:
    // Flips the lowest bit: 6 gives 7 and 7 gives 6.
    static std::size_t partner(std::size_t i) { return i ^ 1U; }

    // The NO_INDEX test comes first because that value must not be used to index count_.
    bool loner(std::size_t i) const { return group_[i] == NO_INDEX || count_[group_[i]] == 1; }

    // An end that shares its feature matches only ends of its own group, however close others lie.
    // The tolerance decides only between two loners.
    bool sameSpot(std::size_t i, std::size_t j) const {
        if (group_[i] != NO_INDEX && group_[i] == group_[j]) return true;
        return loner(i) && loner(j) && equalEnds(ends_[i], ends_[j]);
    }

    // Has to run before the state changes: the Listed test is what keeps an end from being removed
    // from the index twice.
    void unlist(std::size_t i) {
        if (state_[i] == EndState::Listed && lonerIndex_ && lonerPos_[i] != NO_INDEX)
            lonerIndex_->remove(lonerPos_[i]);
    }
    // A claimed end stays claimed, since its chain already holds it. The reverse is allowed: claim
    // takes over a discarded end when its partner is chosen later.
    void discard(std::size_t i) {
        unlist(i);
        if (state_[i] != EndState::Claimed) state_[i] = EndState::Discarded;
    }
    void claim(std::size_t i) {
        unlist(i);
        state_[i] = EndState::Claimed;
    }

    // The first listed end alone on its feature and equal to end i within the tolerance.
    std::uint32_t firstLonerEqual(std::size_t i) {
        const std::ptrdiff_t k = lonerIndex_->findFirstEqual(ends_[i].x, ends_[i].y);
        return k < 0 ? NO_INDEX : lonerEnds_[static_cast<std::size_t>(k)];
    }

    // Calls f on every listed end of group g, rising.
    template <typename F> void forEachListedMember(std::uint32_t g, F&& f) {
        // The state is read just before each call, so ends that f discards further along the list
        // are skipped.
        for (std::uint32_t i = g; i != NO_INDEX; i = nextInGroup_[i])
            if (state_[i] == EndState::Listed) f(i);
    }

    // The end that continues the chain from e (p the end before it), claimed; NO_INDEX when
    // the chain cannot grow there.
    std::uint32_t grow(std::size_t e, std::size_t p) {
        if (!loner(e)) return growOnFeature(e, p);
        std::uint32_t extended = NO_INDEX;
        // Each pass discards m, which takes it out of the index, so the search moves on and the
        // loop ends. Only the first usable segment extends the chain; the partners of the others
        // keep their state.
        for (std::uint32_t m = firstLonerEqual(e); m != NO_INDEX; m = firstLonerEqual(e)) {
            const std::size_t c = partner(m);
            if (extended == NO_INDEX && !sameSpot(c, e) && !sameSpot(c, p)) {
                claim(c);
                extended = static_cast<std::uint32_t>(c);
            }
            discard(m);
        }
        return extended;
    }

    std::uint32_t growOnFeature(std::size_t e, std::size_t p) {
        std::uint32_t turning = NO_INDEX;
        std::uint32_t any = NO_INDEX;
        forEachListedMember(group_[e], [&](std::uint32_t m) {
            if (state_[m] != EndState::Listed) return; // dropped on this walk
            const std::size_t c = partner(m);
            if (sameSpot(c, e) || sameSpot(c, p)) {
                // No length, or the last segment again (an edge in the plane given by
                // both its facets).
                discard(m);
                // Both ends go, so that neither can start or extend a chain later.
                discard(c);
                return;
            }
            // One end should arrive where the other leaves: roles +1 and −1 give −1 and fit, +1
            // and +1 give 1 and do not. The product is the same whichever way the chain is being
            // walked.
            if (turning == NO_INDEX && role_[e] * role_[m] <= 0) turning = m;
            if (any == NO_INDEX) any = m;
        });
        // A segment running against the winding is used only when no other is left. Unlike in the
        // loner case, the ends not chosen stay listed, so other chains can pass through this
        // feature.
        const std::uint32_t m = turning != NO_INDEX ? turning : any;
        if (m == NO_INDEX) return NO_INDEX;
        discard(m);
        claim(partner(m));
        return static_cast<std::uint32_t>(partner(m));
    }

    // Grows the chain at its back; true when it came back to the spot of its front.
    bool extend(std::vector<std::uint32_t>& chain) {
        for (;;) {
            const std::size_t e = chain.back();
            if (sameSpot(e, chain.front())) return true;
            // The end before the last exists because chainFrom starts every chain with two ends.
            const std::uint32_t c = grow(e, chain[chain.size() - 2]);
            if (c == NO_INDEX) return false;
            chain.push_back(c);
        }
    }

    void chainFrom(std::size_t ia, CursorList<Contour>& contours) {
        const std::size_t ib = partner(ia);
        if (sameSpot(ia, ib)) {
            discard(ia);
            discard(ib);
            return;
        }
        claim(ia);
        claim(ib);
        std::vector<std::uint32_t> chain{static_cast<std::uint32_t>(ia),
                                         static_cast<std::uint32_t>(ib)};
        bool closed = extend(chain);
        // A chain stuck at one end may still grow at the other, so it is turned round and extended
        // from ia. For example 4, 5, 9 becomes 9, 5, 4 and may go on to 9, 5, 4, 12.
        if (!closed) {
            const std::size_t forward = chain.size();
            std::reverse(chain.begin(), chain.end());
            closed = extend(chain);
            // Nothing was added, so the first order is restored and the contour again takes its
            // facet from ia.
            if (chain.size() == forward) std::reverse(chain.begin(), chain.end());
        }
        if (closed) {
            // Set directly because discard leaves a claimed end as it is; claim has already taken
            // it out of the index.
            state_[chain.back()] = EndState::Discarded; // at the front's spot
            chain.pop_back();
        }
        // Leftover loners at the start are dropped, as in the tolerance chaining. Ends sharing a
        // feature with ia stay listed for further chains.
        if (loner(ia))
            for (std::uint32_t m = firstLonerEqual(ia); m != NO_INDEX; m = firstLonerEqual(ia))
                discard(m);
        contours.append(makeSliceContour(ends_, chain, closed));
    }

    std::span<const CutEnd> ends_;
    std::vector<EndState> state_;
    std::vector<std::int8_t> role_;
    std::vector<std::uint32_t> group_;
    std::vector<std::uint32_t> count_;       // ends per group, at the group's first end
    std::vector<std::uint32_t> nextInGroup_; // the next end of the same group, rising
    std::vector<std::uint32_t> lonerPos_;    // position among loners_, NO_INDEX for others
    std::vector<CutEnd> loners_;             // ends alone on their feature, rising
    // The way back from loners_ to ends_: lonerEnds_[lonerPos_[i]] is i for every loner.
    std::vector<std::uint32_t> lonerEnds_;
    // Speaks in positions of loners_, not of ends_. Optional because it can be built only once the
    // constructor has filled loners_.
    std::optional<CutPointIndex> lonerIndex_;
};

} // namespace

// Empty both when there are no points and when they are not paired; chainLayer tells the two apart
// by the point count.
std::vector<CutEnd> recordCutEnds(const CursorList<Vertex>& points) {
    std::vector<CutEnd> ends;
    ends.reserve(static_cast<std::size_t>(points.count()));
    const bool paired = visitPaired(points, [&ends](const Vertex& v) {
        ends.push_back({v.x, v.y, v.z, cutFacetOf(v), cutFromOf(v)});
    });
    if (!paired) ends.clear();
    return ends;
}

bool hasOpenContour(const CursorList<Contour>& contours) {
    for (const Contour& c : contours)
        if (c.isOpen) return true;
    return false;
}

// Drops every contour already in the layer, so callers must make sure that all of them came from
// these same ends.
void rechainLayer(Layer& layer, std::span<const CutEnd> ends, std::span<const Facet* const> facets,
                  const SliceForms* forms) {
    layer.contours.clear();
    Rechainer(ends, facets, forms).run(layer.contours);
    layer.contours.reset();
}

void chainLayer(Layer& layer, std::span<const Facet* const> facets, const SliceForms* forms) {
    const bool fresh = layer.contours.count() == 0;
    // Copied before any chaining, which takes the points out of the list.
    const std::vector<CutEnd> ends = recordCutEnds(layer.cutPoints);
    if (forms != nullptr) {
        forms->chainLayer(layer);
        if (!ends.empty() && fresh && hasOpenContour(layer.contours))
            rechainLayer(layer, ends, facets, forms);
        return;
    }
    if (ends.empty() && layer.cutPoints.count() > 0) {
        // Not laid out as the cutting pass leaves them: only the linear form takes them.
        chainLayerLinear(layer);
        return;
    }
    // The copied ends now carry all that chaining needs, so the vertex records can go.
    layer.cutPoints.clear();
    chainLayerEnds(layer, ends, facets);
}

void chainLayerEnds(Layer& layer, std::span<const CutEnd> ends,
                    std::span<const Facet* const> facets) {
    const bool fresh = layer.contours.count() == 0;
    chainCutEnds(ends, layer.contours);
    // Contours present before this call would be lost in a rechaining, so a layer that already had
    // some keeps the first result, open contours included.
    if (!ends.empty() && fresh && hasOpenContour(layer.contours))
        rechainLayer(layer, ends, facets, nullptr);
}

} // namespace vek
