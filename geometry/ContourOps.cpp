#include "geometry/ContourOps.hpp"

#include "base/Constants.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/FixedSegment.hpp"
#include "geometry/NormalRay.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RingSplice.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vek {

namespace {

// Unset extremes of a bounding box, mm.
constexpr float UNSET_MIN = FAR;
constexpr float UNSET_MAX = -FAR;

// Crossing vertices are set this far from the crossing, down-left on the first contour and
// up-right on the second, so the two rings never share a point (mm on each axis).
constexpr float CROSSING_OFFSET = 0.00001f;

// The edges of a contour as pairs of its vertices, taken before anything is inserted.
std::vector<std::pair<Vertex*, Vertex*>> edgesOf(const Contour& c) {
    std::vector<std::pair<Vertex*, Vertex*>> edges;
    forEachEdge(c, [&](Vertex& u, Vertex& n) { edges.emplace_back(&u, &n); });
    return edges;
}

Vertex* firstWithTag(const Contour& c, std::int32_t tag) {
    Vertex* found = nullptr;
    forEachVertex(c, [&](Vertex& v) {
        if (found == nullptr && v.tag == tag) found = &v;
    });
    return found;
}

// True when the cycle through v (at most `limit` steps) meets one of `starts`.
bool cycleMeets(Vertex* v, const std::vector<Vertex*>& starts, int limit) {
    Vertex* w = v;
    for (int i = 0; i < limit && w != nullptr; ++i) {
        if (std::find(starts.begin(), starts.end(), w) != starts.end()) return true;
        w = w->next;
        if (w == v) return false;
    }
    return false;
}

// Inserts v into the edge from s to e (which may already hold vertices inserted between
// them), keeping the vertices of the edge ordered by distance from s. When v does not fall
// strictly between two of them it is not inserted and goes with the pointer.
void insertIntoEdge(Vertex* s, Vertex* e, std::unique_ptr<Vertex> owned) {
    Vertex* v = owned.get();
    const float d = distance2D(*s, *v);
    for (Vertex* w = s; w != nullptr;) {
        Vertex* after = w->next;
        if (after == nullptr) return;
        if (distance2D(*s, *w) < d && d < distance2D(*s, *after)) {
            link(w, owned.release());
            link(v, after);
            return;
        }
        if (after == e) return;
        w = after;
    }
}

} // namespace

void insertCrossingPair(Vertex* p, Vertex* pn, Vertex* q, Vertex* qn, const Vertex& x, int tag) {
    auto va = std::make_unique<Vertex>(x.x - CROSSING_OFFSET, x.y - CROSSING_OFFSET, x.z);
    auto vb = std::make_unique<Vertex>(x.x + CROSSING_OFFSET, x.y + CROSSING_OFFSET, x.z);
    va->tag = vb->tag = tag;
    insertIntoEdge(p, pn, std::move(va));
    insertIntoEdge(q, qn, std::move(vb));
}

float signedArea(const Contour* c) {
    if (c == nullptr) return -1.0f;
    if (c->start == nullptr || c->isOpen) return 0.0f;
    float sum = 0;
    forEachEdge(
        *c, [&](const Vertex& u, const Vertex& n) { sum += trapezoidTerm(u.x, u.y, n.x, n.y); });
    return sum;
}

bool isCounterClockwise(const Contour* c) {
    return signedArea(c) < 0;
}

void boundingBox(const Contour* c, float& minX, float& maxX, float& minY, float& maxY) {
    if (c == nullptr) return;
    minX = minY = UNSET_MIN;
    maxX = maxY = UNSET_MAX;
    forEachVertex(*c, [&](const Vertex& v) {
        if (v.x < minX) minX = v.x;
        if (v.x > maxX) maxX = v.x;
        if (v.y < minY) minY = v.y;
        if (v.y > maxY) maxY = v.y;
    });
}

int insertTaggedCrossings(Contour& first, Contour& second, int tagBase) {
    if (&first == &second) return 0;
    Contour* a = &first;
    Contour* b = &second;
    if (a->vertexCount() < b->vertexCount()) std::swap(a, b);
    const auto edgesA = edgesOf(*a);
    const auto edgesB = edgesOf(*b);
    int count = 0;
    for (const auto& [p, pn] : edgesA) {
        for (const auto& [q, qn] : edgesB) {
            Vertex x;
            if (!segmentIntersection(*p, *pn, *q, *qn, x)) continue;
            ++count;
            insertCrossingPair(p, pn, q, qn, x, tagBase + count);
        }
    }
    return count;
}

