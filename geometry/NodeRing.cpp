#include "geometry/NodeRing.hpp"

#include "base/Rounding.hpp"

#include <new>

namespace vek {

namespace {

// f(vertex, node) along the ring of c from start; the last node links back to the first
// unless the ring ends in a tail.
template <typename F> void walkIntoNodes(const Contour& c, std::vector<RingNode>& nodes, F&& f) {
    for (Vertex* v = c.start; v != nullptr; v = v->next == c.start ? nullptr : v->next) {
        const auto k = static_cast<std::int32_t>(nodes.size());
        nodes.push_back({v->x, v->y, v->z, v->next == nullptr ? -1 : k + 1});
        f(v);
    }
    if (!nodes.empty() && nodes.back().next > 0) nodes.back().next = 0;
}

// Arrays a thread keeps between rings: once it has held a ring as large, a ring grows
// without copies and without fresh pages. A few are kept, for rings alive at once.
constexpr std::size_t SPARE_ARRAYS = 4;
thread_local std::vector<std::vector<RingNode>> spareNodes;
thread_local std::vector<std::vector<Vertex*>> spareRecords;

template <typename T> std::vector<T> takeSpare(std::vector<std::vector<T>>& spares) {
    if (spares.empty()) return {};
    std::vector<T> v = std::move(spares.back());
    spares.pop_back();
    v.clear();
    return v;
}

template <typename T> void keepSpare(std::vector<std::vector<T>>& spares, std::vector<T>& v) {
    if (spares.size() >= SPARE_ARRAYS || v.capacity() == 0) return;
    try {
        spares.push_back(std::move(v));
    } catch (const std::bad_alloc&) {
        // Kept only to save work: without room for it, the array is simply freed.
    }
}

} // namespace

std::vector<RingNode> nodesOf(const Contour& c) {
    std::vector<RingNode> nodes;
    walkIntoNodes(c, nodes, [](Vertex*) {});
    return nodes;
}

NodeRing::NodeRing() : nodes_(takeSpare(spareNodes)), vertices_(takeSpare(spareRecords)) {}

NodeRing::NodeRing(Contour& ring)
    : nodes_(takeSpare(spareNodes)), vertices_(takeSpare(spareRecords)),
      outsideCursor_(ring.cursor) {
    walkIntoNodes(ring, nodes_, [&](Vertex* v) {
        if (v == ring.cursor) {
            cursor_ = static_cast<std::int32_t>(vertices_.size());
            outsideCursor_ = nullptr;
        }
        vertices_.push_back(v);
    });
    // Nothing above can fail once the records are listed, so the contour gives them up only
    // now: on a failed allocation the ring stays where it was.
    ring.releaseRing();
}

NodeRing::~NodeRing() {
    for (Vertex* v : vertices_)
        delete v;
    keepSpare(spareNodes, nodes_);
    keepSpare(spareRecords, vertices_);
}

std::int32_t NodeRing::add(float x, float y, float z) {
    const auto k = static_cast<std::int32_t>(nodes_.size());
    // The records are freed through vertices_ alone, so a failure between the two pushes
    // leaves nothing behind.
    nodes_.push_back({x, y, z, -1});
    vertices_.push_back(nullptr);
    return k;
}

void NodeRing::reverse() {
    std::int32_t previous = start_;
    std::int32_t k = nodes_[start_].next;
    while (k != start_) {
        const std::int32_t n = nodes_[k].next;
        nodes_[k].next = previous;
        previous = k;
        k = n;
    }
    nodes_[start_].next = previous;
}

void NodeRing::handOver(std::int32_t start, Contour& into) {
    const std::int32_t last = makeRecords(start);
    into.setRing(linkRecords(start, last));
}

void NodeRing::handBack(Contour& from) {
    if (nodes_.empty()) return;
    const std::int32_t last = makeRecords(start_);
    Vertex* cursor = cursor_ >= 0 ? vertices_[cursor_] : outsideCursor_;
    from.start = linkRecords(start_, last);
    from.cursor = cursor;
}

void NodeRing::roundPositions(float n) {
    if (nodes_.empty()) return;
    std::int32_t k = start_;
    do {
        RingNode& node = nodes_[k];
        node.x = roundDecimals(node.x, n);
        node.y = roundDecimals(node.y, n);
        node.z = roundDecimals(node.z, n);
        k = node.next;
    } while (k >= 0 && k != start_);
}

std::int32_t NodeRing::makeRecords(std::int32_t start) {
    // Every record is made before any is linked: the new ones belong to this ring until a
    // contour takes them, so a failed allocation loses nothing.
    std::int32_t last = start;
    std::int32_t k = start;
    do {
        if (vertices_[k] == nullptr) {
            const RingNode& n = nodes_[k];
            vertices_[k] = new Vertex(n.x, n.y, n.z);
        }
        last = k;
        k = nodes_[k].next;
    } while (k >= 0 && k != start);
    return last;
}

Vertex* NodeRing::linkRecords(std::int32_t start, std::int32_t last) {
    const bool closed = nodes_[last].next == start;
    Vertex* first = vertices_[start];
    Vertex* previous = closed ? vertices_[last] : nullptr;
    std::int32_t k = start;
    do {
        Vertex* v = vertices_[k];
        const RingNode& n = nodes_[k];
        v->set(n.x, n.y, n.z);
        v->prev = previous;
        if (previous != nullptr) previous->next = v;
        previous = v;
        vertices_[k] = nullptr;
        k = nodes_[k].next;
    } while (k >= 0 && k != start);
    previous->next = closed ? first : nullptr;
    return first;
}

} // namespace vek
