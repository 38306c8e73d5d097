#include "geometry/CommonRegion.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/LineClip.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RegionOverlap.hpp"
#include "geometry/RingSplice.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vek {

void CrossingLinks::link(Vertex* a, Vertex* b) {
    at_[a] = at_[b] = crossings_.size();
    crossings_.push_back({a, b, {}, false});
}

const CrossingLinks::Crossing* CrossingLinks::find(const Vertex* v) const {
    const auto it = at_.find(v);
    return it == at_.end() ? nullptr : &crossings_[it->second];
}

CrossingLinks::Crossing* CrossingLinks::find(const Vertex* v) {
    const auto it = at_.find(v);
    return it == at_.end() ? nullptr : &crossings_[it->second];
}

Vertex* CrossingLinks::partner(const Vertex* v) const {
    const Crossing* c = find(v);
    if (c == nullptr) return nullptr;
    return c->a == v ? c->b : c->a;
}

CrossingLinks::Labels CrossingLinks::labels(const Vertex* v) const {
    const Crossing* c = find(v);
    return c == nullptr ? Labels{} : c->labels;
}

void CrossingLinks::addLabel(const Vertex* v, std::uint8_t letter) {
    Crossing* c = find(v);
    if (c == nullptr) return;
    for (std::uint8_t& slot : c->labels)
        if (slot == 0) {
            slot = letter;
            return;
        }
}

bool CrossingLinks::walked(const Vertex* v) const {
    const Crossing* c = find(v);
    return c != nullptr && c->walked;
}

void CrossingLinks::markWalked(const Vertex* v) {
    if (Crossing* c = find(v)) c->walked = true;
}

