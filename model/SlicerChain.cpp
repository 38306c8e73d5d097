#include "model/SlicerChain.hpp"

#include "model/CutPointIndex.hpp"
#include "model/SlicerLinearChain.hpp"
#include "model/SlicerParts.hpp"

#include <cstdint>
#include <vector>

namespace vek {

namespace {

// Where a cut point is while its layer is chained.
enum class PointState : std::uint8_t {
    Listed,    // still among the cut points
    Discarded, // destroyed when the layer is done, unless its partner claims it later
    Claimed,   // part of a chain
};

class LayerChainer {
  public:
    explicit LayerChainer(std::vector<Vertex*>& points)
        : points_(points), state_(points.size(), PointState::Listed), index_(points) {}

    void run(CursorList<Contour>& contours) {
        std::size_t head = 0;
        for (;;) {
            while (head < points_.size() && state_[head] != PointState::Listed)
                ++head;
            if (head == points_.size()) break;
            chainFrom(head, contours);
        }
        for (std::size_t i = 0; i < points_.size(); ++i)
            if (state_[i] == PointState::Discarded) delete points_[i];
    }

  private:
    static std::size_t partner(std::size_t i) { return i ^ 1U; }

    void discard(std::size_t i) {
        if (state_[i] == PointState::Listed) index_.remove(i);
        if (state_[i] != PointState::Claimed) state_[i] = PointState::Discarded;
    }
    void claim(std::size_t i) {
        if (state_[i] == PointState::Listed) index_.remove(i);
        state_[i] = PointState::Claimed;
    }
    void discardAllEqual(const Vertex& v) {
        for (std::ptrdiff_t m = index_.findFirstEqual(v); m >= 0; m = index_.findFirstEqual(v))
            discard(static_cast<std::size_t>(m));
    }

    void chainFrom(std::size_t ia, CursorList<Contour>& contours) {
        const std::size_t ib = partner(ia);
        Vertex* a = points_[ia];
        Vertex* b = points_[ib];
        if (b->equal(*a)) {
            discard(ia);
            discard(ib);
            return;
        }
        a->next = b;
        b->prev = a;
        claim(ia);
        claim(ib);
        bool closed = false;
        Vertex* end = points_[extend(ia, ib, closed)];
        if (closed) {
            end->prev->next = a;
            a->prev = end->prev;
            delete end;
        } else {
            end->next = nullptr;
            a->prev = nullptr;
        }
        discardAllEqual(*a);
        contours.append(makeSliceContour(a, closed));
    }

    // Grows the chain started at ia from its end; returns the index of the final end.
    std::size_t extend(std::size_t ia, std::size_t iend, bool& closed) {
        const Vertex& a = *points_[ia];
        for (;;) {
            Vertex* end = points_[iend];
            if (end->equal(a)) {
                closed = true;
                return iend;
            }
            bool extended = false;
            std::size_t newEnd = iend;
            for (std::ptrdiff_t found = index_.findFirstEqual(*end); found >= 0;
                 found = index_.findFirstEqual(*end)) {
                const auto m = static_cast<std::size_t>(found);
                const std::size_t ic = partner(m);
                Vertex* c = points_[ic];
                if (!extended && c->notEqual(*end) && c->notEqual(*end->prev)) {
                    end->next = c;
                    c->prev = end;
                    claim(ic);
                    discard(m);
                    newEnd = ic;
                    extended = true;
                } else {
                    discard(m);
                }
            }
            if (!extended) {
                closed = false;
                return iend;
            }
            iend = newEnd;
        }
    }

    std::vector<Vertex*>& points_;
    std::vector<PointState> state_;
    CutPointIndex index_;
};

} // namespace

void chainLayerIndexed(Layer& layer) {
    std::vector<Vertex*> points;
    points.reserve(static_cast<std::size_t>(layer.cutPoints.count()));
    if (!visitPaired(layer.cutPoints, [&points](Vertex& v) { points.push_back(&v); })) {
        chainLayerLinear(layer);
        return;
    }
    layer.cutPoints.detachAll();
    LayerChainer(points).run(layer.contours);
    layer.contours.reset();
}

} // namespace vek
