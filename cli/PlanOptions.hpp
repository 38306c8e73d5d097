#pragma once

#include "app/ProcessController.hpp"
#include "base/ProcessStatus.hpp"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace vek::cli {

// The options of the verbs that plan a job: the process kind and the parameters a user
// sets in the parameter dialogs. Kept as text until checked, so that every bad value gets
// a message that names the option; an option not given is absent, one given with an
// empty value is a bad value like any other.
struct PlanOptions {
    std::string model;
    std::string process = "fdm";
    std::optional<std::string> thickness;
    std::optional<std::string> shrink;
    std::optional<std::string> contourWidth;
    std::optional<std::string> rasterWidth;
    std::optional<std::string> gap;
    std::optional<std::string> angle;
    bool noContour = false;
    std::string optimisation = "none";
    bool doubleSupport = false;
    bool fill = false;                      // layers: fill and order every layer too
    bool adaptive = false;                  // adaptive layer heights without the pair fill
    bool eair = false;                      // adaptive heights and the thick interior of thin pairs
    bool eairContour = false;               // a contour round the thick region
    bool noEairRotate = false;              // the thick raster at the layer's own angle
    std::optional<std::string> rotate;      // "X,Y,Z": one rotate step, degrees
    std::optional<std::string> processFile; // read after loading, instead of slicing
    std::optional<std::string> saveProcess; // written after planning
};

// The checked values; an absent value keeps the kind's default.
struct PlanSettings {
    ProcessKind kind = ProcessKind::Fdm;
    std::optional<float> thickness;
    std::optional<float> shrink[3];
    std::optional<float> contourWidth;
    std::optional<float> rasterWidth;
    std::optional<float> gap;
    std::optional<float> angleDegrees;
    bool makeContour = true;
    OptimisationMode optimisation = OptimisationMode::None;
    bool doubleSupport = false;
    bool adaptive = false; // adaptive planning, with or without the pair fill
    bool eair = false;
    bool eairContour = false;
    bool eairRotate = true;
    std::optional<RotationStep> rotate;
    std::string processFile; // empty: none
    std::string saveProcess; // with its default extension; empty: none
};

// Declares the model argument, --process, --thickness, --shrink, --rotate, --process-file
// and --save-process.
void declareSliceOptions(CLI::App& app, PlanOptions& o);
// Declares the fill parameters, --optimisation and --double-support.
void declareFillOptions(CLI::App& app, PlanOptions& o);
// Declares --adaptive, --eair, --eair-contour and --no-eair-rotate.
void declareMethodOptions(CLI::App& app, PlanOptions& o);

// Checks every option; the message names the first bad one.
std::optional<std::string> checkPlanOptions(const PlanOptions& o, PlanSettings& out);

// The parameter-dialog values of the checked options; the kind's default stays wherever
// an option was not given.
ProcessParameters processParameters(const PlanSettings& s);

// A refusal of the options by the part they are applied to, with the exit status it gives.
struct PartProblem {
    std::string text;
    int status;
};

// Far beyond any machine, and where single-precision coordinates still resolve the
// 0.0001 mm that contours are chained with: no placed coordinate may exceed it (mm).
inline constexpr double MAX_PLACED_COORDINATE = 1e6;

// Checks the options against the solid as loaded (placed at the origin, not yet shrunk):
// the shrinkage may not carry any coordinate beyond MAX_PLACED_COORDINATE, and a contour
// or raster width may not exceed the shrunk part's extent in both X and Y. A solid without
// facets passes.
std::optional<PartProblem> checkAgainstPart(const PlanOptions& o, const PlanSettings& s,
                                            const Solid& solid);

// The exit status of a slicing the slicer refused (too many layers, a thickness that cannot
// advance): a usage error when an option that sets the stack (thickness, shrinkage) was
// given, else the job could not be done.
int refusedSliceStatus(const PlanSettings& s);

} // namespace vek::cli
