// The slicer's layers against an independent union of the bodies: each point of a fine
// raster is material when the closed shells enclosing it (winding of the shell's own
// facet/plane segments, oriented by facet winding, no chaining) weigh more than zero.

#include "model/LayerBodies.hpp"

#include "base/KindDefaults.hpp"
#include "geometry/ContourOps.hpp"
#include "model/Shells.hpp"
#include "model/Slicer.hpp"
#include "model/SlicerTestMeshes.hpp"
#include "model/StlReader.hpp"
#include "model/ctrlSolido.hpp"
#include "reference/SlicerReference.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::addBox;
using test::addSphere;
using test::Point3;
using test::RecordingReporter;

// One crossing of a horizontal sample row: x and the winding step (+1 upwards, -1 down).
struct Crossing {
    double x;
    int shell;
    int step;
};

// Winding steps of a directed segment a→b across the row at height y (half-open in y).
void addCrossing(std::vector<Crossing>& row, double ax, double ay, double bx, double by, double y,
                 int shell) {
    if ((ay <= y) == (by <= y)) return;
    const double x = ax + (bx - ax) * (y - ay) / (by - ay);
    row.push_back({x, shell, by > ay ? 1 : -1});
}

struct Segment {
    double ax, ay, bx, by;
    int shell;
};

// Every facet cut at the layer's height, directed so that its facet's inside lies on the
// left: the facet winding gives the outward normal, the inside is against it.
std::vector<Segment> orientedSegments(const Solid& solid, const Shells& shells, float z) {
    std::vector<Segment> out;
    std::size_t f = 0;
    for (const Facet& facet : solid.facets) {
        const FacetCut cut = Slicer::cutFacet(facet, z);
        const int shell = shells.shellOfFacet[f++];
        if (cut.count != 2) continue;
        const double ux = facet.v[1].x - facet.v[0].x, uy = facet.v[1].y - facet.v[0].y;
        const double uz = facet.v[1].z - facet.v[0].z;
        const double wx = facet.v[2].x - facet.v[0].x, wy = facet.v[2].y - facet.v[0].y;
        const double wz = facet.v[2].z - facet.v[0].z;
        const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz;
        Segment s{cut.p1.x, cut.p1.y, cut.p2.x, cut.p2.y, shell};
        const double dx = s.bx - s.ax, dy = s.by - s.ay;
        if (-dy * nx + dx * ny > 0) {
            std::swap(s.ax, s.bx);
            std::swap(s.ay, s.by);
        }
        out.push_back(s);
    }
    return out;
}

