#pragma once

#include "base/Contour.hpp"
#include "base/Layer.hpp"
#include "base/Path.hpp"
#include "base/ProcessStatus.hpp"
#include "output/ctrlOtimiza.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vek::test {

using Points = std::vector<std::pair<float, float>>;

// A new open path through the points, head first.
Path* makePath(const Points& points);
// The points of a path from head to tail.
Points pathPoints(const Path& p);

// Islands in separate cells of a grid: regular polygons (counter-clockwise) of random size,
// side count and turn, most with a clockwise hole, some with a small island inside the
// hole, and horizontal rasters between outline and hole, in shuffled list order. With
// `snap` every coordinate lies on a 0.5 mm grid, so many distances tie exactly.
std::unique_ptr<Layer> randomIslandLayer(unsigned seed, int islands, bool snap);

// Squares of side 4 centred on (10·i, 0), each with a raster along the x axis inside it:
// from a point on the axis the two near corners of the next square tie, step after step.
std::unique_ptr<Layer> rowOfSquares(int count);

// Every field the ordering reads or writes, contour by contour and path by path in list
// order; ring points are taken from the start.
// Floats are kept as their bit patterns, so that NaN compares equal to itself.
using PointBits = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
struct ContourState {
    PointBits ring;
    int classification, islandIndex, sequenceNumber;
    std::uint32_t area;
    bool visited;
    bool operator==(const ContourState&) const = default;
};
struct PathState {
    PointBits chain;
    int islandIndex, sequenceNumber;
    bool assigned, eligible, nearerEnd;
    bool operator==(const PathState&) const = default;
};
struct LayerState {
    std::vector<ContourState> contours;
    std::vector<PathState> rasters;
    std::vector<PathState> support;
};
LayerState stateOf(const Layer& layer);

// Adds a failure for every record in which the two states differ.
void expectSameState(const LayerState& expected, const LayerState& actual);

const char* modeName(TourMode mode);
// The two points are the same bit for bit.
void expectSamePoint(const Vertex& expected, const Vertex& actual);

// Orders a copy of the layer with each form, twice (the second run starts elsewhere and
// finds the flags of the first), and compares every record and the end point.
void expectSameOrdering(const Layer& layer, TourMode mode, Vertex start);

// A real model sliced at a coarse thickness (mm), to keep the plain walk quick.
struct ModelCase {
    const char* file;
    float thickness;
};
// The test name of a model case: the file name up to its first dot, '-' as '_'.
std::string modelCaseName(const ::testing::TestParamInfo<ModelCase>& info);

struct OrderedCount {
    int contours = 0;
    int rasters = 0;
};
// Slices the model with the kind's defaults, fills every layer and orders it in turn with
// both forms in both tour modes, the tool carried from layer to layer, and adds a failure
// wherever they differ. Returns what the fast form ordered in its last mode.
OrderedCount expectSameToursOnModel(const ModelCase& model, ProcessKind kind);

} // namespace vek::test
