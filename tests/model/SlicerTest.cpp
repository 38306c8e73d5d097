/*
 * Follows facets through the slicer's passes and checks what each one leaves behind. Cutting turns
 * every facet that meets a layer's height into a pair of cut points; chaining joins the pairs into
 * contours and uses them up; classifying sets each contour's class and direction, and gives
 * triangles a fourth vertex. The passes work on the same layers and must run in that order. Most
 * tests run once with the reference forms and once with a null pointer, which selects the indexed
 * ones, and expect the same result from both.
 */
#include "model/Slicer.hpp"
#include "reference/SlicerReference.hpp"

#include "base/KindDefaults.hpp"
#include "base/Messages.hpp"
#include "geometry/ContourOps.hpp"
#include "model/SlicerParts.hpp"
#include "model/SlicerRechain.hpp"
#include "model/SlicerTestMeshes.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::addBox;
using test::addFacet;
using test::addPrism;
using test::contourVertices;
using test::Point3;
using test::PrismSpec;
using test::RecordingReporter;
using test::updateBox;

// The thickness is set after the kind's defaults, so that they cannot overwrite it. The caller
// owns the solid.
Solid* cube10(float thickness = 0.254f) {
    auto* s = new Solid();
    addBox(*s, {0, 0, 0}, {10, 10, 10});
    updateBox(*s);
    applyKindDefaults(s->params, ProcessKind::Fdm, ParamsOwner::Solid);
    s->params.setLayerThickness(thickness);
    return s;
}

// Only the height is set; the layer's number and parameters stay at their defaults, which is
// enough for running the passes one by one.
Layer* layerAt(float z) {
    auto* l = new Layer();
    l->z = z;
    return l;
}

// Lists x and y in ring or chain order beginning at the contour's start, so a comparison also
// fixes the start and the direction.
std::vector<std::pair<float, float>> planar(const Contour& c) {
    std::vector<std::pair<float, float>> out;
    for (const Vertex& v : contourVertices(c))
        out.emplace_back(v.x, v.y);
    return out;
}

// Slices the solid's facets at one hand-placed height with the given forms (null: indexed).
Layer* sliceOneLayer(Solid& solid, float z, const SliceForms* algorithm) {
    RecordingReporter reporter;
    Slicer slicer(ProcessKind::Fdm, reporter, {algorithm, 1});
    solid.layers.clear();
    solid.layers.append(layerAt(z));
    slicer.cutLayers(solid.layers, solid.facets);
    // The facets are passed a second time so that chaining can follow mesh edges where distance
    // alone would mislead it.
    slicer.chainContours(solid.layers, solid.facets);
    slicer.classifyContours(solid.layers);
    // Use this only for surfaces that close and can be classified: a report of an open contour or
    // an undecided one counts as a failure here.
    EXPECT_TRUE(reporter.entries.empty());
    // The layer still belongs to the solid, so the result is good only while the solid lives and
    // its layers are not cleared.
    return solid.layers.front();
}

TEST(Slicer, TenMillimetreCubeGivesThirtyNineSquareLayers) {
    std::unique_ptr<Solid> solid(cube10());
    RecordingReporter reporter;
    Slicer slicer(ProcessKind::Fdm, reporter);
    EXPECT_EQ(slicer.sliceUniform(*solid), SliceOutcome::Done);
    EXPECT_TRUE(reporter.entries.empty());
    // 10 / 0.254 is 39.37, so 39 layers fit and the last one lies at about 9.906.
    ASSERT_EQ(solid->layers.count(), 39);
    float z = 0;
    int k = 0;
    for (const Layer& layer : solid->layers) {
        // The height is summed step by step as the plan does it. A product such as 39 * 0.254f may
        // round differently and fail the exact comparison.
        z = z + 0.254f;
        ++k;
        EXPECT_EQ(layer.z, z);
        EXPECT_EQ(layer.layerNumber, k);
        EXPECT_EQ(layer.params.layerNumber(), k);
        EXPECT_EQ(layer.params.angleIncrement(), HALF_PI);
        EXPECT_EQ(layer.cutPoints.count(), 0);
        ASSERT_EQ(layer.contours.count(), 1);
        const Contour& c = *layer.contours.front();
        EXPECT_FALSE(c.isOpen);
        EXPECT_EQ(c.classification, CLASS_MATERIAL);
        EXPECT_EQ(c.islandIndex, -1);
        EXPECT_TRUE(isCounterClockwise(&c));
        // Each wall is two triangles, and the plane also crosses the diagonal between them. Four
        // vertices show that these extra points on the straight sides were removed.
        EXPECT_EQ(c.vertexCount(), 4);
        // signedArea is negative for a counter-clockwise contour, so the 10 by 10 outline gives
        // -100.
        EXPECT_FLOAT_EQ(signedArea(&c), -100.0f);
    }
    EXPECT_LT(solid->layers.back()->z, 10.0f);
    EXPECT_EQ(solid->params.layerNumber(), 39);
}

