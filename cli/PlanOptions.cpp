/*
 * Declares the planning options, checks their text and turns them into typed settings, parameter
 * values and exit statuses. Checking happens in two rounds: checkPlanOptions needs nothing but the
 * text, while checkAgainstPart needs the loaded solid and the settings from the first round. The
 * checkers return a message for the first problem found and nothing on success, so callers chain
 * them and stop early. Settings may be partly filled when a check fails and are meant to be used
 * only after it passes.
 */
#include "cli/PlanOptions.hpp"

#include "cli/CliApp.hpp"
#include "cli/CliMessages.hpp"
#include "model/SlicerAdaptive.hpp"

#include <charconv>
#include <cmath>

namespace vek::cli {

namespace {

// A finite decimal number in the "C" locale, the whole text.
std::optional<float> parseNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars reads a minus sign but not a plus, so "+45" needs its sign skipped.
    if (first != last && *first == '+') ++first;
    float value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // "0.2mm" stops short of `last` and is refused. The finite test is needed too, since
    // from_chars reads "inf" and "nan" successfully.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Any still demands a finite number; it only lets zero and negative values through, as for the gap
// and the angle.
enum class Range { Positive, Any };

// Parses an option that was given; an absent one leaves `out` unset.
std::optional<std::string> parseOption(const std::string& name,
                                       const std::optional<std::string>& given, Range range,
                                       std::optional<float>& out) {
    if (!given) return std::nullopt;
    const std::string& text = *given;
    const auto value = parseNumber(text);
    // Unreadable text and a value out of range share one message per range, so "abc" and "-1" are
    // both reported as not positive for a thickness.
    if (!value || (range == Range::Positive && *value <= 0))
        return range == Range::Positive ? texts::notPositive(name, text)
                                        : texts::notFinite(name, text);
    out = value;
    return std::nullopt;
}

// Three numbers "X,Y,Z", each finite and within the rotation dialog's limits.
std::optional<std::string> parseRotate(const std::optional<std::string>& given,
                                       std::optional<RotationStep>& out) {
    if (!given) return std::nullopt;
    const std::string& text = *given;
    float values[3] = {0, 0, 0};
    std::size_t from = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t comma = text.find(',', from);
        const bool last = axis == 2;
        // The first two numbers must be followed by a comma and the third must not. In "0,90,45"
        // the commas are found at 1 and 4 and the third search finds none; "0,90" fails on the
        // second pass and "0,90,45,1" on the third.
        if (last != (comma == std::string::npos)) return texts::notThreeAngles(text);
        const auto value = parseNumber(text.substr(from, last ? std::string::npos : comma - from));
        if (!value || !rotationIncrementAllowed(*value)) return texts::notThreeAngles(text);
        values[axis] = *value;
        // After the third number comma is npos and this wraps to 0, which is harmless because the
        // loop ends.
        from = comma + 1;
    }
    // Set only once all three angles have passed, so a refused text leaves no partial rotation.
    out = RotationStep{RotationAction::Rotate, values[0], values[1], values[2]};
    return std::nullopt;
}

// Splits like parseRotate, but a bad part breaks out to the single message at the end, and success
// returns from inside the loop. Coefficients are stored as they are read, so "1.01,0,1" leaves the
// first one set beside the error. On success all three are set, which lets other code test
// shrink[0] alone.
std::optional<std::string> parseShrink(const std::optional<std::string>& given,
                                       std::optional<float> (&out)[3]) {
    if (!given) return std::nullopt;
    const std::string& text = *given;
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
    return texts::notThreeCoefficients(text);
}

// An option kept as its text; given at all, even empty, it is present.
void addTextOption(CLI::App& app, const std::string& name, std::optional<std::string>& out,
                   const std::string& description) {
    // The callback keeps a reference to `out`, so the options object must stay in place until
    // parsing is done. It runs only when the option appears, which keeps "not given" apart from
    // "given empty".
    app.add_option_function<std::string>(
        name, [&out](const std::string& text) { out = text; }, description);
}

} // namespace

void declareSliceOptions(CLI::App& app, PlanOptions& o) {
    app.add_option("model", o.model, "the STL file")->required();
    app.add_option("--process", o.process,
                   "process kind: fdm, sls-winmark, sls-hpgl, bioextruder, fab-at-home, kavon");
    addTextOption(app, "--thickness", o.thickness, "layer thickness, mm (default: the kind's)");
    addTextOption(app, "--shrink", o.shrink,
                  "shrinkage coefficients X,Y,Z (default 1.007,1.007,1)");
    addTextOption(app, "--rotate", o.rotate,
                  "turn the part before slicing by X,Y,Z degrees (each -360 to 360)");
    addTextOption(app, "--process-file", o.processFile,
                  "apply a .vek process file after loading: its kind, shrinkage, rotation "
                  "and layer parameters");
    addTextOption(app, "--save-process", o.saveProcess,
                  "write the job's .vek process file after planning");
}