double distanceToSegment(const Segment& s, double x, double y) {
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    const double len2 = dx * dx + dy * dy;
    const double t =
        len2 > 0 ? std::clamp(((x - s.ax) * dx + (y - s.ay) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(s.ax + t * dx - x, s.ay + t * dy - y);
}

bool nearAny(const std::vector<Segment>& segments, double x, double y, double margin) {
    return std::any_of(segments.begin(), segments.end(),
                       [&](const Segment& s) { return distanceToSegment(s, x, y) < margin; });
}

struct RasterCheck {
    int samples = 0;
    int mismatches = 0;
    std::string first; // where the first mismatch lies
};

// Samples a grid of n × n points over the layer; points within `margin` of a mesh boundary
// are skipped, as rounding to 4 decimals moves boundaries.
RasterCheck compareWithShells(const Solid& solid, const Shells& shells, const Layer& layer, int n,
                              double margin = 0.002) {
    RasterCheck check;
    const std::vector<Segment> segments = orientedSegments(solid, shells, layer.z);
    if (segments.empty()) return check;
    double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
    for (const Segment& s : segments) {
        minX = std::min({minX, s.ax, s.bx});
        maxX = std::max({maxX, s.ax, s.bx});
        minY = std::min({minY, s.ay, s.by});
        maxY = std::max({maxY, s.ay, s.by});
    }
    for (int iy = 0; iy < n; ++iy) {
        const double y = minY + (maxY - minY) * (iy + 0.4871) / n;
        std::vector<Crossing> mesh;
        for (const Segment& s : segments)
            addCrossing(mesh, s.ax, s.ay, s.bx, s.by, y, s.shell);
        std::vector<Crossing> slice;
        for (const Contour& c : layer.contours) {
            if (c.isOpen || c.classification != CLASS_MATERIAL) continue;
            const Vertex* v = c.start;
            do {
                addCrossing(slice, v->x, v->y, v->next->x, v->next->y, y, 0);
                v = v->next;
            } while (v != c.start);
        }
        for (int ix = 0; ix < n; ++ix) {
            const double x = minX + (maxX - minX) * (ix + 0.5123) / n;
            bool nearBoundary = false;
            std::vector<int> winding(static_cast<std::size_t>(shells.count()), 0);
            for (const Crossing& k : mesh) {
                nearBoundary = nearBoundary || std::fabs(k.x - x) < margin;
                if (k.x > x) winding[static_cast<std::size_t>(k.shell)] += k.step;
            }
            int sliceWinding = 0;
            for (const Crossing& k : slice) {
                nearBoundary = nearBoundary || std::fabs(k.x - x) < margin;
                if (k.x > x) sliceWinding += k.step;
            }
            if (nearBoundary) continue;
            int weight = 0;
            for (int s = 0; s < shells.count(); ++s)
                if (winding[static_cast<std::size_t>(s)] != 0) weight += shells.weight(s);
            if ((weight > 0) != (sliceWinding > 0) && nearAny(segments, x, y, margin)) continue;
            ++check.samples;
            if ((weight > 0) != (sliceWinding > 0)) {
                if (check.mismatches++ == 0) {
                    std::ostringstream at;
                    at << '(' << x << ", " << y << ')';
                    check.first = at.str();
                }
            }
        }
    }
    return check;
}

double materialArea(const Layer& layer) {
    double a = 0;
    for (const Contour& c : layer.contours)
        if (!c.isOpen && c.classification == CLASS_MATERIAL) a -= signedArea(&c);
    return a;
}

std::unique_ptr<Solid> slice(const std::function<void(Solid&)>& build, float thickness,
                             SlicerOptions options = {}) {
    auto solid = std::make_unique<Solid>();
    build(*solid);
    test::updateBox(*solid);
    applyKindDefaults(solid->params, ProcessKind::Fdm, ParamsOwner::Solid);
    solid->params.setLayerThickness(thickness);
    RecordingReporter reporter;
    EXPECT_NE(Slicer(ProcessKind::Fdm, reporter, options).sliceUniform(*solid),
              SliceOutcome::Refused);
    return solid;
}

// The passes of the slice command without the union of the bodies: what the layers were.
std::unique_ptr<Solid> sliceWithoutUnion(const std::function<void(Solid&)>& build,
                                         float thickness) {
    auto solid = std::make_unique<Solid>();
    build(*solid);
    test::updateBox(*solid);
    applyKindDefaults(solid->params, ProcessKind::Fdm, ParamsOwner::Solid);
    solid->params.setLayerThickness(thickness);
    RecordingReporter reporter;
    Slicer slicer(ProcessKind::Fdm, reporter);
    EXPECT_TRUE(
        slicer.planUniformLayers(solid->layers, solid->params, solid->box.minZ, solid->box.maxZ));
    slicer.cutLayers(solid->layers, solid->facets);
    slicer.chainContours(solid->layers);
    slicer.classifyContours(solid->layers);
    return solid;
}

struct BodiesCase {
    std::string name;
    std::function<void(Solid&)> build;
    double area;         // of every layer within the bodies' common height; < 0: not checked
    bool asWithoutUnion; // the layers stay exactly as the passes without the union leave them
};

void PrintTo(const BodiesCase& k, std::ostream* os) {
    *os << k.name;
}

class OverlappingBodies : public ::testing::TestWithParam<BodiesCase> {};

TEST_P(OverlappingBodies, EveryLayerIsTheUnionOfItsBodiesMinusItsCavities) {
    const BodiesCase& k = GetParam();
    const auto solid = slice(k.build, 0.5f);
    const Shells shells = findShells(solid->facets);
    ASSERT_GT(solid->layers.count(), 0);
    for (const Layer& layer : solid->layers) {
        const RasterCheck check = compareWithShells(*solid, shells, layer, 120);
        EXPECT_EQ(check.mismatches, 0) << "z " << layer.z << ", first at " << check.first;
        if (k.area >= 0) {
            EXPECT_NEAR(materialArea(layer), k.area, 1e-3) << "z " << layer.z;
        }
    }
    if (k.asWithoutUnion) {
        EXPECT_EQ(test::stackDifferences(sliceWithoutUnion(k.build, 0.5f)->layers, solid->layers),
                  "");
    }
}

// Both slicer forms give the same union, element for element.
TEST_P(OverlappingBodies, PlainAndIndexedFormsAgree) {
    const auto plain = slice(GetParam().build, 0.5f, {&reference::sliceForms(), 1});
    for (int threads : {1, 3}) {
        const auto fast = slice(GetParam().build, 0.5f, {nullptr, threads});
        EXPECT_EQ(test::stackDifferences(plain->layers, fast->layers), "") << threads << " threads";
    }
}

const std::vector<BodiesCase> kBodiesCases = {
    // Walls cross away from the cut points of their facets' diagonals: where cut points of
    // two shells coincide, chaining may run from one shell's contour into the other's.
    {"two overlapping cubes",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {10, 10, 10});
         addBox(s, {5, 4, 0}, {15, 14, 10});
     },
     170, false},
    {"a body inside a body",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {10, 10, 10});
         addBox(s, {3, 3, 0.25f}, {7, 7, 9.75f});
     },
     100, false},
    {"a cube with a cavity",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {10, 10, 10});
         addBox(s, {3, 3, 0.25f}, {7, 7, 9.75f}, true);
     },
     84, true},
    {"a body in a cavity in a body",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {20, 20, 10});
         addBox(s, {4, 4, 0.25f}, {16, 16, 9.75f}, true);
         addBox(s, {8, 8, 0.3f}, {12, 12, 9.7f});
     },
     400 - 144 + 16, true},
    // Inside out and inside nothing: a body whose facets all face the wrong way.
    {"an inside-out body crossing a body",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {10, 10, 10});
         addBox(s, {5, 4, 0}, {15, 14, 10}, true);
     },
     170, false},
    {"overlapping spheres",
     [](Solid& s) {
         addSphere(s, {10, 10, 10}, 6, 24, 40);
         addSphere(s, {14, 11, 10}, 5, 20, 36);
     },
     -1, false},
};

