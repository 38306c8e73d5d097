#pragma once

#include "base/Solid.hpp"
#include "output/WriteResult.hpp"

#include <string>

namespace vek {

// The numbered G-code program of the KAVON machine: for every part layer a comment line
// and its paths in the order of their sequence numbers, each a rapid move to its start at
// the layer height and linear moves through its vertices. Coordinates are mm in the "%g"
// form (see appendGeneral); block numbers run over the whole file from 10; lines end in
// CR LF, the last line "(FIM)" has no line end. Support layers are not written.
class KavonWriter {
  public:
    // Writes the program; it replaces the old file only once complete. Reads the solid only.
    WriteResult writeFile(const Solid& solid, const std::string& path);
};

} // namespace vek
