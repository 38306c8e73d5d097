#pragma once

#include "base/Solid.hpp"
#include "output/WriteResult.hpp"

#include <string>

namespace vek {

// The output stage of the SLS HPGL process: it produces the ".plt" file but writes no
// plot commands into it. A new file is left empty; an existing one keeps its content.
class HpglWriter {
  public:
    HpglWriter(const Solid& solid, std::string path);

    // Creates the file, or opens it for appending, and closes it again; reports a file
    // that cannot be opened or closed.
    WriteResult writePlot();

  private:
    [[maybe_unused]] const Solid& solid_; // the plot would be drawn from it; nothing is read yet
    std::string path_;
};

} // namespace vek
