#pragma once

#include "app/ProcessPlan.hpp"
#include "base/ProcessStatus.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

// A process file is refused beyond this size: far more than the rows of the largest stack
// the slicer plans.
inline constexpr std::size_t MAX_PROCESS_FILE_BYTES = std::size_t{64} << 20;

// The outcome of reading a process file: the plan, or the problem and the 1-based line it
// was found on (0: the file as a whole).
struct ProcessFileParse {
    std::optional<ProcessPlan> plan;
    int line = 0;
    std::string problem;
};

// Reads the text of a process file in either language's layout, Latin-1 or UTF-8, CR LF or
// LF line ends; any run of white space matches any other, and blank lines between the
// lines of the layout are passed over. Everything is checked before a plan is returned:
// the language word, every fixed line, the type (one of the four names, or none: then the
// kind stays `current`), finite positive shrinkage factors, finite rotation angles, a
// layer count that matches the rows present, and every field of every row. The records
// come back as the process applies them: the stored layer angle as the base angle, the
// increment of "volta" (180° or 0), continuous raster by the kind; the solid's record from
// the last row, with its stored base angle.
ProcessFileParse parseProcessFile(std::string_view bytes, ProcessKind current);

struct ProcessFileRead {
    std::optional<ProcessPlan> plan;
    // A message naming the file, the line and the problem; empty when the plan is there.
    std::string error;
};

// Reads and parses the regular file at `path`.
ProcessFileRead readProcessFile(const std::filesystem::path& path, ProcessKind current);

} // namespace vek