namespace {

// Rays of the classification test reach this far beyond the contours' box (mm).
constexpr float RAY_REACH = 10000.0f;
// Rays of the piece labels reach this far beyond the other contour's box (mm).
constexpr float RAY_REACH_NEAR = 10.0f;
// Edge pairs whose boxes lie farther apart than this cannot cross (mm): the crossing test
// snaps within POINT_TOLERANCE only.
constexpr float BOX_SLACK = 0.001f;
// A traced region may exceed the smaller contour's area by float rounding only: relative,
// and absolute (mm²) for tiny rings.
constexpr float AREA_SLACK = 1.0001f;
constexpr float AREA_FLOOR = 0.001f;

using Edge = std::pair<Vertex*, Vertex*>;

std::vector<Edge> edgesOf(const Contour& c) {
    std::vector<Edge> edges;
    forEachEdge(c, [&](Vertex& u, Vertex& n) { edges.emplace_back(&u, &n); });
    return edges;
}

bool boxesApart(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    return std::max(a.x, b.x) + BOX_SLACK < std::min(c.x, d.x) ||
           std::max(c.x, d.x) + BOX_SLACK < std::min(a.x, b.x) ||
           std::max(a.y, b.y) + BOX_SLACK < std::min(c.y, d.y) ||
           std::max(c.y, d.y) + BOX_SLACK < std::min(a.y, b.y);
}

bool edgesCross(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, Vertex& x) {
    return !boxesApart(a, b, c, d) && segmentIntersection(a, b, c, d, x);
}

int countCrossings(const Contour& a, const Contour& b, int stopAt) {
    int count = 0;
    for (const auto& [m, mn] : edgesOf(a))
        for (const auto& [n, nn] : edgesOf(b)) {
            Vertex x;
            if (edgesCross(*m, *mn, *n, *nn, x) && ++count >= stopAt) return count;
        }
    return count;
}

Vertex midpoint(const Vertex& p, const Vertex& q) {
    return Vertex((p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, (p.z + q.z) * 0.5f);
}

// The vertex of the edge s→e (its ends or a crossing vertex inserted into it) at x.
Vertex* standingVertex(Vertex* s, Vertex* e, const Vertex& x) {
    if (s->equal(x)) return s;
    if (e->equal(x)) return e;
    for (Vertex* w = s->next; w != nullptr && w != e; w = w->next)
        if (w->equal(x)) return w;
    return nullptr;
}

// Position of p along the edge s→e: by x, or by y when the ends share their x.
float alongEdge(const Vertex& s, const Vertex& e, const Vertex& p) {
    return s.x != e.x ? (p.x - s.x) / (e.x - s.x) : (p.y - s.y) / (e.y - s.y);
}

// A new vertex at x inserted into the edge s→e, after the crossings already there that
// come before it.
Vertex* insertIntoEdge(Vertex* s, Vertex* e, const Vertex& x) {
    auto* v = new Vertex(x.x, x.y, s->z);
    const float t = alongEdge(*s, *e, x);
    Vertex* w = s;
    while (w->next != e && alongEdge(*s, *e, *w->next) <= t)
        w = w->next;
    Vertex* after = w->next;
    w->next = v;
    v->prev = w;
    v->next = after;
    after->prev = v;
    return v;
}

// Marks and links every crossing of a with b; returns how many were linked.
int markCrossings(Contour& a, Contour& b, CrossingLinks& links) {
    const std::vector<Edge> edgesA = edgesOf(a);
    const std::vector<Edge> edgesB = edgesOf(b);
    int count = 0;
    for (const auto& [m, mn] : edgesA)
        for (const auto& [n, nn] : edgesB) {
            Vertex x;
            if (!edgesCross(*m, *mn, *n, *nn, x)) continue;
            Vertex* va = standingVertex(m, mn, x);
            Vertex* vb = standingVertex(n, nn, x);
            if ((va != nullptr && links.crosses(va)) || (vb != nullptr && links.crosses(vb)))
                continue;
            if (va == nullptr) va = insertIntoEdge(m, mn, x);
            if (vb == nullptr) vb = insertIntoEdge(n, nn, x);
            links.link(va, vb);
            ++count;
        }
    return count;
}

void writeLabel(CrossingLinks& links, const Vertex& v, PieceSide side) {
    if (side == PieceSide::Undecided) return;
    links.addLabel(&v, side == PieceSide::Inside ? PIECE_INSIDE : PIECE_OUTSIDE);
}

void labelCrossings(Contour& a, Contour& b, float z, CrossingLinks& links) {
    std::vector<Vertex*> marked;
    forEachVertex(a, [&](Vertex& v) {
        if (links.crosses(&v)) marked.push_back(&v);
    });
    for (Vertex* v : marked) {
        Vertex* u = links.partner(v);
        writeLabel(links, *v, labelPiece(*v->prev, *v, b, z));
        writeLabel(links, *v, labelPiece(*v, *v->next, b, z));
        writeLabel(links, *v, labelPiece(*u->prev, *u, a, z));
        writeLabel(links, *v, labelPiece(*u, *u->next, a, z));
    }
}

std::vector<Vertex*> verticesOf(const Contour& c) {
    std::vector<Vertex*> all;
    forEachVertex(c, [&](Vertex& v) { all.push_back(&v); });
    return all;
}

// The ring the walk traced, from its start: null when the next links do not lead back to
// start within `limit` steps.
std::vector<Vertex*> tracedRing(Vertex* start, std::size_t limit) {
    std::vector<Vertex*> ring;
    for (Vertex* v = start; v != nullptr && ring.size() <= limit; v = v->next) {
        if (!ring.empty() && v == start) return ring;
        ring.push_back(v);
    }
    return {};
}

// The switching walk over the marked rings from the successor of a's start. Returns the
// vertex that stands for the first crossing handled on the traced ring, or null when the
// walk did not end within `limit` steps.
Vertex* switchingWalk(Contour& a, std::size_t limit, int& switches, CrossingLinks& links) {
    Vertex* before = a.start;
    Vertex* v = a.start->next;
    bool onA = true;
    Vertex* first = nullptr;
    std::unordered_set<Vertex*> dropped;
    for (std::size_t step = 0; step <= limit && v != nullptr; ++step) {
        if (!links.crosses(v)) {
            before = v;
            v = v->next;
            continue;
        }
        Vertex* u = links.partner(v);
        if (links.walked(v)) {
            // A crossing left by a switch stands on the traced ring as its partner.
            if (dropped.count(v) != 0) {
                before->next = u;
                u->prev = before;
            }
            return first;
        }
        links.markWalked(v);
        const CrossingLinks::Labels labels = links.labels(v);
        const bool leaveA = onA && labels[1] == PIECE_OUTSIDE && labels[3] == PIECE_INSIDE;
        const bool leaveB = !onA && labels[1] == PIECE_INSIDE && labels[3] == PIECE_OUTSIDE;
        if (leaveA || leaveB) {
            before->next = u;
            u->prev = before;
            dropped.insert(v);
            ++switches;
            onA = !onA;
            if (first == nullptr) first = u;
            before = u;
            v = u->next;
        } else {
            Vertex* p = u->prev;
            p->next = v;
            v->prev = p;
            if (first == nullptr) first = v;
            before = v;
            v = v->next;
        }
    }
    return nullptr;
}

// Both contours' box grown by RAY_REACH.
struct RayBox {
    float minX = FAR, maxX = -FAR, minY = FAR, maxY = -FAR;
};

RayBox rayBox(const Contour& a, const Contour& b) {
    RayBox box;
    for (const Contour* c : {&a, &b}) {
        float x0 = FAR, x1 = -FAR, y0 = FAR, y1 = -FAR;
        boundingBox(c, x0, x1, y0, y1);
        box.minX = std::min(box.minX, x0);
        box.maxX = std::max(box.maxX, x1);
        box.minY = std::min(box.minY, y0);
        box.maxY = std::max(box.maxY, y1);
    }
    box.minX -= RAY_REACH;
    box.maxX += RAY_REACH;
    box.minY -= RAY_REACH;
    box.maxY += RAY_REACH;
    return box;
}

// The line y = m·x + b cut to the box: its crossings with the bottom, right, top and left
// sides, the first two found.
bool clipLineToBox(float m, float b, const RayBox& box, Vertex& p, Vertex& q) {
    return clipLineToRect(m, b, box.maxX + 1.0f, box.minX - 1.0f,
                          {box.minX, box.minY, box.maxX, box.maxY}, p, q) == 2;
}

// The left and right ray counts of c's first edge over a and b (−1 each when the rays
// cannot be drawn).
std::pair<int, int> rayCounts(const Contour& c, const Contour& a, const Contour& b,
                              const RayBox& box) {
    const Vertex& s = *c.start;
    const Vertex& t = *c.start->next;
    const Vertex m = midpoint(s, t);
    const Line line = perpendicularBisector(s, t);
    Vertex p, q;
    if (line.kind == LineKind::Vertical) {
        p = Vertex(line.first, box.minY, 0.0f);
        q = Vertex(line.first, box.maxY, 0.0f);
    } else if (!clipLineToBox(line.first, line.second, box, p, q)) {
        return {-1, -1};
    }
    if (cross(vectorBetween(s, t), vectorBetween(m, p)).z < 0) std::swap(p, q);
    int left = -1, right = -1;
    for (const Contour* k : {&a, &b})
        forEachEdge(*k, [&](const Vertex& u, const Vertex& n) {
            Vertex x;
            if (segmentIntersectionByLines(m, p, u, n, x)) ++left;
            if (segmentIntersectionByLines(m, q, u, n, x)) ++right;
        });
    return {left, right};
}

// Classifies two contours that do not cross against each other: one lying inside the other
// has its left side covered twice and gets classification 0.
void classifyTogether(Contour& a, Contour& b) {
    const RayBox box = rayBox(a, b);
    for (Contour* c : {&a, &b}) {
        if (c->start == nullptr || c->start->next == nullptr) continue;
        const auto [left, right] = rayCounts(*c, a, b, box);
        if (left < 0 || right < 0 || (left + right) % 2 == 0) {
            c->start = c->start->next;
            c->classification = CLASS_MATERIAL;
        }
        if (left % 2 == 0) c->classification = CLASS_HOLE;
    }
}

// A traced intersection runs the way a did and encloses no more than either contour: labels
// that a ray could not decide can send the walk round the outside of one of them.
bool withinBoth(const Contour& traced, const Contour& a, const Contour& b) {
    const float t = signedArea(&traced);
    const float sa = signedArea(&a);
    const float limit = std::fmin(std::fabs(sa), std::fabs(signedArea(&b)));
    return (t < 0) == (sa < 0) && std::fabs(t) <= limit * AREA_SLACK + AREA_FLOOR;
}

// The intersection of two contours: a new contour, one of the two, or nothing.
struct PairResult {
    std::unique_ptr<Contour> made;
    Contour* chosen = nullptr;
};

PairResult intersectPair(Contour& a, Contour& b) {
    PairResult result;
    std::unique_ptr<Contour> copyA(a.deepCopy());
    std::unique_ptr<Contour> copyB(b.deepCopy());
    if (countCrossings(*copyA, *copyB, 2) >= 1) {
        if (!clipIntersect(*copyA, *copyB)) {
            result.made = largestOverlap(a, b);
            result.chosen = result.made.get();
            return result;
        }
        result.made = std::move(copyA);
        result.chosen = result.made.get();
        return result;
    }
    classifyTogether(a, b);
    if (a.classification == CLASS_HOLE)
        result.chosen = &a;
    else if (b.classification == CLASS_HOLE)
        result.chosen = &b;
    return result;
}

bool takesPart(const Contour& c) {
    return !c.isOpen && c.start != nullptr && isClosedRing(c);
}

} // namespace

int markAndLabelCrossings(Contour& a, Contour& b, float z, CrossingLinks& links) {
    const int count = markCrossings(a, b, links);
    if (count >= 2) labelCrossings(a, b, z, links);
    return count;
}

namespace {

// Crossings of the two rays from m, towards e1 and towards e2, with the edges of c, as
// parity: inside when both are odd, outside when both are even.
PieceSide raySide(const Vertex& m, const Vertex& e1, const Vertex& e2, const Contour& c) {
    int count1 = 0, count2 = 0;
    forEachEdge(c, [&](const Vertex& u, const Vertex& n) {
        Vertex x;
        if (segmentIntersection(m, e1, u, n, x)) ++count1;
        if (segmentIntersection(m, e2, u, n, x)) ++count2;
    });
    if (count1 % 2 == 1 && count2 % 2 == 1) return PieceSide::Inside;
    if (count1 % 2 == 0 && count2 % 2 == 0) return PieceSide::Outside;
    return PieceSide::Undecided;
}

// The rays across the piece p→q from its point at t (0.5: the midpoint), perpendicular to
// it and reaching RAY_REACH beyond c's box: long enough to leave c, short enough that single
// precision keeps their crossings where they are.
PieceSide sideAt(const Vertex& p, const Vertex& q, float t, const Contour& c, float z) {
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0f) || !std::isfinite(len)) return PieceSide::Undecided;
    float x0 = FAR, x1 = -FAR, y0 = FAR, y1 = -FAR;
    boundingBox(&c, x0, x1, y0, y1);
    const Vertex m(p.x + t * dx, p.y + t * dy, z);
    const float reach = std::fabs(m.x - x0) + std::fabs(m.x - x1) + std::fabs(m.y - y0) +
                        std::fabs(m.y - y1) + RAY_REACH_NEAR;
    const Vertex left(m.x - dy / len * reach, m.y + dx / len * reach, z);
    const Vertex right(m.x + dy / len * reach, m.y - dx / len * reach, z);
    return raySide(m, left, right, c);
}

} // namespace