TEST(Slicer, SliceFromRecordsRunsEveryPassOnTheRecordedStack) {
    std::unique_ptr<Solid> solid(cube10());
    CursorList<LayerParams> records;
    // 2.5 and its multiples are exact in binary, so four records end on exactly 10.0 and not
    // merely close to it.
    for (float t : {2.5f, 2.5f, 2.5f, 2.5f}) {
        auto* r = new LayerParams();
        r->setLayerThickness(t);
        records.append(r);
    }
    RecordingReporter reporter;
    EXPECT_EQ(Slicer(ProcessKind::SlsWinMark, reporter).sliceFromRecords(*solid, records),
              SliceOutcome::Done);
    EXPECT_TRUE(reporter.entries.empty());
    // The top at exactly 10 mm is kept; it lies in the top face and gives its edges.
    std::vector<float> z;
    for (const Layer& layer : solid->layers) {
        z.push_back(layer.z);
        ASSERT_EQ(layer.contours.count(), 1);
        EXPECT_EQ(layer.contours.front()->classification, CLASS_MATERIAL);
        EXPECT_EQ(layer.params.layerThickness(), 2.5f);
    }
    EXPECT_EQ(z, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
}

TEST(Slicer, SolidThinnerThanOneLayerGivesNoLayerAndNoMessage) {
    Solid solid;
    addBox(solid, {0, 0, 0}, {5, 5, 0.2f});
    updateBox(solid);
    solid.params.setLayerThickness(0.254f);
    RecordingReporter reporter;
    // The first height, 0.254, is already above the top at 0.2. Done therefore does not promise
    // that there is a layer to work with.
    EXPECT_EQ(Slicer(ProcessKind::Fdm, reporter).sliceUniform(solid), SliceOutcome::Done);
    EXPECT_EQ(solid.layers.count(), 0);
    EXPECT_TRUE(reporter.entries.empty());
}

TEST(Slicer, TooLargeInXOrYIsSlicedInFullAndSaidSo) {
    struct Case {
        Point3 hi;
        SliceOutcome outcome;
    };
    // A side of exactly 254 still passes and 254.1 does not. Each of x and y is enough by itself
    // to give TooLarge.
    const Case cases[] = {
        {{254, 254, 1}, SliceOutcome::Done},
        {{254.1f, 10, 1}, SliceOutcome::TooLarge},
        {{10, 300, 1}, SliceOutcome::TooLarge},
        {{10, 10, 400}, SliceOutcome::Done}, // z is not checked
    };
    for (const Case& c : cases) {
        Solid solid;
        addBox(solid, {0, 0, 0}, c.hi);
        updateBox(solid);
        solid.params.setLayerThickness(0.254f);
        RecordingReporter reporter;
        EXPECT_EQ(Slicer(ProcessKind::Fdm, reporter).sliceUniform(solid), c.outcome);
        // TooLarge is a notice and not a refusal: the layers are complete, and since nothing is
        // reported the caller learns of it from the outcome alone.
        EXPECT_GT(solid.layers.count(), 0);
        EXPECT_EQ(solid.layers.front()->contours.front()->classification, CLASS_MATERIAL);
        EXPECT_TRUE(reporter.entries.empty());
    }
}

TEST(Slicer, CutFacetTieRules) {
    struct Case {
        const char* name;
        Point3 a, b, c;
        int count;
        Point3 p1, p2;
    };
    // The plane is at z = 0. The order of the two points matters as well: the edge in the plane
    // comes back as (4,0) to (0,0), against the facet's own order. A touch at one vertex still
    // counts as a cut, with both ends on that vertex; chaining drops such segments later.
    const Case cases[] = {
        {"no contact above", {0, 0, 1}, {1, 0, 2}, {0, 1, 3}, 0, {}, {}},
        {"no contact below", {0, 0, -1}, {1, 0, -2}, {0, 1, -3}, 0, {}, {}},
        {"lying in the plane", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, {}, {}},
        {"crossing edges 0-1 and 1-2", {0, 0, -1}, {2, 0, 1}, {2, 2, -1}, 2, {1, 0, 0}, {2, 1, 0}},
        {"crossing edges 0-1 and 0-2", {0, 0, -1}, {2, 0, 1}, {0, 2, 1}, 2, {1, 0, 0}, {0, 1, 0}},
        {"first vertex on the plane, others on both sides",
         {0, 0, 0},
         {2, 0, 1},
         {2, 2, -1},
         2,
         {0, 0, 0},
         {2, 1, 0}},
        {"second vertex on the plane, others on both sides",
         {2, 0, 1},
         {0, 0, 0},
         {2, 2, -1},
         2,
         {0, 0, 0},
         {2, 1, 0}},
        {"third vertex on the plane, others on both sides",
         {2, 0, 1},
         {2, 2, -1},
         {0, 0, 0},
         2,
         {2, 1, 0},
         {0, 0, 0}},
        {"edge in the plane", {0, 0, 0}, {4, 0, 0}, {2, 2, 1}, 2, {4, 0, 0}, {0, 0, 0}},
        {"touching at one vertex", {1, 1, 0}, {2, 0, 1}, {2, 2, 3}, 2, {1, 1, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        Facet f;
        f.v[0].set(c.a.x, c.a.y, c.a.z);
        f.v[1].set(c.b.x, c.b.y, c.b.z);
        f.v[2].set(c.c.x, c.c.y, c.c.z);
        const FacetCut cut = Slicer::cutFacet(f, 0.0f);
        EXPECT_EQ(cut.count, c.count) << c.name;
        // The points mean something only when there is a cut, so they are compared only if both
        // counts are 2.
        if (cut.count != 2 || c.count != 2) continue;
        EXPECT_EQ(cut.p1.x, c.p1.x) << c.name;
        EXPECT_EQ(cut.p1.y, c.p1.y) << c.name;
        EXPECT_EQ(cut.p2.x, c.p2.x) << c.name;
        EXPECT_EQ(cut.p2.y, c.p2.y) << c.name;
        // The height must be exactly that of the plane, also for the interpolated points.
        EXPECT_EQ(cut.p1.z, 0.0f) << c.name;
        EXPECT_EQ(cut.p2.z, 0.0f) << c.name;
    }
}

TEST(Slicer, CutFacetInterpolatesFromTheLowerNumberedVertex) {
    Facet f;
    f.v[0].set(0.1f, 0.3f, 0.0f);
    f.v[1].set(7.7f, 1.9f, 3.0f);
    f.v[2].set(2.2f, 5.5f, 0.5f);
    const float z = 0.254f;
    const FacetCut cut = Slicer::cutFacet(f, z);
    ASSERT_EQ(cut.count, 2);
    // Compared bit for bit, so the order of the operations matters: multiply by the height above
    // the vertex first, then divide by the height of the edge. Here p1.x is 0.1 + 7.6 * 0.254 / 3,
    // about 0.743. Both cut edges begin at vertex 0, so both points are measured from it.
    EXPECT_EQ(cut.p1.x, 0.1f + (7.7f - 0.1f) * (z - 0.0f) / (3.0f - 0.0f));
    EXPECT_EQ(cut.p1.y, 0.3f + (1.9f - 0.3f) * (z - 0.0f) / (3.0f - 0.0f));
    EXPECT_EQ(cut.p2.x, 0.1f + (2.2f - 0.1f) * (z - 0.0f) / (0.5f - 0.0f));
    EXPECT_EQ(cut.p2.y, 0.3f + (5.5f - 0.3f) * (z - 0.0f) / (0.5f - 0.0f));
}

// Each form must get these right on its own, not only agree with the other.
class SlicerForms : public ::testing::TestWithParam<const SliceForms*> {};

TEST_P(SlicerForms, FacetsInThePlaneGiveNothingAndTheirNeighboursGiveTheEdges) {
    // Cut exactly at the top face: the top facets lie in the plane, the walls give their
    // top edges and zero-length touches.
    Solid solid;
    addBox(solid, {0, 0, 0}, {4, 3, 2});
    const Layer& layer = *sliceOneLayer(solid, 2.0f, GetParam());
    ASSERT_EQ(layer.contours.count(), 1);
    const Contour& c = *layer.contours.front();
    EXPECT_FALSE(c.isOpen);
    EXPECT_EQ(c.classification, CLASS_MATERIAL);
    EXPECT_EQ(c.vertexCount(), 4);
    EXPECT_FLOAT_EQ(signedArea(&c), -12.0f);
}

TEST_P(SlicerForms, EdgeProducedTwiceIsUsedOnce) {
    // An octahedron cut at its equator: each equator edge is given by the facet above and
    // by the facet below it.
    Solid solid;
    // The four equator corners in counter-clockwise order, all at z = 1, with one tip above and
    // one below.
    const Point3 e[] = {{2, 1, 1}, {1, 2, 1}, {0, 1, 1}, {1, 0, 1}};
    const Point3 top{1, 1, 2}, bottom{1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        // The upper and the lower facet run along their shared equator edge in opposite
        // directions, as neighbours in a closed surface do.
        addFacet(solid, e[i], e[(i + 1) % 4], top);
        addFacet(solid, e[(i + 1) % 4], e[i], bottom);
    }
    const Layer& layer = *sliceOneLayer(solid, 1.0f, GetParam());
    // The eight facets give eight segments for four edges. The second copy of an edge must neither
    // start a contour of its own nor add vertices. The diamond's diagonals are both 2 long, so its
    // area is 2.
    ASSERT_EQ(layer.contours.count(), 1);
    const Contour& c = *layer.contours.front();
    EXPECT_FALSE(c.isOpen);
    EXPECT_EQ(c.vertexCount(), 4);
    EXPECT_TRUE(isCounterClockwise(&c));
    EXPECT_FLOAT_EQ(signedArea(&c), -2.0f);
}

TEST_P(SlicerForms, VertexOnThePlaneJoinsTheContourWhateverItsPlaceInTheFacet) {
    // A pyramid on a square base, cut at the height of its one raised base corner: that
    // corner is on the plane between vertices on both sides. Turning the vertex order of
    // every facet puts it first, second and third in turn.
    const Point3 base[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 1}, {0, 4, 0}};
    const Point3 apex{2, 2, 4};
    for (int turn = 0; turn < 3; ++turn) {
        Solid solid;
        auto add = [&](Point3 a, Point3 b, Point3 c) {
            const Point3 p[] = {a, b, c};
            // Turning the three corners in a cycle changes which comes first but not the side the
            // facet faces.
            addFacet(solid, p[turn], p[(turn + 1) % 3], p[(turn + 2) % 3]);
        };
        for (int i = 0; i < 4; ++i)
            add(base[i], base[(i + 1) % 4], apex);
        // With one corner raised the base is not flat, so it is two triangles that meet along the
        // diagonal to that corner. At the cutting height they only touch the plane there.
        add(base[0], base[2], base[1]);
        add(base[0], base[3], base[2]);
        const Layer& layer = *sliceOneLayer(solid, 1.0f, GetParam());
        ASSERT_EQ(layer.contours.count(), 1) << turn;
        const Contour& c = *layer.contours.front();
        EXPECT_FALSE(c.isOpen) << turn;
        EXPECT_EQ(c.classification, CLASS_MATERIAL) << turn;
        bool hasCorner = false;
        for (const Vertex& v : contourVertices(c))
            hasCorner |= v.x == 4.0f && v.y == 4.0f;
        EXPECT_TRUE(hasCorner) << turn;
    }
}

TEST_P(SlicerForms, CavityGivesCounterClockwiseOuterAndClockwiseHole) {
    Solid solid;
    addBox(solid, {0, 0, 0}, {10, 10, 10});
    // The last argument makes this box a cavity, whose contours must come out clockwise.
    addBox(solid, {3, 3, 3}, {7, 7, 7}, true);
    updateBox(solid);
    solid.params.setLayerThickness(1.0f);
    RecordingReporter reporter;
    EXPECT_NE(Slicer(ProcessKind::Fdm, reporter, {GetParam(), 2}).sliceUniform(solid),
              SliceOutcome::Refused);
    EXPECT_TRUE(reporter.entries.empty());
    ASSERT_EQ(solid.layers.count(), 9);
    for (const Layer& layer : solid.layers) {
        // Heights 3 and 7 lie in the cavity's bottom and top faces. Those facets give nothing
        // themselves, but the cavity's walls still give its outline there.
        const bool throughCavity = layer.z >= 3 && layer.z <= 7; // its faces count
        ASSERT_EQ(layer.contours.count(), throughCavity ? 2 : 1) << layer.z;
        float outer = 0, hole = 0;
        for (const Contour& c : layer.contours) {
            // Areas are summed by direction: the outer square gives -100 and the 4 by 4 hole,
            // being clockwise, +16. A hole that ran the wrong way would go into the outer sum and
            // spoil both.
            EXPECT_EQ(c.classification, CLASS_MATERIAL);
            (isCounterClockwise(&c) ? outer : hole) += signedArea(&c);
        }
        EXPECT_FLOAT_EQ(outer, -100.0f);
        EXPECT_FLOAT_EQ(hole, throughCavity ? 16.0f : 0.0f);
    }
}

TEST_P(SlicerForms, EachContourNamesAFacetOfItsOwnShellAndLeavesNoTags) {
    // The box's twelve facets come first, the cavity's twelve after them.
    Solid solid;
    addBox(solid, {0, 0, 0}, {10, 10, 10});
    addBox(solid, {3, 3, 3}, {7, 7, 7}, true);
    // sourceFacet is a position in the solid's facet list, so the addresses are collected in the
    // same order to look a facet up.
    std::vector<const Facet*> facets;
    for (const Facet& f : solid.facets)
        facets.push_back(&f);
    const Layer& layer = *sliceOneLayer(solid, 5.0f, GetParam());
    ASSERT_EQ(layer.contours.count(), 2);
    for (const Contour& c : layer.contours) {
        ASSERT_GE(c.sourceFacet, 0);
        ASSERT_LT(c.sourceFacet, 24);
        const bool hole = !isCounterClockwise(&c);
        EXPECT_EQ(c.sourceFacet >= 12, hole);
        // The named facet must really cut this height; being in the right shell is not enough.
        EXPECT_EQ(Slicer::cutFacet(*facets[static_cast<std::size_t>(c.sourceFacet)], 5.0f).count,
                  2);
        // The vertices of a finished contour must carry a tag of 0, whichever form chained them.
        for (const Vertex& v : contourVertices(c))
            EXPECT_EQ(v.tag, 0);
    }
}

// A wall folded back and forth within a few tolerances (a Z seen from above): the fold's
// third corner lies within the tolerance of its first, so the tolerance alone turns the
// chain down there; the corners' own mesh edges still lead round.
void addZFoldPrism(Solid& solid) {
    PrismSpec prism;
    // The second corner, (1,0), and the fourth are only about 0.000085 apart, while the fold
    // between them reaches 0.0002 back to x = 0.9998.
    prism.polygon = {{0, 0},           {1, 0}, {0.9998f, 0.00005f}, {1.00003f, 0.00008f},
                     {1.00003f, 1.0f}, {0, 1}};
    prism.levels = {0, 1};
    addPrism(solid, prism);
}

TEST_P(SlicerForms, FoldNarrowerThanTheToleranceGivesAClosedContour) {
    Solid solid;
    addZFoldPrism(solid);
    const Layer& layer = *sliceOneLayer(solid, 0.5f, GetParam());
    ASSERT_EQ(layer.contours.count(), 1);
    const Contour& c = *layer.contours.front();
    EXPECT_FALSE(c.isOpen);
    EXPECT_EQ(c.classification, CLASS_MATERIAL);
    // The fold and the rounding of coordinates shift the area slightly away from the unit
    // square's, so it is compared with a margin.
    EXPECT_NEAR(signedArea(&c), -1.0f, 1e-4f);

    // The same cut points joined by the tolerance alone stay open.
    solid.layers.clear();
    // Chaining uses up the cut points, so the second attempt needs a new layer and a new cut.
    solid.layers.append(layerAt(0.5f));
    RecordingReporter reporter;
    Slicer slicer(ProcessKind::Fdm, reporter, {GetParam(), 1});
    slicer.cutLayers(solid.layers, solid.facets);
    // Called without the facets, chaining has no mesh edges to follow and can go by distance only.
    slicer.chainContours(solid.layers);
    bool anyOpen = false;
    for (const Contour& k : solid.layers.front()->contours)
        anyOpen |= k.isOpen;
    EXPECT_TRUE(anyOpen);
}

TEST_P(SlicerForms, TriangleContourGetsAFourthVertexAtItsFirstMidpoint) {
    Solid solid;
    PrismSpec prism;
    prism.polygon = {{0, 0}, {6, 0}, {0, 4}};
    prism.levels = {0, 2};
    addPrism(solid, prism);
    const Layer& layer = *sliceOneLayer(solid, 1.0f, GetParam());
    ASSERT_EQ(layer.contours.count(), 1);
    const std::vector<Vertex> v = contourVertices(*layer.contours.front());
    ASSERT_EQ(v.size(), 4u);
    // The midpoint went in after start; a reversal afterwards puts it before start.
    auto isMidpoint = [&](const Vertex& m) {
        // The ring S, M, A, B becomes S, B, A, M when it is reversed with its start kept. In both
        // cases v[0] and v[2] are the ends of the edge that was split, so the same formula serves
        // for M in either place.
        return m.x == (v[0].x + v[2].x) * 0.5f && m.y == (v[0].y + v[2].y) * 0.5f && m.z == 1.0f;
    };
    EXPECT_TRUE(isMidpoint(v[1]) || isMidpoint(v[3]));
}

TEST_P(SlicerForms, OpenSurfaceIsReportedPerLayerWithItsGapAndTheRestIsClassified) {
    // A triangular prism whose middle band (z 1 to 2) misses one wall triangle: at height z
    // the wall y = 0 is missing from x = 6 (z − 1) to x = 6.
    Solid solid;
    PrismSpec prism;
    prism.polygon = {{0, 0}, {6, 0}, {0, 4}};
    prism.levels = {0, 1, 2, 3};
    prism.skipBand = 1;
    addPrism(solid, prism);
    updateBox(solid);
    solid.params.setLayerThickness(0.254f);
    RecordingReporter reporter;
    // An open surface is not refused: its layers are made all the same and the gaps are only
    // reported.
    EXPECT_NE(Slicer(ProcessKind::Fdm, reporter, {GetParam(), 2}).sliceUniform(solid),
              SliceOutcome::Refused);
    std::vector<int> reported;
    for (const auto& e : reporter.entries)
        reported.push_back(e.layer);
    // With steps of 0.254, layer 4 lies at 1.016 and layer 7 at 1.778, both inside the band with
    // the gap. Layer 3 at 0.762 and layer 8 at 2.032 are outside it.
    EXPECT_EQ(reported, (std::vector<int>{4, 5, 6, 7}));
    int k = 0;
    for (const Layer& layer : solid.layers) {
        ++k;
        const bool open = layer.z > 1 && layer.z < 2;
        // One open chain from one side of the gap to the other.
        ASSERT_EQ(layer.contours.count(), 1) << k;
        const Contour& c = *layer.contours.front();
        EXPECT_EQ(c.isOpen, open) << k;
        EXPECT_EQ(c.classification, open ? CLASS_UNDECIDED : CLASS_MATERIAL) << k;
        if (!open) {
            // A closed triangle has three corners and the midpoint that classifying added.
            EXPECT_EQ(c.vertexCount(), 4) << k;
            continue;
        }
        const std::vector<Vertex> v = contourVertices(c);
        const Vertex& head = v.front();
        const Vertex& tail = v.back();
        // The missing triangle narrows towards its upper end: at z = 1.27 the gap runs from x =
        // 1.62 to 6, at 1.778 only from 4.668 to 6.
        const float gapStart = 6.0f * (layer.z - 1.0f);
        for (const Vertex* end : {&head, &tail}) {
            EXPECT_EQ(end->y, 0.0f) << k;
            // The end at x = 6 lies on an upright edge and is exact. The other is interpolated
            // along a slanting edge and needs a margin. As the two ends must also differ in x,
            // there is one on each side of the gap.
            EXPECT_TRUE(end->x == 6.0f || std::fabs(end->x - gapStart) < 1e-4f) << k;
        }
        EXPECT_NE(head.x, tail.x) << k;
        const auto entry = std::find_if(reporter.entries.begin(), reporter.entries.end(),
                                        [&](const auto& e) { return e.layer == k; });
        ASSERT_NE(entry, reporter.entries.end());
        // The message gives the position of the chain's last point, not of its start.
        EXPECT_EQ(entry->message.text, messages::openContours(k, tail.x, tail.y).text) << k;
        EXPECT_EQ(entry->message.caption, messages::openContours(k, tail.x, tail.y).caption);
    }
}

// Runs every SlicerForms test with both choices; the name after the slash in the test output tells
// which one failed.
INSTANTIATE_TEST_SUITE_P(PlainAndIndexed, SlicerForms,
                         ::testing::Values(&reference::sliceForms(), nullptr),
                         [](const auto& info) {
                             return info.param != nullptr ? "Plain" : "Indexed";
                         });

TEST(SlicerClassify, UndecidableRingIsReportedAfterGoingRoundAndTheRestIsClassified) {
    // A two-vertex ring: both rays from the midpoint cross its two edges there, so the parity
    // is never decided. It keeps classification 2; the squares around it and the layer
    // above are classified all the same.
    CursorList<Layer> layers;
    Layer* first = layerAt(1);
    first->contours.append(test::makeRing({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    first->contours.append(test::makeRing({{5, 5}, {6, 6}}));
    first->contours.append(test::makeRing({{20, 20}, {21, 20}, {21, 21}, {20, 21}}));
    first->contours.append(test::makeRing({{7, 7}, {8, 8}}));
    Layer* second = layerAt(2);
    second->contours.append(test::makeRing({{0, 0}, {0, 1}, {1, 0}}));
    layers.append(first);
    layers.append(second);
    // Kept before the call because classifying moves a contour's start from vertex to vertex while
    // it looks for one that decides. On a ring of two, three moves end on the neighbour of the
    // first start.
    Vertex* ringStart = first->contours.begin().nextElement()->start;

    RecordingReporter reporter;
    // False means that some contour stayed undecided, not that the pass stopped early.
    EXPECT_FALSE(Slicer(ProcessKind::Fdm, reporter).classifyContours(layers));
    // One message for the layer, however many of its rings stay undecided.
    ASSERT_EQ(reporter.entries.size(), 1u);
    EXPECT_EQ(reporter.entries[0].message.text, messages::slicingErrors(1).text);
    EXPECT_EQ(reporter.entries[0].message.caption, messages::slicingErrors(1).caption);
    EXPECT_EQ(reporter.entries[0].layer, 1);

    std::vector<int> classes;
    for (const Contour& c : first->contours)
        classes.push_back(c.classification);
    EXPECT_EQ(classes,
              (std::vector<int>{CLASS_MATERIAL, CLASS_UNDECIDED, CLASS_MATERIAL, CLASS_UNDECIDED}));
    // The start went round once and one step further before it was given up.
    EXPECT_EQ(first->contours.begin().nextElement()->start, ringStart->next);
    // This ring is given clockwise with three corners, so it shows that the layer after a failure
    // still gets its midpoint and its class.
    const Contour& triangle = *second->contours.front();
    EXPECT_EQ(triangle.vertexCount(), 4);
    EXPECT_EQ(triangle.classification, CLASS_MATERIAL);
}

TEST(SlicerClassify, TriangleGetsTheMidpointOfItsFirstEdgeAfterStart) {
    CursorList<Layer> layers;
    Layer* layer = layerAt(1);
    layer->contours.append(test::makeRing({{0, 0}, {3, 0}, {0, 2}}, 1.5f));
    layers.append(layer);
    RecordingReporter reporter;
    EXPECT_TRUE(Slicer(ProcessKind::Fdm, reporter).classifyContours(layers));
    const std::vector<Vertex> v = contourVertices(*layer->contours.front());
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].x, 1.5f);
    EXPECT_EQ(v[1].y, 0.0f);
    // The ring is at 1.5 while the layer is at 1: the new vertex takes its height from the ends of
    // the edge, not from the layer.
    EXPECT_EQ(v[1].z, 1.5f);
    EXPECT_EQ(layer->contours.front()->classification, CLASS_MATERIAL);
}

TEST(SlicerClassify, ClockwiseOuterIsReversedAndKeepsItsStart) {
    CursorList<Layer> layers;
    Layer* layer = layerAt(1);
    // Both rings are given the wrong way round: the outer one clockwise and the hole
    // counter-clockwise. Each must be turned while its first point, (0,0) or (2,2), stays first.
    layer->contours.append(test::makeRing({{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    layer->contours.append(test::makeRing({{2, 2}, {4, 2}, {4, 4}, {2, 4}}));
    layers.append(layer);
    RecordingReporter reporter;
    EXPECT_TRUE(Slicer(ProcessKind::Fdm, reporter).classifyContours(layers));
    EXPECT_TRUE(reporter.entries.empty());
    const Contour& outer = *layer->contours.front();
    const Contour& hole = *layer->contours.back();
    EXPECT_EQ(test::ringPoints(outer),
              (std::vector<std::pair<float, float>>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(test::ringPoints(hole),
              (std::vector<std::pair<float, float>>{{2, 2}, {2, 4}, {4, 4}, {4, 2}}));
    EXPECT_EQ(outer.classification, CLASS_MATERIAL);
    EXPECT_EQ(hole.classification, CLASS_MATERIAL);
}

// Segments as cutLayers lays them out: both ends, each pointing to the other.
Layer* layerOfSegments(const std::vector<std::pair<Point3, Point3>>& segments) {
    // The layer takes the height of the first segment's first point; without segments it is 0.
    Layer* layer = layerAt(segments.empty() ? 0.0f : segments.front().first.z);
    for (const auto& [p, q] : segments) {
        FacetCut cut;
        cut.count = 2;
        cut.p1 = Vertex(p.x, p.y, p.z);
        cut.p2 = Vertex(q.x, q.y, q.z);
        // The points go in through the slicer's own helper, so they are laid out in pairs just as
        // after a real cut, only without a facet behind them.
        appendCutSegment(*layer, cut);
    }
    return layer;
}

const Contour& chainOne(CursorList<Layer>& layers, Layer* layer, const SliceForms* form,
                        int expectedContours = 1) {
    layers.append(layer);
    RecordingReporter reporter;
    // Only the chaining pass runs, and without facets: points are joined by distance, and
    // triangles get no fourth vertex because nothing is classified.
    Slicer(ProcessKind::Fdm, reporter, {form, 1}).chainContours(layers);
    // Every cut point must be used or dropped, also those that end up in no contour.
    EXPECT_EQ(layer->cutPoints.count(), 0);
    EXPECT_EQ(layer->contours.count(), expectedContours);
    return *layer->contours.front();
}

// These tests give hand-made segments to the chaining pass alone, so each can set up a single
// awkward layout that would be hard to get from a mesh.
class SlicerChainForms : public ::testing::TestWithParam<const SliceForms*> {};

TEST_P(SlicerChainForms, ClosedContourIsCleanedAndRoundedToFourDecimals) {
    // A square whose sides come in pieces, with points off by less than the tolerance and
    // off the fourth decimal: the collinear points go, the coordinates are rounded.
    CursorList<Layer> layers;
    const Contour& c = chainOne(layers,
                                layerOfSegments({{{0, 0, 1}, {2.5f, 0, 1}},
                                                 {{2.5f, 0, 1}, {5, 0, 1}},
                                                 {{5.00004f, 0, 1}, {5, 2.500004f, 1}},
                                                 {{5, 2.500004f, 1}, {5, 5.000031f, 1}},
                                                 {{5, 5.000031f, 1}, {0, 5, 1}},
                                                 {{0, 5, 1}, {0, 0, 1}}}),
                                GetParam());
    EXPECT_FALSE(c.isOpen);
    // The ends 5 and 5.00004 are taken as one point, (2.5,0) and (5,2.500004) go because they lie
    // on straight sides, and 5.000031 is rounded to 5.
    EXPECT_EQ(planar(c), (std::vector<std::pair<float, float>>{{0, 0}, {5, 0}, {5, 5}, {0, 5}}));
}

TEST_P(SlicerChainForms, ChainThatCannotCloseStaysOpenWithoutRounding) {
    CursorList<Layer> layers;
    const Contour& c = chainOne(
        layers,
        layerOfSegments(
            {{{0, 0, 1}, {1.00001f, 0, 1}}, {{1.00001f, 0, 1}, {1, 1, 1}}, {{1, 1, 1}, {0, 1, 1}}}),
        GetParam());
    EXPECT_TRUE(c.isOpen);
    // An open contour is a plain chain and not a ring: nothing comes before its start, so code
    // that walks it must expect a null pointer.
    EXPECT_EQ(c.start->prev, nullptr);
    // 1.00001 would become 1 at four decimals. It is still there, so rounding belongs to closed
    // contours only.
    EXPECT_EQ(planar(c),
              (std::vector<std::pair<float, float>>{{0, 0}, {1.00001f, 0}, {1, 1}, {0, 1}}));
}

TEST_P(SlicerChainForms, PointsMadeByHandGiveAnUnknownSourceFacet) {
    CursorList<Layer> layers;
    const Contour& c = chainOne(
        layers,
        layerOfSegments({{{0, 0, 1}, {4, 0, 1}}, {{4, 0, 1}, {4, 4, 1}}, {{4, 4, 1}, {0, 0, 1}}}),
        GetParam());
    // -1 stands for no known facet. Code that uses sourceFacet as an index must test for it first.
    EXPECT_EQ(c.sourceFacet, -1);
}

TEST_P(SlicerChainForms, ZeroLengthSegmentsAreDropped) {
    CursorList<Layer> layers;
    // The first segment is 0.00005 long, which is within the tolerance, and lies apart from the
    // triangle. The other has no length at all and sits on the corner (4,0), where the chain could
    // have picked it up as its next piece.
    const Contour& c = chainOne(layers,
                                layerOfSegments({{{3, 3, 1}, {3, 3.00005f, 1}},
                                                 {{0, 0, 1}, {4, 0, 1}},
                                                 {{4, 0, 1}, {4, 4, 1}},
                                                 {{4, 0, 1}, {4, 0, 1}},
                                                 {{4, 4, 1}, {0, 0, 1}}}),
                                GetParam());
    EXPECT_FALSE(c.isOpen);
    EXPECT_EQ(planar(c), (std::vector<std::pair<float, float>>{{0, 0}, {4, 0}, {4, 4}}));
}

TEST_P(SlicerChainForms, DiscardedEndCarriedIntoALaterChainHasOneOwner) {
    // At (1,0) the chain takes the segment to (1,1) and discards the second one starting
    // there; its other end (2,0) later starts a chain back to the discarded point, which
    // then belongs to that chain alone (a sanitizer build catches a second owner).
    CursorList<Layer> layers;
    // The order of the segments matters: the one to (1,1) comes before the one to (2,0), so the
    // chain that arrives at (1,0) takes the former and closes the triangle.
    Layer* layer = layerOfSegments({{{0, 0, 1}, {1, 0, 1}},
                                    {{1, 0, 1}, {1, 1, 1}},
                                    {{1, 0, 1}, {2, 0, 1}},
                                    {{1, 1, 1}, {0, 0, 1}}});
    const Contour& triangle = chainOne(layers, layer, GetParam(), 2);
    const Contour& tail = *layer->contours.back();
    EXPECT_FALSE(triangle.isOpen);
    EXPECT_EQ(planar(triangle), (std::vector<std::pair<float, float>>{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_TRUE(tail.isOpen);
    // The chain starts at the end that was left over, (2,0), and runs back to (1,0), so it is
    // listed against the direction in which the segment was given.
    EXPECT_EQ(planar(tail), (std::vector<std::pair<float, float>>{{2, 0}, {1, 0}}));
}

TEST_P(SlicerChainForms, PointsLaidOutByHandChainTheSameWhetherPairedOrNot) {
    // The same three segments with the partners side by side, and with the points in another
    // order (each still pointing to its partner): the indexed form takes the first layout
    // and leaves the second to the linear form, the ends are recorded for the first only,
    // and both give the same triangle.
    struct Case {
        const char* name;
        std::vector<int> order; // into the points a1 a2 b1 b2 c1 c2
        std::size_t recordedEnds;
    };
    // Swapping the two points of a segment keeps them side by side, so its ends are still
    // recorded. In the interleaved order only the last pair is intact, and yet nothing is
    // recorded: one pair out of place rules out the whole layer.
    const std::vector<Case> cases = {
        {"side by side", {0, 1, 2, 3, 4, 5}, 6},
        {"interleaved", {0, 2, 1, 3, 4, 5}, 0},
        {"partners swapped", {1, 0, 2, 3, 4, 5}, 6},
    };
    for (const Case& k : cases) {
        std::vector<Vertex*> v = {new Vertex(0, 0, 1), new Vertex(4, 0, 1), new Vertex(4, 0, 1),
                                  new Vertex(4, 4, 1), new Vertex(4, 4, 1), new Vertex(0, 0, 1)};
        for (std::size_t i = 0; i < v.size(); i += 2) {
            // Before chaining, next does not lead along a contour: it links the two ends of one
            // segment to each other.
            v[i]->next = v[i + 1];
            v[i + 1]->next = v[i];
        }
        Layer* layer = layerAt(1);
        for (int i : k.order)
            layer->cutPoints.append(v[static_cast<std::size_t>(i)]);
        // This must be read before chaining, which empties the list of cut points.
        EXPECT_EQ(recordCutEnds(layer->cutPoints).size(), k.recordedEnds) << k.name;
        CursorList<Layer> layers;
        const Contour& c = chainOne(layers, layer, GetParam());
        EXPECT_FALSE(c.isOpen) << k.name;
        // A triangle keeps its three corners here, whichever way its points were laid out.
        EXPECT_EQ(planar(c).size(), 3u) << k.name;
    }
}

// Every chaining test runs with both choices as well, so the expected points above hold for each
// by itself and not just for one compared with the other.
INSTANTIATE_TEST_SUITE_P(PlainAndIndexed, SlicerChainForms,
                         ::testing::Values(&reference::sliceForms(), nullptr),
                         [](const auto& info) {
                             return info.param != nullptr ? "Plain" : "Indexed";
                         });

} // namespace
} // namespace vek
