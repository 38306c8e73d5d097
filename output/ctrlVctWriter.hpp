#pragma once

#include "base/Solid.hpp"
#include "output/WriteResult.hpp"

#include <string>

namespace vek {

// The developer's point list of a planned part (".vct"): for every part layer, every slice
// contour (from its start once round) and then every raster path (head to tail) as a block
// of lines "x y z" in mm with one decimal ("%.1f": 12.345 → "12.3", −0.04 → "-0.0"), each
// block followed by an empty line. Lines end in CR LF. Support layers are not written.
class VctWriter {
  public:
    explicit VctWriter(std::string path) : path_(std::move(path)) {}

    // Writes the file; it replaces the old one only once complete. Reads the solid only.
    WriteResult writeSolid(const Solid& solid) const;

  private:
    std::string path_;
};

// One vertex line of the file, with its line end.
void appendVctPoint(std::string& out, float x, float y, float z);

// The file of the "Teste 1" command: VEK_VCT_FILE when set and not empty, else
// "Arquivo Teste.vct" in the working folder.
inline constexpr const char* VCT_FILE_VARIABLE = "VEK_VCT_FILE";
std::string vctTestPath();

} // namespace vek
