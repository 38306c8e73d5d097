#include "model/SlicerClassify.hpp"

#include "base/Messages.hpp"
#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/ParityIndex.hpp"

#include <memory>

namespace vek {

namespace {

// Counts no further than four, so a long ring costs nothing here.
bool hasThreeVertices(const Contour& c) {
    int n = 0;
    for (const Vertex* v = c.start; v != nullptr && n < 4; v = v->next) {
        ++n;
        if (v->next == c.start) break;
    }
    return n == 3;
}

void insertFourthVertex(Contour& c, ParityIndex* index) {
    const Vertex& a = *c.start;
    const Vertex& b = *c.start->next;
    auto* mid = new Vertex((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
    c.insertAfterStart(mid);
    if (index != nullptr) index->splitEdge(c, a, *mid);
}

// Below this many edge tests (contours times edges) the plain walk is quicker than filing
// the edges.
constexpr long long INDEXED_TESTS = 20000;

// The layer's index when it pays, else null.
std::unique_ptr<ParityIndex> indexFor(const Layer& layer) {
    long long contours = 0;
    long long edges = 0;
    for (const Contour& c : layer.contours) {
        ++contours;
        forEachEdge(c, [&](const Vertex&, const Vertex&) { ++edges; });
    }
    if (contours < 2 || contours * edges < INDEXED_TESTS) return nullptr;
    return std::make_unique<ParityIndex>(layer.contours);
}

// The last vertex of an open chain: where the chain stopped for want of a continuation.
const Vertex* tailOf(const Contour& c) {
    const Vertex* v = c.start;
    while (v != nullptr && v->next != nullptr && v->next != c.start)
        v = v->next;
    return v;
}

} // namespace

bool classifyLayer(Layer& layer, int position, Reporter& reporter, bool indexed) {
    const std::unique_ptr<ParityIndex> index = indexed ? indexFor(layer) : nullptr;
    bool reportedOpen = false;
    bool reportedUndecided = false;
    bool retrying = false;
    const Vertex* firstStart = nullptr;
    // The walk restarts at the first contour after every decision; the contours before the
    // current one are then all decided, open or given up (a closed one of classification 2
    // is never passed over otherwise) and already past the triangle rule, so the restart
    // resumes at the current one.
    for (auto it = layer.contours.begin(); it != layer.contours.end();) {
        Contour& c = *it;
        if (hasThreeVertices(c)) insertFourthVertex(c, index.get());
        if (c.isOpen) {
            // Left unclassified, so never filled; the closed contours around it still are.
            if (!reportedOpen) {
                const Vertex* gap = tailOf(c);
                reporter.report(messages::openContours(position, gap != nullptr ? gap->x : 0.0f,
                                                       gap != nullptr ? gap->y : 0.0f),
                                position);
                reportedOpen = true;
            }
            ++it;
            continue;
        }
        // An empty ring (never made by the chaining) has nothing to test.
        if (c.classification != CLASS_UNDECIDED || c.start == nullptr) {
            ++it;
            continue;
        }
        Vertex* e = c.start;
        if (!retrying) firstStart = e;
        ParityResult side = index ? index->test(c) : leftSideParity(layer.contours, c);
        // Round the whole ring without a verdict: the rays kept meeting vertices or lost
        // their own edge to rounding. The normal ray alone still counts rightly.
        if (side == ParityResult::Undecided && retrying && e->next == firstStart)
            side = index ? index->normalSide(c) : normalRaySide(layer.contours, c);
        switch (side) {
        case ParityResult::LeftInside:
            c.classification = CLASS_MATERIAL;
            retrying = false;
            break;
        case ParityResult::LeftOutside:
            c.reverse();
            if (index) index->reversed(c);
            c.classification = CLASS_MATERIAL;
            retrying = false;
            break;
        case ParityResult::Undecided:
            c.start = e->next;
            if (retrying && e == firstStart) {
                // Given up: it keeps classification 2 and the walk goes on without it.
                if (!reportedUndecided)
                    reporter.report(messages::slicingErrors(position), position);
                reportedUndecided = true;
                retrying = false;
                ++it;
                break;
            }
            retrying = true;
            break;
        }
    }
    return !reportedOpen && !reportedUndecided;
}

} // namespace vek
