#pragma once

#include "base/Solid.hpp"
#include "base/Vertex.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

enum class StlEncoding { Ascii, Binary };

// What became of a load. On failure `error` names the file and the problem and the solid
// is exactly as it was.
struct [[nodiscard]] StlLoadResult {
    std::string error; // empty when the file was loaded
    StlEncoding encoding = StlEncoding::Binary;
    bool empty = false; // loaded, but the file holds no facets: the caller warns

    bool ok() const { return error.empty(); }
};

// Reads an STL file, ASCII or binary, into the solid's two facet lists and places it with
// its minimum corner at the origin (mm, no unit conversion). A binary file is decoded
// straight from the file a block at a time; only a file that the detection rule takes for
// ASCII, or whose encoding the bytes must settle, is read whole first. Vertices are rounded to 8
// decimals (binary) or 6 (ASCII); normals are kept as read. A file without facets loads as
// an empty solid whose box keeps the start values. Path and title are the caller's.
StlLoadResult loadStl(const std::filesystem::path& path, Solid& solid);

// True when the text "facet" occurs in the first 100 bytes of the file.
bool isAsciiStl(const std::filesystem::path& path);
bool isAsciiStlText(std::string_view bytes);

// Append the facets held in the bytes of a whole file to the list, in file order, and
// widen the running box (start values: emptyBoundingBox()) with every vertex. On failure
// the text of the problem (without the file name) is returned and the list may hold the
// facets read so far.
std::optional<std::string> readBinary(std::string_view bytes, std::vector<Facet>& list,
                                      BoundingBox& box);
std::optional<std::string> readAscii(std::string_view bytes, std::vector<Facet>& list,
                                     BoundingBox& box);

} // namespace vek
