#pragma once

#include "app/ProcessController.hpp"
#include "model/ProcessStatus.hpp"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace vek::cli {

// The options of the verbs that plan a job: the process kind and the parameters a user
// sets in the parameter dialogs. Kept as text until checked, so that every bad value gets
// a message that names the option.
struct PlanOptions {
    std::string model;
    std::string process = "fdm";
    std::string thickness;
    std::string shrink;
    std::string contourWidth;
    std::string rasterWidth;
    std::string gap;
    std::string angle;
    bool noContour = false;
    std::string optimisation = "none";
    bool doubleSupport = false;
    bool fill = false; // layers: fill and order every layer too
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
    int optimisationMode = 0;
    bool doubleSupport = false;
};

// Declares the model argument, --process, --thickness and --shrink.
void declareSliceOptions(CLI::App& app, PlanOptions& o);
// Declares the fill parameters, --optimisation and --double-support.
void declareFillOptions(CLI::App& app, PlanOptions& o);

// Checks every option; the message names the first bad one.
std::optional<std::string> checkPlanOptions(const PlanOptions& o, PlanSettings& out);

// Sets the checked values on the controller's freshly opened solid.
void applyPlanSettings(const PlanSettings& s, Solid& solid);

} // namespace vek::cli
