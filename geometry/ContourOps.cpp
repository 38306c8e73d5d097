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

// A clean-up pass never leaves fewer vertices than this.
constexpr int MIN_RING_VERTICES = 3;

// The vertex count of a closed ring, or 0 when the next links do not lead from start round
// to start again: isClosedRing and vertexCount in one walk.
int closedRingLength(const Contour& c) {
    if (c.start == nullptr) return 0;
    int n = 1;
    for (const Vertex* v = c.start->next; v != nullptr; v = v->next, ++n)
        if (v == c.start) return n;
    return 0;
}

// One clean-up pass: examines every vertex once, from the successor of start round to
// start itself, and removes r (between its kept predecessor s and its successor q) when
// the rule passes r on the edge s→q and every vertex w removed since s was kept still passes
// on it: removals never add up to more than the tolerance away from the edge that replaces
// them. The vertices removed right after start are checked again when start itself is
// examined last. The walk takes exactly as many steps as the ring had vertices, so it ends
// on any coordinates.
//
// A rule splits its test flat(s, w, q) into the part that depends on s and w alone
// (member(s, w), worked out once when w is examined, since s stays kept while w is in the
// run) and the part that depends on s and q alone (edge(s, q), once a step); passes(edge,
// member) gives bit for bit what the whole test gives. A long run still costs its length
// at every step, but each check is a few operations, not the whole test.
template <typename Rule> void removeVertices(Contour& c, const Rule& rule) {
    if (c.isOpen) return;
    const int initial = closedRingLength(c);
    if (initial == 0) return;
    int n = initial;
    Vertex* const first = c.start;
    Vertex* s = first;
    Vertex* r = first->next;
    using Member = typename Rule::Member;
    std::vector<Member> run;     // removed since s was kept, measured from s
    std::vector<Vertex> leading; // removed before the first vertex was kept
    bool keptAny = false;
    const auto allPass = [&rule](const auto& edge, const std::vector<Member>& members) {
        return std::all_of(members.begin(), members.end(),
                           [&](const Member& m) { return rule.passes(edge, m); });
    };
    const auto leadingPass = [&](const auto& edge) {
        return std::all_of(leading.begin(), leading.end(),
                           [&](const Vertex& w) { return rule.passes(edge, rule.member(*s, w)); });
    };
    for (int step = 0; step < initial; ++step) {
        Vertex* q = r->next;
        const bool last = r == first;
        const auto edge = rule.edge(*s, *q);
        const Member own = rule.member(*s, *r);
        if (rule.passes(edge, own) && allPass(edge, run) && (!last || leadingPass(edge))) {
            if (n <= MIN_RING_VERTICES) return;
            if (r == c.start) c.start = q;
            if (c.cursor == r) c.cursor = c.start;
            run.push_back(own);
            cutOutBetween(s, q);
            --n;
        } else {
            if (!keptAny) {
                leading.clear();
                for (const Member& m : run)
                    leading.emplace_back(m.at.x, m.at.y, m.at.z);
            }
            keptAny = true;
            run.clear();
            s = r;
        }
        if (last) return;
        r = q;
    }
}

// The line through a and b as pointLineDistance(a, b, ·) sets it up: distanceOf(p) equals
// pointLineDistance(a, b, p) bit for bit, without a square root for every point.
struct LineThrough {
    float A, B, C, denominator;
    LineThrough(const Vertex& a, const Vertex& b)
        : A(a.y - b.y), B(b.x - a.x), C(b.y * a.x - a.y * b.x),
          denominator(std::sqrt(A * A + B * B)) {}
    float distanceOf(const Vertex& p) const {
        if (denominator == 0.0f) return FAR;
        return std::fabs(A * p.x + B * p.y + C) / denominator;
    }
};

// A vertex position kept after the vertex is freed.
struct Removed {
    Vertex at;
    explicit Removed(const Vertex& w) : at(w.x, w.y, w.z) {}
};

// The flat-vertex rule: w is within tol (mm) of the line through q and s.
struct FlatRule {
    float tol;
    using Member = Removed;
    Member member(const Vertex&, const Vertex& w) const { return Removed(w); }
    LineThrough edge(const Vertex& s, const Vertex& q) const { return LineThrough(q, s); }
    bool passes(const LineThrough& line, const Member& m) const {
        return line.distanceOf(m.at) < tol;
    }
};

// The straight-vertex rule at w between s and q: the slope of w→q differs from that of w→s
// by less than the limit (radians), and, when a deviation is set, w lies less than it (mm)
// off the line through s and q. A vertex on a neighbour gives an undefined slope difference:
// it goes too.
struct StraightRule {
    float limit;
    std::optional<float> maxDeviation;
    struct Member {
        Vertex at;
        float backAngle; // atan of the slope of at→s
    };
    struct Edge {
        Vertex q;
        LineThrough line;
    };
    Member member(const Vertex& s, const Vertex& w) const {
        const float b = (s.y - w.y) / (s.x - w.x);
        return {Vertex(w.x, w.y, w.z), std::atan(b)};
    }
    Edge edge(const Vertex& s, const Vertex& q) const {
        return {Vertex(q.x, q.y, q.z), LineThrough(s, q)};
    }
    bool passes(const Edge& e, const Member& m) const {
        if (maxDeviation && !(e.line.distanceOf(m.at) < *maxDeviation)) return false;
        const float a = (e.q.y - m.at.y) / (e.q.x - m.at.x);
        return !(std::fabs(std::atan(a) - m.backAngle) >= limit);
    }
};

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
    forEachEdge(*c,
                [&](const Vertex& u, const Vertex& n) { sum += (n.x - u.x) * (u.y + n.y) / 2; });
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

void removeFlatVertices(Contour& c, float tol) {
    removeVertices(c, FlatRule{tol});
}

void removeStraightVertices(Contour& c, float degrees) {
    removeVertices(c, StraightRule{degrees * RADIANS_PER_DEGREE, std::nullopt});
}

void removeStraightVertices(Contour& c, float degrees, float maxDeviation) {
    removeVertices(c, StraightRule{degrees * RADIANS_PER_DEGREE, maxDeviation});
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

ParityResult normalRaySide(const CursorList<Contour>& list, const Contour& c) {
    // A ring that encloses nothing (a sheet cut edge-on) has no side to find.
    if (c.isOpen || signedArea(&c) == 0) return ParityResult::Undecided;
    const std::optional<NormalRay> normal = NormalRay::ofFirstEdge(c);
    if (!normal) return ParityResult::Undecided;
    int across = 0;
    for (const Contour& k : list)
        forEachEdge(k, [&](const Vertex& u, const Vertex& n) {
            if (normal->crosses(u, n)) ++across;
        });
    return leftInsideByNormalRay(across) ? ParityResult::LeftInside : ParityResult::LeftOutside;
}

std::unique_ptr<CursorList<Contour>> copyContourList(const CursorList<Contour>& list) {
    auto out = std::make_unique<CursorList<Contour>>();
    for (const Contour& c : list)
        out->append(c.deepCopy());
    return out;
}

} // namespace vek
