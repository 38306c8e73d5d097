#include "geometry/PassMerger.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/CrossingTagger.hpp"
#include "geometry/ParityIndex.hpp"

#include <memory>
#include <vector>

namespace vek {

namespace {

bool hasPositiveTag(const Contour& c) {
    bool any = false;
    forEachVertex(c, [&](const Vertex& v) {
        if (v.tag > 0) any = true;
    });
    return any;
}

// Box of a loop as boundingBox gives it. A vertex with a NaN coordinate is left out, which
// is safe: its edges never cross anything.
EdgeBox loopBox(const Contour& c) {
    EdgeBox b;
    boundingBox(&c, b.minX, b.maxX, b.minY, b.maxY);
    return b;
}

void tagAllPairs(CursorList<Contour>& list, EdgeSearch search) {
    std::vector<Contour*> loops;
    for (Contour& c : list) {
        c.reset();
        if (!c.isOpen) loops.push_back(&c);
    }
    std::vector<EdgeBox> boxes;
    for (Contour* c : loops)
        boxes.push_back(loopBox(*c));
    int counter = 0;
    const int n = static_cast<int>(loops.size());
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Loops whose boxes stay apart cannot cross: the segment test only accepts a
            // point inside both edges' boxes.
            if (search == EdgeSearch::Indexed && !boxesTouch(boxes[i], boxes[j])) continue;
            const int found = tagCrossings(*loops[i], *loops[j], counter, search);
            if (found > 0 && search == EdgeSearch::Indexed) {
                boxes[i] = loopBox(*loops[i]);
                boxes[j] = loopBox(*loops[j]);
            }
            counter += found;
        }
        loops[i]->visited = true;
    }
}

// Splices the first contour (in list order) that shares a tag with another; false when no
// contour can be spliced any more.
bool spliceFirstPair(CursorList<Contour>& list) {
    for (Contour& a : list) {
        if (a.visited || a.isOpen) continue;
        if (!hasPositiveTag(a)) {
            a.visited = true;
            continue;
        }
        for (Contour& b : list) {
            if (&b == &a || b.isOpen || !hasPositiveTag(b)) continue;
            std::unique_ptr<CursorList<Contour>> parts = spliceAtTags(a, b);
            if (parts == nullptr) continue;
            std::vector<Contour*> made;
            for (Contour& c : *parts)
                made.push_back(&c);
            parts->detachAll();
            for (Contour* c : made)
                list.append(c);
            Contour* pa = &a;
            Contour* pb = &b;
            list.remove(pa);
            list.remove(pb);
            pa->releaseRing();
            pb->releaseRing();
            delete pa;
            delete pb;
            return true;
        }
        // Shares no tag with any contour now in the list, and never will.
        a.visited = true;
    }
    return false;
}

void spliceAll(CursorList<Contour>& list) {
    for (Contour& c : list)
        c.visited = false;
    while (spliceFirstPair(list)) {
    }
}

Contour* firstUnvisited(CursorList<Contour>& list) {
    for (Contour& c : list) {
        if (c.visited) continue;
        if (!c.isOpen && c.start != nullptr) return &c;
        c.visited = true;
    }
    return nullptr;
}

void filterByParity(CursorList<Contour>& list, EdgeSearch search) {
    for (Contour& c : list)
        c.reset();
    std::unique_ptr<ParityIndex> index;
    if (search == EdgeSearch::Indexed) index = std::make_unique<ParityIndex>(list);
    const auto parity = [&](const Contour& c) {
        return index ? index->test(c) : leftSideParity(list, c);
    };
    while (Contour* c = firstUnvisited(list)) {
        ParityResult r = parity(*c);
        if (r == ParityResult::Undecided) {
            c->start = c->start->next;
            r = parity(*c);
        }
        if (r == ParityResult::LeftOutside) {
            if (index) index->forget(*c);
            list.remove(c);
            delete c;
        } else {
            c->visited = true;
        }
    }
}

} // namespace

void mergeLoops(CursorList<Contour>& list, EdgeSearch search) {
    tagAllPairs(list, search);
    spliceAll(list);
    filterByParity(list, search);
}

} // namespace vek