PieceSide labelPiece(Vertex& p, Vertex& q, Contour& c, float z) {
    if (c.start == nullptr) return PieceSide::Undecided;
    const float pz = p.z, qz = q.z;
    p.z = q.z = z;
    if (c.vertexCount() == 3) c.insertAfterStart(new Vertex(midpoint(*c.start, *c.start->next)));
    // A ray through a vertex of c or along an edge miscounts: the side is then read across
    // the piece at two more places before it is left undecided.
    PieceSide side = PieceSide::Undecided;
    for (const float t : {0.5f, 0.25f, 0.75f}) {
        side = sideAt(p, q, t, c, z);
        if (side != PieceSide::Undecided) break;
    }
    p.z = pz;
    q.z = qz;
    return side;
}

bool sameContour(const Contour& a, const Contour& b) {
    const int n = a.vertexCount();
    if (n != b.vertexCount() || a.classification != b.classification) return false;
    int twins = 0;
    forEachVertex(a, [&](const Vertex& u) {
        forEachVertex(b, [&](const Vertex& w) {
            if (u.x == w.x && u.y == w.y) ++twins;
        });
    });
    return twins == n;
}

bool clipIntersect(Contour& a, const Contour& b) {
    if (!takesPart(a) || !takesPart(b) || sameContour(a, b)) return true;
    std::unique_ptr<Contour> other(b.deepCopy());
    if (a.classification != other->classification) other->reverse();
    std::unique_ptr<Contour> original(a.deepCopy());
    const float z = a.start->z;
    CrossingLinks links;
    if (markAndLabelCrossings(a, *other, z, links) < 2) {
        moveRing(a, *original);
        return true;
    }
    std::vector<Vertex*> all = verticesOf(a);
    const std::vector<Vertex*> ofOther = verticesOf(*other);
    all.insert(all.end(), ofOther.begin(), ofOther.end());
    other->releaseRing();
    int switches = 0;
    Vertex* start = switchingWalk(a, all.size() + 1, switches, links);
    std::vector<Vertex*> ring;
    if (start != nullptr && switches > 0) ring = tracedRing(start, all.size());
    const std::unordered_set<Vertex*> kept(ring.begin(), ring.end());
    for (Vertex* v : all)
        if (kept.count(v) == 0) delete v;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        Vertex* v = ring[i];
        Vertex* n = ring[(i + 1) % ring.size()];
        v->next = n;
        n->prev = v;
        v->z = z;
    }
    a.setRing(ring.empty() ? nullptr : start);
    if (ring.size() >= 3 && withinBoth(a, *original, b)) return true;
    moveRing(a, *original);
    return false;
}