std::unique_ptr<CursorList<Contour>> spliceAtTags(Contour& a, Contour& b) {
    if (&a == &b || a.isOpen || b.isOpen || !isClosedRing(a) || !isClosedRing(b)) return nullptr;
    std::vector<std::pair<Vertex*, Vertex*>> pairs;
    forEachVertex(a, [&](Vertex& u) {
        if (u.tag <= 0) return;
        Vertex* w = firstWithTag(b, u.tag);
        if (w == nullptr) return;
        u.tag = w->tag = 0;
        pairs.emplace_back(&u, w);
    });
    if (pairs.empty()) return nullptr;
    const int total = a.vertexCount() + b.vertexCount();
    for (auto [u, w] : pairs) {
        Vertex* un = u->next;
        Vertex* wn = w->next;
        u->next = wn;
        w->next = un;
        wn->prev = u;
        un->prev = w;
    }
    // Several pairs can end on one ring; it gets one contour, so no vertex has two owners.
    auto out = std::make_unique<CursorList<Contour>>();
    std::vector<Vertex*> starts;
    for (auto [u, w] : pairs) {
        if (cycleMeets(u, starts, total)) continue;
        starts.push_back(u);
        out->append(contourOwning(u));
    }
    return out;
}

bool parityRays(const Contour& c, Vertex& m, Vertex& p, Vertex& q) {
    if (c.isOpen || c.start == nullptr || c.start->next == nullptr) return false;
    const Vertex& a = *c.start;
    const Vertex& b = *c.start->next;
    m = Vertex((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
    const Line bisector = perpendicularBisector(a, b);
    if (bisector.kind == LineKind::Vertical) {
        p = Vertex(bisector.first, -WORK_HALF_SIDE, 0.0f);
        q = Vertex(bisector.first, WORK_HALF_SIDE, 0.0f);
    } else if (clipLineToWorkArea(bisector.first, bisector.second, p, q) != 2) {
        return false;
    }
    if (cross(vectorBetween(a, b), vectorBetween(m, p)).z < 0) std::swap(p, q);
    return true;
}

ParityResult parityFromCrossings(int left, int right) {
    if (left < 0 || right < 0 || (left + right) % 2 == 0) return ParityResult::Undecided;
    return left % 2 == 1 ? ParityResult::LeftInside : ParityResult::LeftOutside;
}

ParityResult settleSide(ParityResult bisector, std::optional<int> normalCrossings) {
    if (bisector == ParityResult::Undecided || !normalCrossings) return bisector;
    return leftInsideByNormalRay(*normalCrossings) ? ParityResult::LeftInside
                                                   : ParityResult::LeftOutside;
}

ParityResult leftSideParity(const CursorList<Contour>& list, const Contour& c) {
    Vertex m, p, q;
    if (!parityRays(c, m, p, q)) return ParityResult::Undecided;
    // The edge a→b itself meets both rays at m; starting from -1 cancels it.
    int left = -1;
    int right = -1;
    int across = 0;
    const FixedSegment leftRay(m, p);
    const FixedSegment rightRay(m, q);
    const std::optional<NormalRay> normal = NormalRay::ofFirstEdge(c);
    for (const Contour& k : list) {
        forEachEdge(k, [&](const Vertex& u, const Vertex& n) {
            Vertex x;
            if (leftRay.crosses(u, n, x)) ++left;
            if (rightRay.crosses(u, n, x)) ++right;
            if (normal && normal->crosses(u, n)) ++across;
        });
    }
    return settleSide(parityFromCrossings(left, right),
                      normal ? std::optional<int>(across) : std::nullopt);
}

std::optional<NormalRay> sideRayOf(const Contour& c) {
    // A ring that encloses nothing (a sheet cut edge-on) has no side to find.
    if (c.isOpen || signedArea(&c) == 0) return std::nullopt;
    return NormalRay::ofFirstEdge(c);
}

ParityResult sideByNormalCrossings(int crossings) {
    return leftInsideByNormalRay(crossings) ? ParityResult::LeftInside : ParityResult::LeftOutside;
}

ParityResult normalRaySide(const CursorList<Contour>& list, const Contour& c) {
    const std::optional<NormalRay> normal = sideRayOf(c);
    if (!normal) return ParityResult::Undecided;
    int across = 0;
    for (const Contour& k : list)
        forEachEdge(k, [&](const Vertex& u, const Vertex& n) {
            if (normal->crosses(u, n)) ++across;
        });
    return sideByNormalCrossings(across);
}

std::unique_ptr<CursorList<Contour>> copyContourList(const CursorList<Contour>& list) {
    auto out = std::make_unique<CursorList<Contour>>();
    for (const Contour& c : list)
        out->append(c.deepCopy());
    return out;
}

} // namespace vek
