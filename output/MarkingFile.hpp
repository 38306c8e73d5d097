#pragma once

#include "output/MarkingDrawing.hpp"
#include "output/WriteResult.hpp"

#include <optional>
#include <string>

namespace vek {

// The marking file (".mkh") of this system: a text file, "C" locale, lines ending in "\n"
// (a "\r" before it is ignored when read).
//
//     VEK-MKH 1
//     polyline NAME POWER SPEED PASSES RESOLUTION COUNT X1 Y1 X2 Y2 ... XCOUNT YCOUNT
//
// The first line names the format and its version. Every polyline is one record on one
// line, fields separated by blanks: the word "polyline", the name (no blanks), the power
// (% 0 to 100), the speed (in/s, positive), the passes (an integer of at least 1), the
// resolution (points per inch, 0 when unset), the point count (at least 1) and that many
// x y pairs in inches with y down. Numbers are written in their shortest form that reads
// back as the same single-precision value, so a drawing saved and opened again is the
// same to the bit. Blank lines and lines starting with "#" are skipped when read.

// The text of a drawing whose polylines are all markable (isMarkable).
std::string markingText(const MarkingDrawing& drawing);

// Reads a marking text into `out`; on a problem returns it (a detail line, in the language
// in force, naming the line) and leaves `out` as it was.
std::optional<std::string> parseMarkingText(const std::string& text, MarkingDrawing& out);

// Writes a drawing as a marking file, through OutputFile.
WriteResult writeMarkingFile(const std::string& path, const MarkingDrawing& drawing);

// Reads a marking file; on a problem returns it as "path: problem" and leaves `out` as it
// was. Only a regular file is read, and a file beyond MAX_MARKING_FILE_BYTES is refused.
std::optional<std::string> readMarkingFile(const std::string& path, MarkingDrawing& out);

inline constexpr std::size_t MAX_MARKING_FILE_BYTES = std::size_t{1} << 30;

} // namespace vek