void declareFillOptions(CLI::App& app, PlanOptions& o) {
    addTextOption(app, "--contour-width", o.contourWidth, "contour road width, mm");
    addTextOption(app, "--raster-width", o.rasterWidth, "raster road width, mm");
    addTextOption(app, "--gap", o.gap, "extra gap between raster roads, mm");
    addTextOption(app, "--angle", o.angle, "raster angle of the first layer, degrees");
    app.add_flag("--no-contour", o.noContour, "make no contour passes");
    // Taken as plain text here; checkPlanOptions refuses other words.
    app.add_option("--optimisation", o.optimisation, "path ordering: full, partial or none");
    app.add_flag("--double-support", o.doubleSupport, "denser raft (FDM)");
}

void declareMethodOptions(CLI::App& app, PlanOptions& o) {
    app.add_flag("--adaptive", o.adaptive,
                 "adaptive layer thicknesses: thin where the surface is flatter than 45 degrees");
    app.add_flag("--eair", o.eair,
                 "adaptive layers, and one thick raster for the interior of each thin pair");
    app.add_flag("--eair-contour", o.eairContour, "with --eair: a contour round the thick region");
    app.add_flag(
        "--no-eair-rotate", o.noEairRotate,
        "with --eair: the thick raster at the layer's own angle, not turned by 90 degrees");
}

namespace {

// Reads s.kind, so the kind must be settled before this runs.
std::optional<std::string> checkMethodOptions(const PlanOptions& o, PlanSettings& s) {
    if (o.eairContour && !o.eair) return texts::needsEair("--eair-contour");
    if (o.noEairRotate && !o.eair) return texts::needsEair("--no-eair-rotate");
    if ((o.adaptive || o.eair) && !hasAdaptiveCandidates(s.kind))
        return texts::noAdaptiveCandidates(o.eair ? "--eair" : "--adaptive", o.process);
    // --eair implies adaptive planning, so both flags are true with it; given together with
    // --adaptive, it is treated as --eair.
    s.adaptive = o.adaptive || o.eair;
    s.eair = o.eair;
    s.eairContour = o.eairContour;
    s.eairRotate = !o.noEairRotate;
    return std::nullopt;
}

// A process file sets the stack and its parameters itself: the options that would set
// them too are refused beside it rather than silently overridden.
std::optional<std::string> checkProcessFileOptions(const PlanOptions& o, PlanSettings& s) {
    // Handled before the early return below, because saving works with or without a process file
    // to read.
    if (o.saveProcess) {
        if (o.saveProcess->empty()) return texts::processFileOption("--save-process", "");
        s.saveProcess = withDefaultExtension(*o.saveProcess, "vek");
    }
    if (!o.processFile) return std::nullopt;
    if (o.processFile->empty()) return texts::processFileOption("--process-file", "");
    const std::pair<const char*, bool> setByFile[] = {
        {"--thickness", o.thickness.has_value()},
        {"--shrink", o.shrink.has_value()},
        {"--rotate", o.rotate.has_value()},
        {"--contour-width", o.contourWidth.has_value()},
        {"--raster-width", o.rasterWidth.has_value()},
        {"--gap", o.gap.has_value()},
        {"--angle", o.angle.has_value()},
        {"--no-contour", o.noContour},
        {"--adaptive", o.adaptive},
        {"--eair", o.eair},
    };
    // Names the first given option in table order. The path ordering and the denser raft are not
    // in the table, so they may accompany a process file.
    for (const auto& [option, given] : setByFile)
        if (given) return texts::setByProcessFile(option);
    s.processFile = *o.processFile;
    return std::nullopt;
}

} // namespace

// Later steps lean on earlier ones: the kind comes first because the adaptive check depends on it,
// and the process file check precedes the method check, so --eair beside a process file is
// reported as that conflict.
std::optional<std::string> checkPlanOptions(const PlanOptions& o, PlanSettings& s) {
    const auto kind = kindFromName(o.process);
    if (!kind) return texts::unknownKind(o.process);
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
    // The match is exact and case-sensitive: "Full" is refused.
    if (o.optimisation == "full")
        s.optimisation = OptimisationMode::Full;
    else if (o.optimisation == "partial")
        s.optimisation = OptimisationMode::Partial;
    else if (o.optimisation == "none")
        s.optimisation = OptimisationMode::None;
    else
        return texts::notAnOrdering(o.optimisation);
    s.doubleSupport = o.doubleSupport;
    if (auto e = parseRotate(o.rotate, s.rotate)) return e;
    if (auto e = checkProcessFileOptions(o, s)) return e;
    return checkMethodOptions(o, s);
}

