#include "model/SlicerChain.hpp"

#include "model/CutPointIndex.hpp"
#include "model/SlicerParts.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace vek {

namespace {

class LayerChainer {
  public:
    explicit LayerChainer(std::span<const CutEnd> ends)
        : ends_(ends), state_(ends.size(), EndState::Listed), index_(ends) {}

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
    static std::size_t partner(std::size_t i) { return i ^ 1U; }

    void discard(std::size_t i) {
        if (state_[i] == EndState::Listed) index_.remove(i);
        if (state_[i] != EndState::Claimed) state_[i] = EndState::Discarded;
    }
    void claim(std::size_t i) {
        if (state_[i] == EndState::Listed) index_.remove(i);
        state_[i] = EndState::Claimed;
    }
    // The listed ends equal to end i, rising, into equal_.
    const std::vector<std::uint32_t>& allEqual(std::size_t i) {
        index_.findAllEqualToEnd(i, equal_);
        return equal_;
    }

    void chainFrom(std::size_t ia, CursorList<Contour>& contours) {
        const std::size_t ib = partner(ia);
        if (equalEnds(ends_[ib], ends_[ia])) {
            discard(ia);
            discard(ib);
            return;
        }
        claim(ia);
        claim(ib);
        chain_.assign({static_cast<std::uint32_t>(ia), static_cast<std::uint32_t>(ib)});
        const bool closed = extend();
        // A closed chain's end came back to a: it is dropped, a closes the ring.
        if (closed) chain_.pop_back();
        for (const std::uint32_t m : allEqual(ia))
            discard(m);
        contours.append(makeSliceContour(ends_, chain_, closed));
    }

    // Grows the chain at its end; true when the end came back to the chain's first end.
    bool extend() {
        for (;;) {
            const std::size_t end = chain_.back();
            if (equalEnds(ends_[end], ends_[chain_.front()])) return true;
            const std::size_t before = chain_[chain_.size() - 2];
            std::size_t extended = ends_.size();
            // Claiming c removes no end equal to end, so the ends found at first are all
            // there is to go through.
            for (const std::uint32_t m : allEqual(end)) {
                const std::size_t c = partner(m);
                if (extended == ends_.size() && !equalEnds(ends_[c], ends_[end]) &&
                    !equalEnds(ends_[c], ends_[before])) {
                    claim(c);
                    extended = c;
                }
                discard(m);
            }
            if (extended == ends_.size()) return false;
            chain_.push_back(static_cast<std::uint32_t>(extended));
        }
    }

    std::span<const CutEnd> ends_;
    std::vector<EndState> state_;
    CutPointIndex index_;
    std::vector<std::uint32_t> chain_;
    std::vector<std::uint32_t> equal_;
};

} // namespace

void chainCutEnds(std::span<const CutEnd> ends, CursorList<Contour>& contours) {
    LayerChainer(ends).run(contours);
    contours.reset();
}

} // namespace vek
