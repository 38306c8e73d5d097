#pragma once

#include "base/LayerParams.hpp"
#include "base/ProcessStatus.hpp"
#include "base/Solid.hpp"
#include "output/WriteResult.hpp"

#include <string>

namespace vek {

// One layer row of the process file: the 15 fields of the record separated by TABs, no TAB
// after the last; lengths with 3 decimals, angles in degrees with 2, flags and speeds as
// whole numbers. UTF-8 (it holds only ASCII).
std::string processFileRow(const LayerParams& params);

// The whole process file of the solid planned for `kind`, in the layout of the language in
// force: Latin-1 bytes, CR LF line ends and none after the last line.
std::string processFileBytes(const Solid& solid, ProcessKind kind);

// Writes processFileBytes to `path` through a temporary file that replaces the target only
// once complete, so a failed save leaves the old file as it was.
WriteResult writeProcessFileTo(const std::string& path, const Solid& solid, ProcessKind kind);

} // namespace vek
