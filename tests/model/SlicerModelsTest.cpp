// The slicer on the real models: a closed surface must give closed contours in every layer.

#include "base/KindDefaults.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "model/ctrlSolido.hpp"
#include "reference/SlicerReference.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vek {
namespace {

using Corner = std::array<float, 3>;

Corner cornerOf(const Vector3& p) {
    return {p.x, p.y, p.z};
}

// Closed: every edge, compared by its exact end coordinates, is run through as often in one
// direction as in the other, so every plane cuts the surface into closed curves; and no
// facet repeats a corner (such a facet has no sides to close anything). Found from the
// facets alone, not taken from the model's documentation.
bool isClosedSurface(const Solid& solid) {
    std::map<std::pair<Corner, Corner>, int> balance;
    for (const Facet& f : solid.facets) {
        for (int i = 0; i < 3; ++i) {
            const Corner a = cornerOf(f.v[i]);
            const Corner b = cornerOf(f.v[(i + 1) % 3]);
            if (a == b) return false;
            if (a < b)
                ++balance[{a, b}];
            else
                --balance[{b, a}];
        }
    }
    return std::all_of(balance.begin(), balance.end(), [](const auto& e) { return e.second == 0; });
}

// As the slice command does it: shrinkage, placement at the origin, FDM defaults; a part
// taller than the table gets about 300 layers instead of 0.254 mm ones.
std::unique_ptr<Solid> loadPlaced(const std::filesystem::path& file) {
    auto solid = std::make_unique<Solid>();
    if (!loadStl(file, *solid).ok() || solid->facets.empty()) return nullptr;
    applyKindDefaults(solid->params, ProcessKind::Fdm, ParamsOwner::Solid);
    EXPECT_TRUE(applyShrinkage(*solid, true));
    placeAtOrigin(*solid, 0, 0, 0);
    const float height = solid->box.maxZ - solid->box.minZ;
    if (height > TABLE_SIZE_LIMIT) solid->params.setLayerThickness(height / 300.0f);
    return solid;
}

TEST(SlicerModels, ClosedSurfacesGiveClosedContoursInEveryLayer) {
    if (!test::haveModels()) GTEST_SKIP() << "no model library";
    for (const auto& entry : std::filesystem::directory_iterator(test::modelsDir())) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".stl" && ext != ".STL") continue;
        const auto solid = loadPlaced(entry.path());
        if (solid == nullptr || !isClosedSurface(*solid)) continue;
        for (const SliceForms* form :
             {static_cast<const SliceForms*>(nullptr), &reference::sliceForms()}) {
            if (form != nullptr && std::ssize(solid->facets) > 20000) continue;
            test::RecordingReporter reporter;
            EXPECT_NE(Slicer(ProcessKind::Fdm, reporter, {form, 0}).sliceUniform(*solid),
                      SliceOutcome::Refused);
            std::ostringstream open;
            int k = 0;
            for (const Layer& layer : solid->layers) {
                ++k;
                int n = 0;
                for (const Contour& c : layer.contours)
                    n += c.isOpen ? 1 : 0;
                if (n > 0) open << " layer " << k << " (" << n << " open)";
            }
            EXPECT_EQ(open.str(), "")
                << entry.path().filename().string() << (form != nullptr ? " plain" : " indexed");
            // Only the open-contour message names a position.
            for (const auto& e : reporter.entries)
                EXPECT_EQ(e.message.text.find(" [x: "), std::string::npos)
                    << entry.path().filename().string() << ": " << e.message.text;
        }
    }
}

} // namespace
} // namespace vek
