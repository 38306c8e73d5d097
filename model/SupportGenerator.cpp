#include "model/SupportGenerator.hpp"

#include "geometry/FillBuilder.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/Layer.hpp"

#include <array>
#include <memory>

namespace vek {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalvesPi = 4.712389f;
// Heights of the support layers, top first, mm.
constexpr std::array<float, 5> kSupportZ{0.0f, -0.254f, -0.508f, -0.762f, -1.016f};

// Support raster of one template layer: spacing (mm) and angle relative to the first part
// layer's raster angle (rad).
struct RasterSpec {
    float spacing;
    float turn;
};

std::array<RasterSpec, 3> rasterSpecs(bool doubleSupport) {
    if (doubleSupport) return {{{0.457f, kHalfPi}, {0.4113f, kPi}, {1.778f, kThreeHalvesPi}}};
    return {{{0.4113f, -kHalfPi}, {1.778f, kPi}, {1.778f, kPi}}};
}

std::unique_ptr<Layer> makeTemplate(const Layer& first) {
    auto t = std::make_unique<Layer>();
    t->params = first.params;
    appendCopies(first.contours, t->contours);
    return t;
}

} // namespace

void buildSupport(Solid& solid) {
    Layer* first = solid.layers.front();
    if (first == nullptr) return;

    std::array<std::unique_ptr<Layer>, 3> templates{makeTemplate(*first), makeTemplate(*first),
                                                    makeTemplate(*first)};
    CursorList<Contour> outline;
    FillBuilder().offsetContours(first->contours, outline, -SUPPORT_OUTLINE_GROWTH);

    const float a = first->params.layerAngle();
    const auto specs = rasterSpecs(solid.doubleSupport);
    RasterBuilder raster;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        Layer& t = *templates[i];
        raster.generateRaster(t, outline, t.supportPaths, specs[i].spacing,
                              normaliseAngle(a + specs[i].turn), true, false);
    }

    solid.supportLayers.clear();
    for (std::size_t k = 0; k < kSupportZ.size(); ++k) {
        const Layer& from = *templates[k < 2 ? k : 2];
        Layer* layer = from.deepCopy();
        layer->layerNumber = -static_cast<int>(k + 1);
        layer->z = kSupportZ[k];
        appendCopies(outline, layer->supportContours);
        solid.supportLayers.append(layer);
    }
}

} // namespace vek
