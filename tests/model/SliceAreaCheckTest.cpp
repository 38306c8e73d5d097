// The slicer checked from outside on every closed real model: each layer's contours must
// enclose the area that the facets cut one by one enclose (no chaining involved), within
// 0.1 %, and no contour of a closed mesh may stay open or unclassified.

#include "base/KindDefaults.hpp"
#include "model/SectionArea.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace vek {
namespace {

// Area enclosed by the layer's classified contours, mm² (outer boundaries positive, holes
// negative: the material lies on the left of every classified contour).
double contourArea(const Contour& c) {
    double a = 0;
    const Vertex* v = c.start;
    do {
        const Vertex* n = v->next;
        a += 0.5 * (static_cast<double>(v->x) * n->y - static_cast<double>(n->x) * v->y);
        v = n;
    } while (v != c.start);
    return a;
}

struct LayerCheck {
    double area = 0;
    double perimeter = 0;
    int unclassified = 0; // open, or closed but never given a side
};

LayerCheck checkLayer(const Layer& layer) {
    LayerCheck r;
    for (const Contour& c : layer.contours) {
        if (c.isOpen || c.start == nullptr || c.classification != CLASS_MATERIAL) {
            ++r.unclassified;
            continue;
        }
        r.area += contourArea(c);
        r.perimeter += c.perimeter();
    }
    return r;
}

// The mismatches of one model, one line each; empty when every layer agrees.
std::vector<std::string> checkModel(Solid& solid) {
    std::vector<std::string> faults;
    int position = 0;
    for (const Layer& layer : solid.layers) {
        ++position;
        const LayerCheck got = checkLayer(layer);
        std::ostringstream line;
        line << "layer " << position << " z " << layer.z << ": ";
        if (got.unclassified > 0) {
            line << got.unclassified << " open or unclassified contour(s)";
            faults.push_back(line.str());
            continue;
        }
        if (test::vertexOnPlane(solid.facets, layer.z)) continue;
        const double want = test::sectionArea(test::sectionSegments(solid.facets, layer.z));
        // 0.1 % of the area, and the rounding of contour vertices to 0.0001 mm.
        const double tolerance = 0.001 * std::fabs(want) + 1e-4 * got.perimeter;
        if (std::fabs(got.area - want) > tolerance) {
            line << "area " << got.area << " mm2, facets give " << want;
            faults.push_back(line.str());
        }
    }
    return faults;
}

TEST(SliceAreaCheck, ClosedModelsSliceToTheAreaOfTheirFacets) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    int checked = 0;
    for (const auto& file : test::modelFiles()) {
        Solid solid;
        if (!loadStl(file, solid).ok() || !test::closedMesh(solid.facets)) continue;
        applyKindDefaults(solid.params, ProcessKind::Fdm, ParamsOwner::Solid);
        SilentReporter silent;
        if (Slicer(ProcessKind::Fdm, silent).sliceUniform(solid) == SliceOutcome::Refused) continue;
        ++checked;
        const std::vector<std::string> faults = checkModel(solid);
        std::ostringstream shown;
        for (std::size_t i = 0; i < faults.size() && i < 8; ++i)
            shown << "\n  " << faults[i];
        EXPECT_TRUE(faults.empty()) << file.filename().string() << ": " << faults.size()
                                    << " layer(s) wrong of " << solid.layers.count() << shown.str();
    }
    EXPECT_GT(checked, 0);
}

// The reference itself, on shapes whose section is known.
TEST(SliceAreaCheck, ReferenceMeasuresKnownSections) {
    std::vector<Facet> facets;
    auto box = [&](float x0, float y0, float x1, float y1, bool inward) {
        const float z0 = 0, z1 = 1;
        const Vector3 c[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                              {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
        const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                 {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
        for (const auto& q : quads) {
            for (const auto& tri :
                 {std::array<int, 3>{q[0], q[1], q[2]}, std::array<int, 3>{q[0], q[2], q[3]}}) {
                Facet& f = facets.emplace_back();
                for (int i = 0; i < 3; ++i)
                    f.v[i] = c[tri[inward ? 2 - i : i]];
            }
        }
    };
    box(0, 0, 10, 10, false);
    EXPECT_NEAR(test::sectionArea(test::sectionSegments(facets, 0.5f)), 100, 1e-9);
    EXPECT_TRUE(test::closedMesh(facets));
    box(5, 5, 15, 15, false); // overlaps the first by 25
    EXPECT_NEAR(test::sectionArea(test::sectionSegments(facets, 0.5f)), 175, 0.05);
    box(1, 1, 3, 3, true); // a cavity inside the first
    EXPECT_NEAR(test::sectionArea(test::sectionSegments(facets, 0.5f)), 171, 0.05);
}

} // namespace
} // namespace vek
