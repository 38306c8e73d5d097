#pragma once

#include "base/Layer.hpp"
#include "base/Path.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vek::test {

// The lines of a machine file, without their line ends (LF or CR LF).
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// An open chain through the points (in order), as a new path with a sequence number.
inline Path* makePath(const std::vector<std::pair<float, float>>& points, int sequence,
                      float z = 0) {
    auto* path = new Path(makeChain(points, z));
    path->sequenceNumber = sequence;
    return path;
}

// A closed ring entered at its first point, with a sequence number.
inline Contour* makeNumberedRing(const std::vector<std::pair<float, float>>& points, int sequence,
                                 float z = 0) {
    Contour* c = makeRing(points, z);
    c->sequenceNumber = sequence;
    return c;
}

// A new layer with the FDM parameters the writers read.
inline Layer* makeLayer(int number, float thickness, float contourWidth = 0.5f,
                        float rasterWidth = 0.5f) {
    auto* layer = new Layer();
    layer->layerNumber = number;
    layer->params.setLayerThickness(thickness);
    layer->params.setContourWidth(contourWidth);
    layer->params.setRasterWidth(rasterWidth);
    return layer;
}

inline std::filesystem::path writerGoldenPath(const std::string& name) {
    return std::filesystem::path(VEK_TEST_DATA_DIR) / "writers" / name;
}

// Splits at "\n" keeping any "\r", so a line-end difference shows in the report.
inline std::string lineAt(const std::string& text, std::size_t index) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < index; ++i) {
        from = text.find('\n', from);
        if (from == std::string::npos) return "<no such line>";
        ++from;
    }
    const std::size_t to = text.find('\n', from);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from + 1);
}

// Byte-for-byte comparison with a golden file; a mismatch names the first differing line.
inline void expectSameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return;
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    std::size_t line = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (expected[i] == '\n') ++line;
    ADD_FAILURE() << "first difference at byte " << at << ", line " << line + 1
                  << "\n  expected: " << testing::PrintToString(lineAt(expected, line))
                  << "\n  actual:   " << testing::PrintToString(lineAt(actual, line))
                  << "\n  sizes: expected " << expected.size() << ", actual " << actual.size();
}

// Replaces every occurrence of `from` by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace vek::test