std::unique_ptr<CursorList<Contour>> intersectFirstTwo(CursorList<Contour>& list) {
    auto result = std::make_unique<CursorList<Contour>>();
    Contour* first = nullptr;
    Contour* second = nullptr;
    for (Contour& c : list) {
        if (first == nullptr)
            first = &c;
        else if (second == nullptr)
            second = &c;
    }
    if (second == nullptr || !takesPart(*first) || !takesPart(*second)) return result;
    PairResult pair = intersectPair(*first, *second);
    if (pair.made)
        result->append(pair.made.release());
    else if (pair.chosen != nullptr)
        result->append(pair.chosen->deepCopy());
    return result;
}

std::unique_ptr<CursorList<Contour>> commonRegion(CursorList<Contour>& list) {
    std::vector<Contour*> contours;
    for (Contour& c : list)
        if (takesPart(c)) contours.push_back(&c);
    // The result so far: a contour of `list` or one made here (then owned).
    Contour* region = nullptr;
    std::unique_ptr<Contour> owned;
    for (std::size_t i = 0; i < contours.size(); ++i)
        for (std::size_t j = i + 1; j < contours.size(); ++j) {
            PairResult pair = region == nullptr ? intersectPair(*contours[i], *contours[j])
                                                : intersectPair(*region, *contours[i]);
            if (pair.made) {
                owned = std::move(pair.made);
                region = owned.get();
            } else if (pair.chosen != region) {
                region = pair.chosen;
                owned.reset();
            }
        }
    auto result = std::make_unique<CursorList<Contour>>();
    if (region != nullptr) result->append(owned ? owned.release() : region->deepCopy());
    for (Contour& c : list)
        c.visited = false;
    return result;
}

} // namespace vek
