/*
 * Answers the fill's geometric questions by exhaustive search, with nested loops and no index. One
 * stateless object implements FillForms: it finds where a ring crosses itself or another, splices
 * tagged contours, picks the scan lines between two values and sorts the crossings along them. The
 * order of the loops decides which of several hits is returned, so it is part of the result.
 */
#include "reference/FillReference.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/PassMerger.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/ScanLines.hpp"
#include "geometry/SelfCrossing.hpp"

#include <algorithm>
#include <map>
#include <memory>

namespace vek::reference {

namespace {

class PlainFillForms final : public FillForms {
  public:
    SelfCrossing firstSelfCrossing(const std::vector<RingEdge>& edges) const override {
        SelfCrossing result;
        const int count = static_cast<int>(edges.size());
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < i; ++j) {
                // Neighbouring edges share a vertex, which is no crossing; the flag marks the last
                // edge, which closes the ring onto edge 0.
                if (ringNeighbours(i, j, i == count - 1) ||
                    !splitsAt(edges[i], edges[j], result.at))
                    continue;
                result.found = true;
                result.later = i;
                result.earlier = j;
                return result;
            }
        }
        return result;
    }

    bool meets(const Contour& ring, const std::vector<RingEdge>& edges) const override {
        bool met = false;
        forEachEdge(ring, [&](const Vertex& u, const Vertex& n) {
            // A return does not end the walk itself, so after a hit the remaining edges leave
            // here.
            if (met) return;
            Vertex x;
            for (const auto& [v, vn] : edges) {
                if (segmentIntersection(u, n, *v, *vn, x)) {
                    met = true;
                    return;
                }
            }
        });
        return met;
    }

    int tagCrossings(Contour& first, Contour& second, int tagBase) const override {
        return insertTaggedCrossings(first, second, tagBase);
    }

    // The first A in list order with the first B after or before it that shares a tag; a
    // contour without any tag is passed over for good.
    bool spliceFirstPair(CursorList<Contour>& list) const override {
        std::vector<Contour*> made;
        for (Contour& a : list) {
            if (a.visited || a.isOpen) continue;
            if (!hasPositiveTag(a)) {
                a.visited = true;
                continue;
            }
            for (Contour& b : list) {
                if (&b == &a || b.isOpen || !hasPositiveTag(b)) continue;
                std::unique_ptr<CursorList<Contour>> parts = spliceAtTags(a, b);
                // Both contours carry tags but nothing was spliced, so the next b is tried.
                if (parts == nullptr) continue;
                replaceSpliced(list, &a, &b, std::move(parts), made);
                // The list has just changed under both loops, so the search ends here; a further
                // pair needs another call.
                return true;
            }
            a.visited = true;
        }
        return false;
    }

    ParityResult side(const CursorList<Contour>& list, const Contour& c) const override {
        return leftSideParity(list, c);
    }

    void linesBetween(const ScanLines& lines, float a, float b,
                      std::vector<int>& out) const override {
        out.clear();
        const float lo = std::min(a, b);
        const float hi = std::max(a, b);
        for (int k = 1; k <= lines.count(); ++k) {
            const float h = lines.intercept(k);
            if (lo < h && h < hi) out.push_back(k);
        }
    }

    // Each crossing goes before the first one of its line with a smaller x.
    void orderCrossings(std::vector<CrossingArrival>& arrivals) const override {
        std::map<int, std::vector<Vertex*>> inserted;
        for (const CrossingArrival& a : arrivals) {
            std::vector<Vertex*>& list = inserted[a.line];
            auto at = list.begin();
            // Equal x values are passed, so they stay in order of arrival: 2, 5, 2 becomes 5, 2, 2
            // with the later 2 last.
            while (at != list.end() && !((*at)->x < a.crossing->x))
                ++at;
            list.insert(at, a.crossing);
        }
        arrivals.clear();
        // The map hands the lines back in ascending number, each with its crossings from large x
        // to small.
        for (const auto& [line, list] : inserted)
            for (Vertex* v : list)
                arrivals.push_back({line, v});
    }
};

} // namespace

const FillForms& fillForms() {
    static const PlainFillForms forms;
    return forms;
}

} // namespace vek::reference
