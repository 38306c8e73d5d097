/*
 * Checks the records that carry the geometry: linked vertices, the contours and paths built from
 * them, scan lines, and the layer that gathers them. Much of it concerns links and ownership:
 * which copies share neighbours, which make new vertices, and whether next, prev, start and tail
 * still agree after a change. Contours and paths are walked the same way, with reset first and
 * then next until it returns false. Vertices built for a contour or path are handed over to it,
 * and deep copies come back as raw pointers that the caller must own.
 */
#include "base/Contour.hpp"
#include "base/Layer.hpp"
#include "base/Path.hpp"
#include "base/ScanLine.hpp"
#include "base/Vertex.hpp"
#include "model/CutOrigin.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace vek {
namespace {

using Points = std::vector<std::pair<float, float>>;

TEST(Vertex, EqualityIsPlanarWithinOneTenThousandthOfAMillimetre) {
    struct Case {
        const char* what;
        Vertex a, b;
        bool equal;
    };
    // The measure is the distance in the plane, with the limit itself still counting as equal. The
    // diagonal row is 0.00007 × √2 ≈ 0.000099 mm, just inside, and points 50 mm apart in z alone
    // are equal.
    const std::vector<Case> cases = {
        {"0.0001 mm apart in x", {0, 0, 0}, {0.0001f, 0, 0}, true},
        {"0.00011 mm apart in x", {0, 0, 0}, {0.00011f, 0, 0}, false},
        {"0.00011 mm apart in y away from the origin", {3, 2, 0}, {3, 2.00011f, 0}, false},
        {"0.00005 mm apart in y away from the origin", {3, 2, 0}, {3, 2.00005f, 0}, true},
        {"diagonal 0.000099 mm", {0, 0, 0}, {0.00007f, 0.00007f, 0}, true},
        {"z alone differs", {1, 1, 0}, {1, 1, 50}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.equal(c.b), c.equal) << c.what;
        EXPECT_EQ(c.a.notEqual(c.b), !c.equal) << c.what;
    }
}

TEST(Vertex, CopyKeepsLinksAndCloneClearsThem) {
    Vertex other(9, 9);
    Vertex v(1.23456f, -2.5f, 3);
    // The neighbour lives on the stack, so a Vertex must not delete what its links point to. The
    // plain copy shares these pointers without the neighbour knowing of it.
    v.next = v.prev = &other;
    v.tag = 4;
    const Vertex copy = v;
    EXPECT_EQ(copy.next, &other);
    EXPECT_EQ(copy.prev, &other);
    EXPECT_EQ(copy.tag, 4);
    // A clone belongs to no chain yet: it keeps the coordinates, but its links and tag start out
    // cleared, and the caller has to free it.
    std::unique_ptr<Vertex> fresh(v.clone());
    EXPECT_EQ(fresh->x, v.x);
    EXPECT_EQ(fresh->next, nullptr);
    EXPECT_EQ(fresh->prev, nullptr);
    EXPECT_EQ(fresh->tag, 0);
    v.roundTo(2);
    EXPECT_EQ(v.x, 1.23f);
    EXPECT_EQ(v.y, -2.5f);
}

// A cut point carries its facet and the part of it it was cut from in its tag; a facet too
// large to tag, or none, leaves the point unknown, to be joined by the tolerance alone.
TEST(CutOrigin, TheTagCarriesTheFacetAndTheCutCodeUntilCleared) {
    struct Case {
        std::int32_t facet;
        CutFrom from;
        std::int32_t facetRead;
        CutFrom fromRead;
    };
    // Facet 0 has to read back as 0 although a cleared tag of 0 reads as -1, so its tag cannot be
    // 0. The facet survives an Unknown cut code, but one step past MAX_TAGGED_FACET both parts are
    // dropped.
    const Case cases[] = {
        {0, CutFrom::Edge01, 0, CutFrom::Edge01},
        {7, CutFrom::Corner2, 7, CutFrom::Corner2},
        {123456, CutFrom::Unknown, 123456, CutFrom::Unknown},
        {MAX_TAGGED_FACET, CutFrom::Edge02, MAX_TAGGED_FACET, CutFrom::Edge02},
        {MAX_TAGGED_FACET + 1, CutFrom::Edge12, -1, CutFrom::Unknown},
        {-1, CutFrom::Corner0, -1, CutFrom::Unknown},
    };
    for (const Case& c : cases) {
        Vertex v(1, 2, 3);
        setCutOrigin(v, c.facet, c.from);
        EXPECT_EQ(cutFacetOf(v), c.facetRead) << c.facet;
        EXPECT_EQ(cutFromOf(v), c.fromRead) << c.facet;
        clearCutOrigin(v);
        EXPECT_EQ(v.tag, 0);
        EXPECT_EQ(cutFacetOf(v), -1);
    }
}

TEST(Facet, ZRangeStartsFromZeroAndFromOneHundredMillion) {
    Facet below;
    below.setVertex(0, Vertex(0, 0, -3));
    below.setVertex(1, Vertex(1, 0, -1));
    below.setVertex(2, Vertex(0, 1, -2));
    // Not -1, the highest corner: the search for the maximum starts from 0, so a facet wholly
    // below zero reports 0. The minimum starts from 100000000 and finds the true -3.
    EXPECT_EQ(below.maxZ(), 0.0f);
    EXPECT_EQ(below.minZ(), -3.0f);
    Facet above;
    above.setVertex(0, Vertex(0, 0, 2));
    above.setVertex(1, Vertex(0, 0, 5));
    above.setVertex(2, Vertex(0, 0, 3));
    EXPECT_EQ(above.maxZ(), 5.0f);
    EXPECT_EQ(above.minZ(), 2.0f);
}

TEST(Contour, NewContourIsEmptyArmedAndUnclassified) {
    Contour c;
    EXPECT_EQ(c.start, nullptr);
    EXPECT_TRUE(c.armed);
    EXPECT_EQ(c.classification, CLASS_UNDECIDED);
    EXPECT_FALSE(c.isOpen);
    EXPECT_EQ(c.islandIndex, 0);
    EXPECT_EQ(c.sequenceNumber, 0);
    Vertex dummy;
    // Starts out non-null to prove that a failed next also clears the caller's pointer.
    Vertex* out = &dummy;
    EXPECT_FALSE(c.next(out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(c.vertexCount(), 0);
}

TEST(Contour, RingWalkDeliversEveryVertexOnceFromStart) {
    std::unique_ptr<Contour> c(test::makeRing({{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
    // The second round shows that reset is enough to walk again and that the first walk left the
    // ring unchanged.
    for (int round = 0; round < 2; ++round) {
        c->reset();
        Points seen;
        Vertex* v = nullptr;
        while (c->next(v))
            seen.emplace_back(v->x, v->y);
        EXPECT_EQ(seen, (Points{{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
    }
    EXPECT_EQ(c->vertexCount(), 4);
    // 2 + 1 + 2 + 1, which includes the closing edge from the last vertex back to the start.
    EXPECT_EQ(c->perimeter(), 6.0f);
}

TEST(Contour, ReverseTurnsAClosedRingAroundItsStartAndLeavesAnOpenOne) {
    std::unique_ptr<Contour> c(test::makeRing({{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
    c->reverse();
    // The start vertex keeps its place and only the direction changes, so a second reversal
    // restores the first order.
    EXPECT_EQ(test::ringPoints(*c), (Points{{0, 0}, {0, 1}, {2, 1}, {2, 0}}));
    c->reverse();
    EXPECT_EQ(test::ringPoints(*c), (Points{{0, 0}, {2, 0}, {2, 1}, {0, 1}}));

    std::unique_ptr<Contour> open(test::makeRing({{0, 0}, {1, 0}, {1, 1}}));
    open->start->prev->next = nullptr; // cut the ring after its last vertex
    // This has to come second, because the line above reaches the last vertex through start->prev.
    open->start->prev = nullptr;
    open->isOpen = true;
    open->reverse();
    EXPECT_EQ(test::ringPoints(*open), (Points{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(open->vertexCount(), 3);
    open->reset();
    Vertex* v = nullptr;
    int walked = 0;
    // An open chain never comes back to its start, so the walk has to end at the null next of the
    // last vertex.
    while (open->next(v))
        ++walked;
    EXPECT_EQ(walked, 3);
}

TEST(Contour, DeepCopyMakesNewVerticesInTheSameOrder) {
    std::unique_ptr<Contour> c(test::makeRing({{0, 0}, {3, 0}, {0, 4}}));
    c->classification = CLASS_MATERIAL;
    c->islandIndex = 5;
    Vertex* v = nullptr;
    c->reset();
    // Leaves the source one step into its walk; the copy must still hold all three vertices from
    // the start and be armed for a walk of its own.
    c->next(v);
    std::unique_ptr<Contour> copy(c->deepCopy());
    EXPECT_EQ(test::ringPoints(*copy), test::ringPoints(*c));
    EXPECT_NE(copy->start, c->start);
    EXPECT_EQ(copy->classification, CLASS_MATERIAL);
    EXPECT_FALSE(copy->isOpen);
    EXPECT_TRUE(copy->armed);
    // The copied ring must be closed backwards too: the vertex before the start is the last one,
    // (0, 4).
    EXPECT_EQ(copy->start->prev->x, 0.0f);
    EXPECT_EQ(copy->start->prev->y, 4.0f);
}

TEST(Contour, InsertAfterStartGivesATriangleItsFourthVertex) {
    std::unique_ptr<Contour> c(test::makeRing({{0, 0}, {2, 0}, {0, 2}}));
    // The contour takes over the new vertex and frees it with the rest of its ring.
    c->insertAfterStart(new Vertex(1, 0));
    EXPECT_EQ(test::ringPoints(*c), (Points{{0, 0}, {1, 0}, {2, 0}, {0, 2}}));
    // The old second vertex, (2, 0), must point back to the inserted one; a walk along next alone
    // would not notice a stale prev.
    EXPECT_EQ(c->start->next->next->prev, c->start->next);
}

// An open chain through the points, as a path.
Path* makePath(const Points& points) {
    return new Path(test::makeChain(points));
}

// Resets first, so the result does not depend on how far an earlier walk got, and leaves the path
// at its end.
Points walk(Path& p) {
    Points out;
    p.reset();
    Vertex* v = nullptr;
    while (p.next(v))
        out.emplace_back(v->x, v->y);
    return out;
}

TEST(Contour, AnOpenChainEnteredInItsMiddleFreesEveryVertex) {
    // Path ordering turns the start of every contour, open chains included; the sanitizer
    // build reports any vertex before the start that the destructor would miss.
    auto* chain = new Contour();
    chain->isOpen = true;
    chain->setRing(test::makeChain({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    chain->start = chain->start->next->next;
    // Counting runs forward from the start, so only (2, 0) and (3, 0) are seen. The two vertices
    // before it can be reached only through prev, and the destructor has to go back for them.
    EXPECT_EQ(chain->vertexCount(), 2);
    delete chain;
}

TEST(Path, WalksFromHeadToTailAndReversesIntoNewVertices) {
    std::unique_ptr<Path> p(makePath({{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(p->tail, p->last());
    EXPECT_EQ(p->tail->y, 1.0f);
    EXPECT_EQ(walk(*p), (Points{{0, 0}, {1, 0}, {1, 1}}));
    Vertex* out = nullptr;
    // A finished walk stays finished: next keeps returning false and a null pointer until reset is
    // called.
    EXPECT_FALSE(p->next(out));
    EXPECT_EQ(out, nullptr);

    p->islandIndex = 3;
    p->sequenceNumber = 7;
    // Kept only for comparing addresses; it must not be followed once reverseInPlace has replaced
    // the vertices.
    const Vertex* oldHead = p->head;
    p->reverseInPlace();
    EXPECT_NE(p->head, oldHead);
    EXPECT_EQ(walk(*p), (Points{{1, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(p->tail, p->last());
    // The tail is now (0, 0) and its prev is (1, 0), so the back links were rebuilt along with the
    // order.
    EXPECT_EQ(p->tail->prev->x, 1.0f);
    EXPECT_EQ(p->islandIndex, 3);
    EXPECT_EQ(p->sequenceNumber, 7);

    std::unique_ptr<Path> copy(p->deepCopy());
    EXPECT_EQ(walk(*copy), walk(*p));
    EXPECT_EQ(copy->sequenceNumber, 7);
}

TEST(ScanLine, FromTwoPoints) {
    struct Case {
        const char* what;
        Vertex p1, p2;
        float m, b, verticalX;
    };
    // Points within the vertex tolerance give a line of zeros. For a vertical line, 2.00003 and
    // 2.00001 both round to 2, so m and b take 100000000 and verticalX holds the x; a horizontal
    // line has that large value in verticalX instead. In the last row 1.00004 becomes 1, so m = 4
    // / 2 = 2 and b = 0 - 2 × 1 = -2.
    const std::vector<Case> cases = {
        {"equal points", {1, 1}, {1.00005f, 1}, 0, 0, 0},
        {"slope one through the origin", {2, 2}, {1, 1}, 1, 0, 0},
        {"horizontal", {0, 3}, {5, 3}, 0, 3, 100000000},
        {"vertical", {2.00003f, 0}, {2.00001f, 5}, 100000000, 100000000, 2.0f},
        {"x rounded to 4 decimals before the slope", {1.00004f, 0}, {3, 4}, 2, -2, 0},
    };
    for (const Case& c : cases) {
        const ScanLine s(c.p1, c.p2);
        EXPECT_EQ(s.m, c.m) << c.what;
        EXPECT_EQ(s.b, c.b) << c.what;
        EXPECT_EQ(s.verticalX, c.verticalX) << c.what;
        EXPECT_EQ(s.crossings.count(), 0) << c.what;
    }
}

TEST(Layer, DeepCopyCopiesEveryListAndClearFillDropsOnlyTheFill) {
    Layer layer;
    EXPECT_EQ(layer.z, 0.0f);
    EXPECT_EQ(layer.layerNumber, 0);
    EXPECT_FALSE(layer.filled);
    layer.z = 0.508f;
    layer.layerNumber = 2;
    layer.filled = true;
    layer.params.setLayerThickness(0.254f);
    layer.contours.append(test::makeRing({{0, 0}, {1, 0}, {1, 1}}));
    layer.contourPasses.append(test::makeRing({{0, 0}, {1, 0}, {1, 1}}));
    layer.rasterBoundaries.append(test::makeRing({{0, 0}, {1, 0}, {1, 1}}));
    layer.rasterPaths.append(makePath({{0, 0}, {1, 1}}));
    layer.supportPaths.append(makePath({{0, 0}, {1, 1}}));
    std::unique_ptr<Layer> copy(layer.deepCopy());
    EXPECT_EQ(copy->z, 0.508f);
    EXPECT_EQ(copy->layerNumber, 2);
    EXPECT_TRUE(copy->filled);
    EXPECT_EQ(copy->params, layer.params);
    EXPECT_EQ(copy->contours.count(), 1);
    // Equal counts would also fit a copy that shares its contours; different addresses show that
    // the contour itself was duplicated.
    EXPECT_NE(copy->contours.front(), layer.contours.front());
    EXPECT_EQ(copy->rasterPaths.count(), 1);
    EXPECT_EQ(copy->supportPaths.count(), 1);
    // Contour passes, raster boundaries and raster paths go, while the sliced contours and the
    // support paths stay, so a layer can be filled again without slicing it anew.
    layer.clearFill();
    EXPECT_EQ(layer.contourPasses.count(), 0);
    EXPECT_EQ(layer.rasterBoundaries.count(), 0);
    EXPECT_EQ(layer.rasterPaths.count(), 0);
    EXPECT_EQ(layer.contours.count(), 1);
    EXPECT_EQ(layer.supportPaths.count(), 1);
}

} // namespace
} // namespace vek
