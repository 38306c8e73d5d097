#include "cli/PlanOptions.hpp"

#include <charconv>
#include <cmath>

namespace vek::cli {

namespace {

// A finite decimal number in the "C" locale, the whole text.
std::optional<float> parseNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    float value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

enum class Range { Positive, Any };

// Parses an optional option; an empty text leaves `out` unset.
std::optional<std::string> parseOption(const std::string& name, const std::string& text,
                                       Range range, std::optional<float>& out) {
    if (text.empty()) return std::nullopt;
    const auto value = parseNumber(text);
    if (!value || (range == Range::Positive && *value <= 0))
        return "--" + name + ": '" + text + "' is not " +
               (range == Range::Positive ? "a positive number" : "a finite number");
    out = value;
    return std::nullopt;
}

std::optional<std::string> parseShrink(const std::string& text, std::optional<float> (&out)[3]) {
    if (text.empty()) return std::nullopt;
    std::size_t from = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t comma = text.find(',', from);
        const bool last = axis == 2;
        if (last != (comma == std::string::npos)) break;
        const std::string part = text.substr(from, last ? std::string::npos : comma - from);
        const auto value = parseNumber(part);
        if (!value || *value <= 0) break;
        out[axis] = value;
        if (last) return std::nullopt;
        from = comma + 1;
    }
    return "--shrink: '" + text + "' is not three positive numbers X,Y,Z";
}

} // namespace

void declareSliceOptions(CLI::App& app, PlanOptions& o) {
    app.add_option("model", o.model, "the STL file")->required();
    app.add_option("--process", o.process,
                   "process kind: fdm, sls-winmark, sls-hpgl, bioextruder, fab-at-home, kavon");
    app.add_option("--thickness", o.thickness, "layer thickness, mm (default: the kind's)");
    app.add_option("--shrink", o.shrink, "shrinkage coefficients X,Y,Z (default 1.007,1.007,1)");
}

void declareFillOptions(CLI::App& app, PlanOptions& o) {
    app.add_option("--contour-width", o.contourWidth, "contour road width, mm");
    app.add_option("--raster-width", o.rasterWidth, "raster road width, mm");
    app.add_option("--gap", o.gap, "extra gap between raster roads, mm");
    app.add_option("--angle", o.angle, "raster angle of the first layer, degrees");
    app.add_flag("--no-contour", o.noContour, "make no contour passes");
    app.add_option("--optimisation", o.optimisation, "path ordering: full, partial or none");
    app.add_flag("--double-support", o.doubleSupport, "denser raft (FDM)");
}

std::optional<std::string> checkPlanOptions(const PlanOptions& o, PlanSettings& s) {
    const auto kind = kindFromName(o.process);
    if (!kind) return "--process: unknown process kind '" + o.process + "'";
    s.kind = *kind;
    if (auto e = parseOption("thickness", o.thickness, Range::Positive, s.thickness)) return e;
    if (auto e = parseShrink(o.shrink, s.shrink)) return e;
    if (auto e = parseOption("contour-width", o.contourWidth, Range::Positive, s.contourWidth))
        return e;
    if (auto e = parseOption("raster-width", o.rasterWidth, Range::Positive, s.rasterWidth))
        return e;
    if (auto e = parseOption("gap", o.gap, Range::Any, s.gap)) return e;
    if (auto e = parseOption("angle", o.angle, Range::Any, s.angleDegrees)) return e;
    s.makeContour = !o.noContour;
    if (o.optimisation == "full")
        s.optimisationMode = 1;
    else if (o.optimisation == "partial")
        s.optimisationMode = 2;
    else if (o.optimisation == "none")
        s.optimisationMode = 0;
    else
        return "--optimisation: '" + o.optimisation + "' is not full, partial or none";
    s.doubleSupport = o.doubleSupport;
    return std::nullopt;
}

void applyPlanSettings(const PlanSettings& s, Solid& solid) {
    LayerParams& p = solid.params;
    if (s.thickness) p.setLayerThickness(*s.thickness);
    if (s.contourWidth) p.setContourWidth(*s.contourWidth);
    if (s.rasterWidth) p.setRasterWidth(*s.rasterWidth);
    if (s.gap) p.setRasterGap(*s.gap);
    if (s.angleDegrees) p.setBaseAngle(*s.angleDegrees * 3.1415927f / 180.0f);
    p.setMakeContour(s.makeContour);
    if (s.shrink[0]) {
        solid.shrinkX = *s.shrink[0];
        solid.shrinkY = *s.shrink[1];
        solid.shrinkZ = *s.shrink[2];
    }
    solid.optimisationMode = s.optimisationMode;
    solid.doubleSupport = s.doubleSupport;
}

} // namespace vek::cli
