#pragma once

#include "base/Solid.hpp"
#include "output/WriteResult.hpp"

#include <string>

namespace vek {

// The text file of the toolpath study of the VALDA department: a commented Portuguese
// explanation of the format, then for every part layer "F<n>", and for every island
// "I<a>,<b>,<c>" followed by its contour passes ("C<k>,<x>,<y>", one line per vertex from
// the contour's start) and its raster paths ("R<i>,<x0>,<y0>,<x1>,<y1>"). Coordinates in mm
// in the "%g" form (see appendGeneral). Lines end in CR LF; text is UTF-8.
//
// Islands come from island grouping, which sorts each layer's contour passes by area and
// sets their island indices: a hole is written with the island of the smallest boundary
// around it, and whatever lies in no island goes with the first. The first island block is
// written even when the layer has no boundary.
class VALDAWriter {
  public:
    explicit VALDAWriter(std::string path) : path_(std::move(path)) {}

    // Writes the file; it replaces the old one only once complete.
    WriteResult writeSolid(Solid& solid) const;

  private:
    std::string path_;
};

// The header, title included, with its line ends.
std::string valdaHeader(const std::string& title);

} // namespace vek
