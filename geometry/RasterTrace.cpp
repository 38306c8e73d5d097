#include "geometry/RasterTrace.hpp"

#include "geometry/Primitives.hpp"

#include <cmath>

namespace vek {

Vertex* VertexPool::make(float x, float y, float z) {
    return vertices_.emplace_back(std::make_unique<Vertex>(x, y, z)).get();
}

void VertexPool::keepOnly(const std::unordered_set<Vertex*>& kept) {
    // The kept vertices now belong to the paths that hold them.
    for (std::unique_ptr<Vertex>& v : vertices_)
        if (kept.count(v.get()) != 0) (void)v.release();
    vertices_.clear();
}

RasterFrame::RasterFrame(float t)
    : theta(t), sinTheta(std::sin(t)), cosTheta(std::cos(t)),
      sigma(double(t) > 1.570796325 && double(t) < 4.7123889750 ? -1.0f : 1.0f) {}

namespace {

// The vertex of smallest sweep, the first one on a tie; null for an empty contour.
Vertex* lowestVertex(const Contour& c, const RasterFrame& frame, int& count) {
    Vertex* best = c.start;
    count = 0;
    if (best == nullptr) return nullptr;
    float lowest = frame.sweep(*best);
    for (Vertex* v = c.start;;) {
        ++count;
        const float f = frame.sweep(*v);
        if (f < lowest) {
            lowest = f;
            best = v;
        }
        v = v->next;
        if (v == nullptr || v == c.start) break;
    }
    return best;
}

// Chains the run from its first vertex to its last (forward) or the other way round,
// replacing whatever links its vertices had.
void chainRun(const std::vector<Vertex*>& run, bool forward) {
    for (Vertex* v : run)
        v->next = v->prev = nullptr;
    const int n = static_cast<int>(run.size());
    for (int i = 0; i + 1 < n; ++i) {
        Vertex* a = forward ? run[i] : run[n - 1 - i];
        Vertex* b = forward ? run[i + 1] : run[n - 2 - i];
        a->next = b;
        b->prev = a;
    }
}

bool holdsPoint(const std::vector<Vertex*>& run, const Vertex& q) {
    for (const Vertex* v : run)
        if (v->equal(q)) return true;
    return false;
}

// The state of the walk round one contour: the odd line whose run is pending (0: none) and
// the run collected since.
struct RunState {
    int pending = 0;
    std::vector<Vertex*> run;

    void crossed(int line, Vertex* x) {
        if (line % 2 == 1) {
            if (pending != 0)
                run.clear();
            else
                pending = line;
            run.push_back(x);
            return;
        }
        if (pending != 0) {
            run.push_back(x);
            chainRun(run, pending < line);
            pending = 0;
        }
        run.clear();
    }
};

} // namespace

void traceContour(const Contour& c, const RasterFrame& frame, const ScanLines& lines,
                  CrossingTable& table, VertexPool& pool, const FillForms* forms) {
    int count = 0;
    Vertex* s = lowestVertex(c, frame, count);
    if (s == nullptr) return;
    RunState state;
    state.run.push_back(pool.make(s->x, s->y, s->z));
    std::vector<int> met;
    Vertex* p = s;
    // At most one step per vertex, so a ring with a broken link still ends.
    for (int step = 0; step < count; ++step) {
        Vertex* q = p->next;
        if (q == nullptr) return;
        const float ip = interceptAtAngle(*p, frame.theta);
        const float iq = interceptAtAngle(*q, frame.theta);
        lines.strictlyBetween(ip, iq, forms, met);
        const bool ascending = frame.sigma * iq > frame.sigma * ip;
        const int n = static_cast<int>(met.size());
        for (int i = 0; i < n; ++i) {
            const int line = ascending ? met[i] : met[n - 1 - i];
            Vertex x;
            if (!lineSegmentIntersection(lines.slope(), lines.intercept(line), *q, *p, x)) continue;
            Vertex* crossing = pool.make(x.x, x.y, x.z);
            state.crossed(line, crossing);
            table.add(line, crossing);
        }
        if (state.pending != 0 && !holdsPoint(state.run, *q))
            state.run.push_back(pool.make(q->x, q->y, q->z));
        p = q;
        if (p == s) return;
    }
}

} // namespace vek