ProcessParameters processParameters(const PlanSettings& s) {
    ProcessParameters p;
    p.layerThickness = s.thickness;
    p.contourWidth = s.contourWidth;
    p.rasterWidth = s.rasterWidth;
    p.rasterGap = s.gap;
    // Degrees become radians, so 90 gives about 1.5708. Without --angle baseAngle is left as
    // constructed, whereas an explicit 0 is stored.
    if (s.angleDegrees) p.baseAngle = *s.angleDegrees * 3.1415927f / 180.0f;
    p.makeContour = s.makeContour;
    p.doubleSupport = s.doubleSupport;
    return p;
}

} // namespace vek::cli

namespace vek::cli {

namespace {

// Shortest text that reads back as the single-precision value; plain digits over the
// range of real parts.
std::string numberText(double value) {
    // Narrowing first drops digits that only double arithmetic produced: 100 times a float 1.007
    // prints as 100.7.
    const float v = static_cast<float>(value);
    char buf[64];
    // Zero falls outside this range and takes the general form, which prints "0". The upper limit
    // also keeps fixed notation well within the buffer.
    const bool plain = std::fabs(v) >= 1e-6f && std::fabs(v) < 1e12f;
    const auto end = plain ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr
                           : std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

// Refuses a width only when it exceeds both extents: on a 10 by 2 mm part, 5 passes and 12 does
// not. `given` may be dereferenced because parseOption sets the width only from a given text.
std::optional<std::string> checkWidth(const std::string& name,
                                      const std::optional<std::string>& given,
                                      const std::optional<float>& width, double extentX,
                                      double extentY) {
    if (!width || (*width <= extentX || *width <= extentY)) return std::nullopt;
    return texts::widerThanPart(name, *given, numberText(extentX), numberText(extentY));
}

} // namespace

std::optional<PartProblem> checkAgainstPart(const PlanOptions& o, const PlanSettings& s,
                                            const Solid& solid) {
    if (solid.facets.empty()) return std::nullopt;
    // Coefficients not given come from the solid, so the limits are tested with the shrinkage that
    // will apply.
    const double shrink[3] = {s.shrink[0] ? *s.shrink[0] : solid.shrinkX,
                              s.shrink[1] ? *s.shrink[1] : solid.shrinkY,
                              s.shrink[2] ? *s.shrink[2] : solid.shrinkZ};
    const BoundingBox& b = solid.box;
    // Shrinkage scales about the origin and the part is placed there again afterwards, so
    // the placed part spans its extent times the coefficient on every axis.
    const double extent[3] = {(static_cast<double>(b.maxX) - b.minX) * shrink[0],
                              (static_cast<double>(b.maxY) - b.minY) * shrink[1],
                              (static_cast<double>(b.maxZ) - b.minZ) * shrink[2]};
    for (double e : extent)
        if (!(e <= MAX_PLACED_COORDINATE)) {
            const std::string coefficients =
                o.shrink ? "'" + *o.shrink + "'"
                         : texts::defaultCoefficients(numberText(shrink[0]) + "," +
                                                      numberText(shrink[1]) + "," +
                                                      numberText(shrink[2]));
            // The same excess is a usage error when --shrink was given, but a failed job when the
            // part is too large with its default coefficients.
            return PartProblem{texts::beyondPrecision(coefficients, numberText(e),
                                                      numberText(MAX_PLACED_COORDINATE)),
                               o.shrink ? EXIT_USAGE : EXIT_FAILED};
        }
    // Only X and Y count, since roads lie in the layer plane; the height plays no part.
    if (auto e = checkWidth("contour-width", o.contourWidth, s.contourWidth, extent[0], extent[1]))
        return PartProblem{*e, EXIT_USAGE};
    if (auto e = checkWidth("raster-width", o.rasterWidth, s.rasterWidth, extent[0], extent[1]))
        return PartProblem{*e, EXIT_USAGE};
    return std::nullopt;
}

int refusedSliceStatus(const PlanSettings& s) {
    // shrink[0] stands for all three coefficients, which parseShrink sets together.
    return s.thickness || s.shrink[0] ? EXIT_USAGE : EXIT_FAILED;
}

} // namespace vek::cli
