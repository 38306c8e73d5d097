#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

// The fabrication process a job is planned for.
enum class ProcessKind : std::int32_t {
    Fdm = 0,
    SlsWinMark = 1,
    SlsHpgl = 2,
    Bioextruder = 3,
    FabAtHome = 4,
    Kavon = 5,
};

// The step the planning has reached.
enum class ProcessState : std::int32_t {
    NoProcess = 0,
    Loaded = 1,
    Sliced = 2,
    Supported = 3,
    Filled = 4,
};

// The status block of the main window: state, kind and the display flags of the view.
struct ProcessStatus {
    ProcessState state = ProcessState::NoProcess;
    ProcessKind kind = ProcessKind::Fdm;
    bool drawPoints = false;
    bool drawRasterOffset = false;
    bool hideRaster = false;
    bool showInches = false;
    bool drawTrajectory = false;
};

// Window-title prefix of a kind in the language in force ("VEK - Módulo FDM - ").
std::string titlePrefix(ProcessKind kind);

// Command-line names of the kinds: fdm, sls-winmark, sls-hpgl, bioextruder, fab-at-home,
// kavon.
std::string_view kindName(ProcessKind kind);
std::optional<ProcessKind> kindFromName(std::string_view name);

} // namespace vek
