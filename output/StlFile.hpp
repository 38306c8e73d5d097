#pragma once

#include "base/Solid.hpp"
#include "output/WriteResult.hpp"

#include <string>

namespace vek {

// The solid saved back as an STL file (see model/StlWriter for the bytes). The file
// replaces the old one only once complete; a file that cannot be written is reported.
WriteResult writeBinaryStl(const std::string& path, const Solid& solid);
WriteResult writeAsciiStl(const std::string& path, const Solid& solid);

} // namespace vek
