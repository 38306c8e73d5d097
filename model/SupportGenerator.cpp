/*
 * Builds the support layers that lie beneath a part. Three templates start as copies of the first
 * layer's parameters and contours and receive their rasters from one shared, grown outline. The
 * five final layers are deep copies of these templates, so the rasters have to be generated before
 * the copying starts.
 */
#include "model/SupportGenerator.hpp"

#include "base/Constants.hpp"
#include "base/Layer.hpp"
#include "geometry/FillBuilder.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RasterBuilder.hpp"

#include <array>
#include <memory>

namespace vek {

namespace {

// Heights of the support layers, top first, mm.
constexpr std::array<float, 5> SUPPORT_Z{0.0f, -0.254f, -0.508f, -0.762f, -1.016f};

// Support raster of one template layer: spacing (mm) and angle relative to the first part
// layer's raster angle (rad).
struct RasterSpec {
    float spacing;
    float turn;
};

std::array<RasterSpec, 3> rasterSpecs(bool doubleSupport) {
    // A turn of PI leaves the lines parallel to those of the first part layer; a quarter or
    // three-quarter turn crosses them at right angles.
    if (doubleSupport) return {{{0.457f, HALF_PI}, {0.4113f, PI}, {1.778f, THREE_HALVES_PI}}};
    return {{{0.4113f, -HALF_PI}, {1.778f, PI}, {1.778f, PI}}};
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
    for (std::size_t k = 0; k < SUPPORT_Z.size(); ++k) {
        // The two top layers have a template each and the lower three share the last one: with
        // doubleSupport the spacings from the top are 0.457, 0.4113 and three times 1.778.
        const Layer& from = *templates[k < 2 ? k : 2];
        Layer* layer = from.deepCopy();
        // The top layer gets -1 at z = 0, the lowest -5 at z = -1.016.
        layer->layerNumber = -static_cast<int>(k + 1);
        layer->z = SUPPORT_Z[k];
        appendCopies(outline, layer->supportContours);
        solid.supportLayers.append(layer);
    }
}

} // namespace vek
