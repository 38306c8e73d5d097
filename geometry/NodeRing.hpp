#pragma once

#include "base/Contour.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace vek {

// One vertex of a NodeRing: its position and the number of the next node (-1 past the tail
// of a broken ring).
struct RingNode {
    float x, y, z;
    std::int32_t next;
};

// The node's position as a vertex, for the tests written on vertices.
inline Vertex vertexOf(const RingNode& n) {
    return {n.x, n.y, n.z};
}

// A ring held as an array while it is walked many times (cleaned up, cut into loops). On
// linked vertex records scattered over the heap each visit is a cache miss; here the
// positions and links of a whole ring share a few hundred kilobytes.
// Vertex records are made only for the loops that are handed over: the ring's own records
// are relinked, nodes added by a split get new ones. Whatever is never handed over is freed
// with the NodeRing.
class NodeRing {
  public:
    // An empty ring, to be built node by node.
    NodeRing();
    // Takes the ring of `ring` (which is left without one), node 0 being its start; the
    // node of its cursor is followed too.
    explicit NodeRing(Contour& ring);
    ~NodeRing();
    NodeRing(const NodeRing&) = delete;
    NodeRing& operator=(const NodeRing&) = delete;

    const RingNode& operator[](std::int32_t k) const { return nodes_[k]; }
    std::int32_t size() const { return static_cast<std::int32_t>(nodes_.size()); }
    // Where the ring is entered (node 0 until a clean-up pass removes it).
    std::int32_t start() const { return start_; }
    void setStart(std::int32_t k) { start_ = k; }
    // The node of the taken contour's cursor; -1 when it had none on its ring.
    std::int32_t cursor() const { return cursor_; }
    void setCursor(std::int32_t k) { cursor_ = k; }
    // A node without a vertex record of its own yet; returns its number.
    std::int32_t add(float x, float y, float z);
    void link(std::int32_t from, std::int32_t to) { nodes_[from].next = to; }
    // Turns a closed ring the other way round, start staying where it is.
    void reverse();

    // Gives `into` the ring walked from `start` (linked both ways, closed unless the walk
    // runs off a tail); its nodes belong to the contour from then on.
    void handOver(std::int32_t start, Contour& into);
    // Gives `from`, the contour the ring was taken from, the ring walked from start, with
    // start and cursor on their nodes; its other fields stay as they are. Records handed on
    // take their node's position.
    void handBack(Contour& from);
    // Rounds the position of every node of the ring walked from start to n decimals, as
    // Vertex::roundTo does.
    void roundPositions(float n);

  private:
    // Makes the records the ring walked from `start` lacks; returns its last node.
    std::int32_t makeRecords(std::int32_t start);
    // Links the records of that walk, which belong to a contour from now on; returns the
    // first.
    Vertex* linkRecords(std::int32_t start, std::int32_t last);

    std::vector<RingNode> nodes_;
    std::vector<Vertex*> vertices_; // per node: its record, null when it has none (any more)
    std::int32_t start_ = 0;
    std::int32_t cursor_ = -1;
    Vertex* outsideCursor_ = nullptr; // a taken cursor that was not on the ring
};

// The positions of a contour's ring (or chain) from start, as nodes linked in that order.
std::vector<RingNode> nodesOf(const Contour& c);

// f(node) for every node of the ring walked from `start`; `Nodes` is a NodeRing or the
// nodes of a contour.
template <typename Nodes, typename F>
void forEachNode(const Nodes& ring, std::int32_t start, F&& f) {
    std::int32_t k = start;
    do {
        const RingNode& n = ring[k];
        f(n);
        k = n.next;
    } while (k >= 0 && k != start);
}

// f(u, next(u)) for every edge of the ring walked from `start` (up to the tail of a broken
// one).
template <typename Nodes, typename F>
void forEachNodeEdge(const Nodes& ring, std::int32_t start, F&& f) {
    std::int32_t k = start;
    do {
        const std::int32_t n = ring[k].next;
        if (n < 0) return;
        f(ring[k], ring[n]);
        k = n;
    } while (k != start);
}

} // namespace vek
