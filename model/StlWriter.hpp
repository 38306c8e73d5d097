#pragma once

#include "base/Solid.hpp"

#include <cstddef>
#include <string>

namespace vek {

// The bytes of an STL file of the solid's working facets, in list order, with the
// shrinkage compensation taken out: every coordinate and every normal component is
// divided by the solid's coefficient of its axis, whether or not the coefficients are
// applied to the facets at this moment. The files are written by output/StlFile.

// The 72-byte text that opens the 80-byte binary header (then 8 zero bytes). It must not
// hold the word "facet", or the reader would take the file for ASCII.
inline constexpr std::size_t STL_HEADER_TEXT_SIZE = 72;
std::string binaryStlHeaderText();

// Binary encoding, little-endian: header, 32-bit facet count, 50 bytes per facet. A solid
// without facets gives 84 bytes.
std::string binaryStl(const Solid& solid);

// ASCII encoding, "\n" line ends, numbers as the default stream formatting writes them (at
// most 6 significant digits, "%g"); "endsolid" has no line end.
std::string asciiStl(const Solid& solid);

} // namespace vek
