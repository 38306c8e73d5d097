/*
 * Builds solids whose first layer is a set of squares, runs buildSupport and measures the raft it
 * puts in supportLayers. Road angle and spacing are taken from the generated paths themselves, not
 * from stored parameters, so the tables describe the geometry that results. Single and double
 * support are each checked layer by layer; the other tests cover repeated runs, a solid without
 * layers, and outlines that stay apart or merge.
 */
#include "model/SupportGenerator.hpp"
#include "base/KindDefaults.hpp"
#include "geometry/ContourOps.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vek {
namespace {

constexpr float kDeg = 3.1415927f / 180.0f;

// A solid whose first layer holds the given counter-clockwise squares (x, y, side).
void addFirstLayer(Solid& solid, const std::vector<std::array<float, 3>>& squares) {
    auto* layer = new Layer();
    applyKindDefaults(layer->params, ProcessKind::Fdm, ParamsOwner::Layer);
    // The number is set in the parameters and in the layer itself, so that the two agree.
    layer->params.setLayerNumber(1);
    layer->layerNumber = 1;
    layer->z = 0.254f;
    for (const auto& [x, y, s] : squares) {
        Contour* c = test::makeRing({{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}}, 0.254f);
        c->classification = CLASS_MATERIAL;
        layer->contours.append(c);
    }
    solid.layers.append(layer);
}

// Angle of the first road of a support layer (direction of its first segment, mod π), deg.
float roadAngle(const Layer& l) {
    const Path* p = l.supportPaths.front();
    const Vertex* a = p->head;
    const Vertex* b = a->next;
    // Dividing by kDeg turns radians into degrees. Folding into 0 to 180 makes the travel
    // direction irrelevant: -45 and 135 are the same road.
    float deg = std::atan2(b->y - a->y, b->x - a->x) / kDeg;
    while (deg < 0)
        deg += 180;
    while (deg >= 180)
        deg -= 180;
    return deg;
}

// Perpendicular distance between the first road and the next road of the serpentine, mm.
float roadSpacing(const Layer& l) {
    const Path* p = l.supportPaths.front();
    const Vertex* a = p->head;
    const Vertex* b = a->next;
    const float len = std::hypot(b->x - a->x, b->y - a->y);
    const Vertex* c = b->next;
    // Skips the short links at the turn. A segment at least half as long as the first road counts
    // as the next road, and c stops at its start.
    while (c != nullptr && c->next != nullptr &&
           std::hypot(c->next->x - c->x, c->next->y - c->y) < len * 0.5f)
        c = c->next;
    EXPECT_NE(c, nullptr);
    // The cross product divided by the road's length is the distance of c from its line: for a
    // road from (0, 0) to (10, 0) and c at (10, 2) it is 20 / 10 = 2.
    return std::fabs((b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x)) / len;
}

struct Row {
    int number;
    float z;
    float spacing;
    float angleDeg; // of the roads, mod 180
};

void expectTable(const Solid& solid, const std::vector<Row>& rows) {
    // Asserted first because the loop indexes rows once per layer, and the tables have five rows.
    ASSERT_EQ(solid.supportLayers.count(), 5);
    std::size_t i = 0;
    for (const Layer& l : solid.supportLayers) {
        SCOPED_TRACE(rows[i].number);
        EXPECT_EQ(l.layerNumber, rows[i].number);
        EXPECT_EQ(l.z, rows[i].z);
        EXPECT_NEAR(roadSpacing(l), rows[i].spacing, 0.01f);
        EXPECT_NEAR(roadAngle(l), rows[i].angleDeg, 0.01f);
        EXPECT_EQ(l.contours.count(), 1);
        ASSERT_EQ(l.supportContours.count(), 1);
        float minX, maxX, minY, maxY;
        boundingBox(l.supportContours.front(), minX, maxX, minY, maxY);
        // The 20 mm square grows by 1.27 mm on each side: 20 + 2 * 1.27 = 22.54.
        EXPECT_NEAR(maxX - minX, 22.54f, 0.001f);
        EXPECT_NEAR(maxY - minY, 22.54f, 0.001f);
        EXPECT_FALSE(l.filled);
        ++i;
    }
}

TEST(SupportGenerator, FiveLayersUnderASquareWithSingleSupport) {
    Solid solid;
    addFirstLayer(solid, {{0, 0, 20}});
    // Layers go down from z = 0 in steps of 0.254, the height of the first part layer. The top one
    // is dense, and the four below are sparse and run across it.
    buildSupport(solid);
    // The first part layer runs at 45°: the roads turn by -90° and then by 180°.
    expectTable(solid, {{-1, 0.0f, 0.4113f, 135},
                        {-2, -0.254f, 1.778f, 45},
                        {-3, -0.508f, 1.778f, 45},
                        {-4, -0.762f, 1.778f, 45},
                        {-5, -1.016f, 1.778f, 45}});
}

TEST(SupportGenerator, DoubleSupportMakesTheSecondLayerTheDensest) {
    Solid solid;
    // Must be set before buildSupport, which reads it while making the layers.
    solid.doubleSupport = true;
    addFirstLayer(solid, {{0, 0, 20}});
    buildSupport(solid);
    expectTable(solid, {{-1, 0.0f, 0.457f, 135},
                        {-2, -0.254f, 0.4113f, 45},
                        {-3, -0.508f, 1.778f, 135},
                        {-4, -0.762f, 1.778f, 135},
                        {-5, -1.016f, 1.778f, 135}});
}

TEST(SupportGenerator, RunningAgainReplacesTheRaftAndNoLayersMeansNoRaft) {
    Solid empty;
    buildSupport(empty);
    EXPECT_TRUE(empty.supportLayers.empty());

    Solid solid;
    addFirstLayer(solid, {{0, 0, 10}, {30, 0, 10}});
    buildSupport(solid);
    // The second run must leave five layers, not ten. The squares are 20 mm apart, so their grown
    // outlines stay separate and give two contours.
    buildSupport(solid);
    ASSERT_EQ(solid.supportLayers.count(), 5);
    EXPECT_EQ(solid.supportLayers.front()->supportContours.count(), 2);
    EXPECT_EQ(solid.supportLayers.front()->contours.count(), 2);
}

TEST(SupportGenerator, OverlappingGrownOutlinesMergeIntoOne) {
    Solid solid;
    // The gap is 1 mm, from x = 10 to 11, and each outline grows by 1.27 mm towards the other, so
    // they overlap by 1.54 mm.
    addFirstLayer(solid, {{0, 0, 10}, {11, 0, 10}});
    buildSupport(solid);
    EXPECT_EQ(solid.supportLayers.front()->supportContours.count(), 1);
}

} // namespace
} // namespace vek
