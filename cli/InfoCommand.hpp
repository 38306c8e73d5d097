#pragma once

#include "cli/CliApp.hpp"

#include <string>

namespace vek::cli {

struct InfoOptions {
    std::string model; // path of the STL file
};

// vek-cli info MODEL.stl: the file name, encoding, facet count and the extents of the placed
// solid (mm, four decimals), one per line. A file without facets prints a size of zero and a
// warning; an unreadable file prints the reason and gives 1.
int runInfo(const InfoOptions& options, Console& console);

void addInfoCommand(CliApp& app);

} // namespace vek::cli
