#include "geometry/PassMerger.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/CrossingTagger.hpp"
#include "geometry/ParityIndex.hpp"
#include "geometry/RingSplice.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vek {

bool hasPositiveTag(const Contour& c) {
    bool any = false;
    forEachVertex(c, [&](const Vertex& v) {
        if (v.tag > 0) any = true;
    });
    return any;
}

namespace {

// Box of a loop as boundingBox gives it. A vertex with a NaN coordinate is left out, which
// is safe: its edges never cross anything.
EdgeBox loopBox(const Contour& c) {
    EdgeBox b;
    boundingBox(&c, b.minX, b.maxX, b.minY, b.maxY);
    return b;
}

void tagAllPairs(CursorList<Contour>& list, const FillForms* forms) {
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
            if (forms == nullptr && !boxesTouch(boxes[i], boxes[j])) continue;
            const int found = tagCrossings(*loops[i], *loops[j], counter, forms);
            if (found > 0 && forms == nullptr) {
                boxes[i] = loopBox(*loops[i]);
                boxes[j] = loopBox(*loops[j]);
            }
            counter += found;
        }
        loops[i]->visited = true;
    }
}

} // namespace

void replaceSpliced(CursorList<Contour>& list, Contour* a, Contour* b,
                    std::unique_ptr<CursorList<Contour>> parts, std::vector<Contour*>& made) {
    made.clear();
    for (Contour& c : *parts)
        made.push_back(&c);
    parts->detachAll();
    for (Contour* c : made)
        list.append(c);
    dropRecordKeepingRing(list, a);
    dropRecordKeepingRing(list, b);
}

namespace {

// Which contours hold each positive tag, and where each contour stands in the list (the
// list only ever loses contours and gains new ones at its end).
class TagIndex {
  public:
    explicit TagIndex(const CursorList<Contour>& list) {
        for (const Contour& c : list)
            add(&c);
    }
    bool hasTag(const Contour* c) const { return !entries_.at(c).tags.empty(); }
    // The contours that share a tag with c, in list order.
    std::vector<Contour*> partners(const Contour* c) const {
        std::vector<Contour*> out;
        for (std::int32_t t : entries_.at(c).tags)
            for (const Contour* h : holders_.at(t))
                if (h != c) out.push_back(const_cast<Contour*>(h));
        std::sort(out.begin(), out.end(), [&](const Contour* x, const Contour* y) {
            return entries_.at(x).order < entries_.at(y).order;
        });
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    void remove(const Contour* c) {
        for (std::int32_t t : entries_.at(c).tags) {
            auto& h = holders_[t];
            h.erase(std::remove(h.begin(), h.end(), c), h.end());
        }
        entries_.erase(c);
    }
    void add(const Contour* c) {
        Entry& e = entries_[c];
        e.order = next_++;
        forEachVertex(*c, [&](const Vertex& v) {
            if (v.tag > 0) e.tags.push_back(v.tag);
        });
        std::sort(e.tags.begin(), e.tags.end());
        e.tags.erase(std::unique(e.tags.begin(), e.tags.end()), e.tags.end());
        for (std::int32_t t : e.tags)
            holders_[t].push_back(c);
    }

  private:
    struct Entry {
        long order = 0;
        std::vector<std::int32_t> tags;
    };
    std::unordered_map<const Contour*, Entry> entries_;
    std::unordered_map<std::int32_t, std::vector<const Contour*>> holders_;
    long next_ = 0;
};

// spliceFirstPair with the partners of a contour looked up by tag: spliceAtTags only
// succeeds on a pair that shares a tag, and fails without a trace on any other, so trying
// only the sharing contours in list order makes the same first splice.
bool spliceFirstPairIndexed(CursorList<Contour>& list, TagIndex& tags) {
    std::vector<Contour*> made;
    for (Contour& a : list) {
        if (a.visited || a.isOpen) continue;
        if (!tags.hasTag(&a)) {
            a.visited = true;
            continue;
        }
        for (Contour* b : tags.partners(&a)) {
            if (b->isOpen) continue;
            std::unique_ptr<CursorList<Contour>> parts = spliceAtTags(a, *b);
            if (parts == nullptr) continue;
            tags.remove(&a);
            tags.remove(b);
            replaceSpliced(list, &a, b, std::move(parts), made);
            for (Contour* c : made)
                tags.add(c);
            return true;
        }
        a.visited = true;
    }
    return false;
}

void spliceAll(CursorList<Contour>& list, const FillForms* forms) {
    for (Contour& c : list)
        c.visited = false;
    if (forms != nullptr) {
        while (forms->spliceFirstPair(list)) {
        }
        return;
    }
    TagIndex tags(list);
    while (spliceFirstPairIndexed(list, tags)) {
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

void filterByParity(CursorList<Contour>& list, const FillForms* forms) {
    for (Contour& c : list)
        c.reset();
    std::unique_ptr<ParityIndex> index;
    if (forms == nullptr) index = std::make_unique<ParityIndex>(list);
    const auto parity = [&](const Contour& c) {
        return index ? index->test(c) : forms->side(list, c);
    };
    while (Contour* c = firstUnvisited(list)) {
        ParityResult r = parity(*c);
        if (r == ParityResult::Undecided) {
            c->start = c->start->next;
            r = parity(*c);
        }
        if (r == ParityResult::LeftOutside) {
            if (index) index->forget(*c);
            takeOut(list, c);
        } else {
            c->visited = true;
        }
    }
}

} // namespace

void mergeLoops(CursorList<Contour>& list, const FillForms* forms) {
    tagAllPairs(list, forms);
    spliceAll(list, forms);
    filterByParity(list, forms);
}

} // namespace vek
