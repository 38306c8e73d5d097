#pragma once

#include "base/Solid.hpp"
#include "output/OutputFile.hpp"
#include "output/WriteResult.hpp"

#include <cstdint>
#include <memory>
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

    // The same program written as the part layers come, for a caller that plans them one by
    // one: begin opens the file and writes the program's start, writeLayer each part layer
    // in turn from the first up, finish the end, and it puts the file in place.
    void begin(const std::string& path);
    void writeLayer(const Layer& layer);
    WriteResult finish();

  private:
    std::unique_ptr<OutputFile> file_;
    std::int64_t nextBlock_ = 0;
};

} // namespace vek
