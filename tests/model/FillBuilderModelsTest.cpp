#include "geometry/FillBuilder.hpp"

#include "base/KindDefaults.hpp"
#include "geometry/ContourOps.hpp"
#include "geometry/FillBuilderSnapshot.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// The fill on the layers of the real models: the indexed searches against the plain ones,
// and the raster of real layers against the region it fills.

namespace vek {
namespace {

// Slices a model with the FDM defaults, the layers made thicker when needed so that the
// stack holds about `layers` layers (the fill is under test here, not the slicer).
std::unique_ptr<Solid> sliced(const std::filesystem::path& file, int layers) {
    auto solid = std::make_unique<Solid>();
    if (!loadStl(file, *solid).ok() || solid->facets.empty()) return nullptr;
    applyKindDefaults(solid->params, ProcessKind::Fdm, ParamsOwner::Solid);
    const float height = solid->box.maxZ - solid->box.minZ;
    if (!(height > 0)) return nullptr;
    solid->params.setLayerThickness(std::fmax(0.254f, height / static_cast<float>(layers)));
    SilentReporter silent;
    EXPECT_NE(Slicer(ProcessKind::Fdm, silent).sliceUniform(*solid), SliceOutcome::Refused);
    return solid;
}

// Every road (a path step along the raster direction).
struct Road {
    Vertex a, b;
};
std::vector<Road> roadsOf(const CursorList<Path>& paths, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    std::vector<Road> roads;
    for (const Path& p : paths) {
        for (Vertex* v = p.head; v != nullptr && v->next != nullptr; v = v->next) {
            const float sx = v->next->x - v->x, sy = v->next->y - v->y;
            const float len = std::hypot(sx, sy);
            if (len > 0.05f && std::fabs(sx * dy - sy * dx) < 1e-3f * len)
                roads.push_back({*v, *v->next});
        }
    }
    return roads;
}

TEST(FillBuilderModels, IndexedFillMatchesThePlainFillOnEveryModel) {
    if (!test::haveModels()) GTEST_SKIP() << "no models";
    int layersCompared = 0;
    for (const auto& file : test::modelFiles()) {
        SCOPED_TRACE(file.filename().string());
        const auto solid = sliced(file, 12);
        if (solid == nullptr) continue;
        // A few layers of every model, the big ones fewer, and each layer with other
        // switches, so both raster modes and both distances are met.
        const int stride =
            std::max(1, solid->layers.count() / (std::ssize(solid->facets) > 20000 ? 2 : 5));
        int index = 0;
        for (Layer& layer : solid->layers) {
            if (index++ % stride != 0) continue;
            std::unique_ptr<Layer> copy(layer.deepCopy());
            for (Layer* l : {&layer, copy.get()}) {
                l->params.setContinuousRaster(index % 2 == 1);
                l->params.setZigzag(index % 3 != 0);
                l->params.setMakeContour(index % 4 != 0);
            }
            RasterBuilder plain(nullptr, test::plainForms());
            RasterBuilder indexed(nullptr, test::INDEXED_FORMS);
            fillLayer(layer, plain);
            fillLayer(*copy, indexed);
            EXPECT_EQ(test::snapshot(layer), test::snapshot(*copy)) << "layer " << index;
            ++layersCompared;
        }
    }
    EXPECT_GT(layersCompared, 30);
}

TEST(FillBuilderModels, RasterOfRealLayersStaysInsideItsRegionAndCoversIt) {
    if (!test::haveModels()) GTEST_SKIP() << "no models";
    for (const char* name : {"sphere_binary.stl", "plate_holes.STL", "projection.stl"}) {
        SCOPED_TRACE(name);
        const auto solid = sliced(test::modelPath(name), 16);
        ASSERT_NE(solid, nullptr);
        int checked = 0;
        RasterBuilder builder;
        for (Layer& layer : solid->layers) {
            fillLayer(layer, builder);
            if (layer.rasterBoundaries.empty()) continue;
            const float angle = layer.params.layerAngle();
            const float spacing = layer.params.rasterWidth() + layer.params.rasterGap();
            // Roads lie inside the region (a step of a joining run along a boundary edge
            // parallel to the roads counts as a road here: it lies on the boundary).
            const std::vector<Road> roads = roadsOf(layer.rasterPaths, angle);
            double length = 0;
            for (const Road& r : roads) {
                length += distance2D(r.a, r.b);
                const float mx = (r.a.x + r.b.x) / 2, my = (r.a.y + r.b.y) / 2;
                EXPECT_TRUE(test::insideRegion(layer.rasterBoundaries, mx, my) ||
                            test::distanceToBoundary(layer.rasterBoundaries, mx, my) < 1e-3)
                    << mx << ", " << my;
            }
            // Every road laid is in a path, once: the roads of the paths add up to the
            // total the generator kept.
            EXPECT_NEAR(length, layer.rasterLengthB, 1e-3 * layer.rasterLengthB + 1e-3);
            // Roads spaced by `spacing` cover the region's area, up to the ends of the roads.
            const double area = test::regionArea(layer.rasterBoundaries);
            double perimeter = 0;
            for (const Contour& c : layer.rasterBoundaries)
                perimeter += c.perimeter();
            EXPECT_NEAR(length * spacing, area, perimeter * spacing) << "layer " << layer.z;
            // No vertex belongs to two paths.
            std::unordered_set<const Vertex*> seen;
            for (const Path& p : layer.rasterPaths)
                for (Vertex* v = p.head; v != nullptr; v = v->next)
                    EXPECT_TRUE(seen.insert(v).second);
            ++checked;
        }
        EXPECT_GT(checked, 5);
    }
}

} // namespace
} // namespace vek
