#pragma once

#include "base/MachineOptions.hpp"
#include "output/WriteResult.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vek {

// The FDM machine options kept between runs: a small text file of "name = value" lines
// ("idleSpeed = 62.07"), one per field of MachineOptions, "#" starting a comment line.
// Numbers are written and read in the "C" form whatever the locale.

// $XDG_CONFIG_HOME/vek/machine-options.txt, else $HOME/.config/vek/machine-options.txt;
// empty when neither variable is set.
std::string userMachineOptionsPath();

// A machine constant as typed: a decimal number, finite, not negative (times in s), and
// above zero for the idle speed (mm/s, it divides the travel). The problem in words, or
// the value.
struct MachineNumber {
    float value = 0;
    std::string problem; // empty when the text is a valid value
};
MachineNumber parseMachineTime(std::string_view text);
MachineNumber parseMachineSpeed(std::string_view text);

// Reads the file into `machine`. Fields the file does not name keep their values. On any
// problem (unreadable file, unknown name, bad number) nothing changes and the text names
// the file, the line and the problem.
std::optional<std::string> readMachineOptions(const std::string& path, MachineOptions& machine);

// Writes every field, creating the folder when needed.
WriteResult writeMachineOptions(const std::string& path, const MachineOptions& machine);

} // namespace vek
