#pragma once

#include "base/Constants.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vek {

// A direction or a normal.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    void set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
    }
    void roundTo(float n);
};

// A point of the model, also the node of contour rings and path chains. Copying by value
// copies every field, links included; `clone` makes a fresh record without links.
// 32 bytes a record, which the pool stores as they are (the heap would take 48 with its
// header): millions of them hold a long part's contours. What only one step needs for a
// few of its vertices (the partner and the labels of a crossing of the common-region step)
// is held by that step beside the rings.
struct Vertex {
    float x = 0, y = 0, z = 0;
    std::int32_t tag = 0; // crossing tag of the contour operations; 0 = none
    Vertex* next = nullptr;
    Vertex* prev = nullptr;

    Vertex() = default;
    Vertex(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    // Records come from a pool of slots, in address order per thread (base/SlotPool.hpp):
    // contours are made and freed by the million, and a ring made vertex by vertex then
    // lies in address order for its walks.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* record) noexcept;

    void set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
    }
    // True when the planar distance is not greater than POINT_TOLERANCE. Inline: the
    // chaining of a layer asks it millions of times.
    bool equal(const Vertex& o) const { return withinTolerance(x - o.x, y - o.y); }
    // The test of equal on the differences of the coordinates (this minus the other), for
    // callers that hold coordinates apart from a Vertex.
    static bool withinTolerance(float dx, float dy) {
        return std::sqrt(dx * dx + dy * dy) <= POINT_TOLERANCE;
    }
    bool notEqual(const Vertex& o) const { return !equal(o); }
    void roundTo(float n);
    // A new vertex at the same coordinates with cleared links and tag.
    Vertex* clone() const { return new Vertex(x, y, z); }
};

// One STL triangle: three corners in file order and the normal as read.
struct Facet {
    Vector3 v[3];
    Vector3 normal;

    Vertex vertex(int i) const { return Vertex(v[i].x, v[i].y, v[i].z); }
    void setVertex(int i, const Vertex& p) { v[i].set(p.x, p.y, p.z); }
    // Largest z starts from 0 and smallest from 1e8, so a facet wholly below z = 0
    // reports 0 as its largest z.
    float maxZ() const;
    float minZ() const;
};

struct BoundingBox {
    float minX = 0, minY = 0, minZ = 0;
    float maxX = 0, maxY = 0, maxZ = 0;
};

} // namespace vek