INSTANTIATE_TEST_SUITE_P(Meshes, OverlappingBodies, ::testing::ValuesIn(kBodiesCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ' || ch == '-') ch = '_';
                             return n;
                         });

std::unique_ptr<Solid> loadModel(const std::string& name) {
    auto solid = std::make_unique<Solid>();
    if (!loadStl(test::modelPath(name), *solid).ok()) return nullptr;
    EXPECT_TRUE(applyShrinkage(*solid, true));
    placeAtOrigin(*solid, 0, 0, 0);
    applyKindDefaults(solid->params, ProcessKind::Fdm, ParamsOwner::Solid);
    solid->params.setLayerThickness(0.254f);
    return solid;
}

std::unique_ptr<Solid> sliceModel(const std::string& name) {
    auto solid = loadModel(name);
    if (solid == nullptr) return nullptr;
    RecordingReporter reporter;
    EXPECT_NE(Slicer(ProcessKind::Fdm, reporter).sliceUniform(*solid), SliceOutcome::Refused);
    return solid;
}

// The cube with a spherical cavity and the ten bodies of the box meet only at faces they
// share: every layer already bounds the union and stays exactly as the passes leave it.
TEST(OverlappingBodiesModels, LayersThatAlreadyBoundTheUnionStayAsTheyAre) {
    if (!test::haveModels()) GTEST_SKIP() << "no models";
    for (const std::string name : {"projection.stl", "box.STL"}) {
        auto solid = sliceModel(name);
        ASSERT_NE(solid, nullptr) << name;
        auto plain = loadModel(name);
        RecordingReporter reporter;
        Slicer slicer(ProcessKind::Fdm, reporter);
        ASSERT_TRUE(slicer.planUniformLayers(plain->layers, plain->params, plain->box.minZ,
                                             plain->box.maxZ));
        slicer.cutLayers(plain->layers, plain->facets);
        slicer.chainContours(plain->layers);
        slicer.classifyContours(plain->layers);
        EXPECT_EQ(test::stackDifferences(plain->layers, solid->layers), "") << name;
        EXPECT_EQ(uniteOverlappingBodies(solid->layers, solid->facets), 0) << name;
    }
}

// The plate with five screws standing in its countersunk holes: where the plate and the
// screws are all cut into closed contours, every layer is their union.
TEST(OverlappingBodiesModels, PlateWithScrewsIsTheUnionOfItsBodies) {
    if (!test::haveModels()) GTEST_SKIP() << "no models";
    const auto solid = sliceModel("counter.unitsmm.STL");
    ASSERT_NE(solid, nullptr);
    const Shells shells = findShells(solid->facets);
    ASSERT_EQ(shells.count(), 6);
    int k = 0;
    for (const Layer& layer : solid->layers) {
        ++k;
        if (k < 52 || k > 87) continue;
        // The slicer's clean-up of long, finely divided edges moves them by a few µm.
        const RasterCheck check = compareWithShells(*solid, shells, layer, 400, 0.01);
        EXPECT_GT(check.samples, 100000);
        EXPECT_EQ(check.mismatches, 0) << "layer " << k << ", first at " << check.first;
    }
}

TEST(OverlappingBodiesModels, BoxOfTenBodiesIsTheirUnion) {
    if (!test::haveModels()) GTEST_SKIP() << "no models";
    const auto solid = sliceModel("box.STL");
    ASSERT_NE(solid, nullptr);
    const Shells shells = findShells(solid->facets);
    ASSERT_EQ(shells.count(), 10);
    for (const Layer& layer : solid->layers) {
        const RasterCheck check = compareWithShells(*solid, shells, layer, 300);
        EXPECT_EQ(check.mismatches, 0) << "z " << layer.z << ", first at " << check.first;
    }
}

} // namespace
} // namespace vek
