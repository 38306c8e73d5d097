#include "WriterTestSupport.hpp"
#include "base/KindDefaults.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "model/SupportGenerator.hpp"
#include "model/ctrlSolido.hpp"
#include "output/BioextWritter.hpp"
#include "output/KavonWriter.hpp"
#include "output/SmlJob.hpp"
#include "output/ctrlOtimiza.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Whole jobs of real parts (overlapping thin-walled bodies, holes, cavities, slots), planned
// as the process controller plans them and written by the machine writers: no tool
// position may leave the part's box, or for the raft the part's box grown by the raft
// margin.

namespace vek {
namespace {

using test::linesOf;

// Moves in the files are rounded (hundredths of a mm, thousandths of an inch, 6 digits).
constexpr float kFileTolerance = 0.001f;
constexpr float kPathTolerance = 0.0005f;

struct Point {
    float x, y;
};

struct Box {
    float minX, maxX, minY, maxY;
    Box grown(float m) const { return {minX - m, maxX + m, minY - m, maxY + m}; }
    bool holds(const Point& p) const {
        return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
    }
};

std::string show(const Point& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.4f, %.4f)", p.x, p.y);
    return text;
}

// Slices, supports (FDM), fills and orders every layer the way the controller does before
// an export.
struct JobOptions {
    float contourWidth = 0; // 0: the kind's default
    float scaleXY = 1.007f; // shrinkage coefficient in x and y
};

std::unique_ptr<Solid> plannedJob(const std::string& model, ProcessKind kind,
                                  const JobOptions& options = {}) {
    auto solid = std::make_unique<Solid>();
    if (!loadStl(test::modelPath(model), *solid).ok()) return nullptr;
    applyKindDefaults(solid->params, kind, ParamsOwner::Solid);
    if (options.contourWidth > 0) solid->params.setContourWidth(options.contourWidth);
    solid->shrinkX = solid->shrinkY = options.scaleXY;
    EXPECT_TRUE(applyShrinkage(*solid, true));
    placeAtOrigin(*solid, 0, 0, 0);
    SilentReporter silent;
    EXPECT_NE(Slicer(kind, silent).sliceUniform(*solid), SliceOutcome::Refused);
    Vertex tool;
    if (kind == ProcessKind::Fdm) {
        buildSupport(*solid);
        Layer* layer = nullptr;
        solid->supportLayers.reset();
        while (solid->supportLayers.previous(layer))
            tool = orderSupportPaths(*layer, tool);
    }
    RasterBuilder raster;
    for (Layer& layer : solid->layers) {
        fillLayer(layer, raster);
        tool = orderLayerFull(layer, tool);
        layer.filled = true;
    }
    return solid;
}

Box partBox(const Solid& solid) {
    return {solid.box.minX, solid.box.maxX, solid.box.minY, solid.box.maxY};
}

std::vector<Point> pointsOf(const CursorList<Contour>& loops) {
    std::vector<Point> points;
    for (const Contour& c : loops)
        for (const auto& [x, y] : test::ringPoints(c))
            points.push_back({x, y});
    return points;
}

std::vector<Point> pointsOf(const CursorList<Path>& paths) {
    std::vector<Point> points;
    for (const Path& p : paths)
        for (const Vertex* v = p.head; v != nullptr; v = v->next)
            points.push_back({v->x, v->y});
    return points;
}

void expectInside(const std::vector<Point>& points, const Box& box, const std::string& what) {
    int outside = 0;
    for (const Point& p : points) {
        if (box.holds(p)) continue;
        if (++outside <= 3) ADD_FAILURE() << what << ": " << show(p) << " leaves the box";
    }
    EXPECT_EQ(outside, 0) << what;
}

void expectPathsInside(const Solid& solid) {
    const Box part = partBox(solid).grown(kPathTolerance);
    for (const Layer& layer : solid.layers) {
        const std::string name = "layer " + std::to_string(layer.layerNumber);
        expectInside(pointsOf(layer.contourPasses), part, name + " contour passes");
        expectInside(pointsOf(layer.rasterBoundaries), part, name + " raster region");
        expectInside(pointsOf(layer.rasterPaths), part, name + " rasters");
    }
    const Box raft = partBox(solid).grown(SUPPORT_OUTLINE_GROWTH + kPathTolerance);
    for (const Layer& layer : solid.supportLayers) {
        const std::string name = "support layer " + std::to_string(layer.layerNumber);
        expectInside(pointsOf(layer.supportContours), raft, name + " outline");
        expectInside(pointsOf(layer.supportPaths), raft, name + " support paths");
    }
}

// Every X/Y of the G-code program (mm).
std::vector<Point> kavonMoves(const std::string& text) {
    static const std::regex move(R"( X(\S+) Y(\S+))");
    std::vector<Point> points;
    for (const std::string& line : linesOf(text)) {
        std::smatch m;
        if (std::regex_search(line, m, move))
            points.push_back({std::stof(m[1].str()), std::stof(m[2].str())});
    }
    return points;
}

// Every move of the RML-1 file (hundredths of a mm, height first), without the fixed
// machine moves: the home move of the header and the three parking moves of the trailer.
std::vector<Point> bioextruderMoves(const std::string& text) {
    static const std::regex move(R"(^Z-?\d+,(-?\d+),(-?\d+);$)");
    std::vector<Point> points;
    for (const std::string& line : linesOf(text)) {
        std::smatch m;
        if (std::regex_match(line, m, move))
            points.push_back({std::stof(m[1].str()) / 100, std::stof(m[2].str()) / 100});
    }
    if (points.size() < 4) return {};
    return {points.begin() + 1, points.end() - 3};
}

// Every absolute move of the SML job after its purge (thousandths of an inch), the moves
// off a path end to its exit point apart.
std::vector<Point> smlMoves(const std::string& text, int& exitMoves) {
    static const std::regex move(R"(^MA(-?\d+),(-?\d+);(.*)$)");
    std::vector<Point> points;
    bool purged = false;
    for (const std::string& line : linesOf(text)) {
        if (line == "EC;VM3;") purged = true;
        std::smatch m;
        if (!purged || !std::regex_match(line, m, move)) continue;
        if (m[3].str().find("#EXIT") != std::string::npos) {
            ++exitMoves;
            continue;
        }
        points.push_back({std::stof(m[1].str()) * 0.0254f, std::stof(m[2].str()) * 0.0254f});
    }
    return points;
}

struct BoundsCase {
    const char* model;
    float scaleXY;
    std::size_t leastMoves; // below this many moves the file was not worth checking
};

// The walls of box.STL are 0.12 mm thick, narrower than a road: at its own size nothing
// fits in them; ten times wider, every kind of path is laid. The other parts: holes and
// pockets (featuretype), a cavity (projection), narrow slots in a thin plate (stencil),
// thin walls with bosses (rear_case).
class ExportBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(ExportBounds, EveryMoveOfEveryMachineFileStaysInsideThePartsBox) {
    if (!test::haveModels()) GTEST_SKIP() << "no models";
    const BoundsCase& c = GetParam();
    const JobOptions options{0, c.scaleXY};
    const std::size_t enough = c.leastMoves;
    test::TempDir dir;
    {
        SCOPED_TRACE("KAVON");
        const auto solid = plannedJob(c.model, ProcessKind::Kavon, options);
        ASSERT_NE(solid, nullptr);
        expectPathsInside(*solid);
        const auto file = dir.file("job.kvn");
        ASSERT_TRUE(KavonWriter().writeFile(*solid, file.string()));
        const auto moves = kavonMoves(test::readFile(file));
        EXPECT_GE(moves.size(), enough);
        expectInside(moves, partBox(*solid).grown(kFileTolerance), "G-code move");
    }
    {
        SCOPED_TRACE("Bioextruder");
        const auto solid = plannedJob(c.model, ProcessKind::Bioextruder, options);
        ASSERT_NE(solid, nullptr);
        expectPathsInside(*solid);
        RasterBuilder raster;
        const auto file = dir.file("job.prn");
        ASSERT_TRUE(BioextWritter([&raster](Layer& l) {
                        fillLayer(l, raster);
                    }).writeFile(*solid, file.string()));
        const auto moves = bioextruderMoves(test::readFile(file));
        EXPECT_GE(moves.size(), enough);
        expectInside(moves, partBox(*solid).grown(kFileTolerance), "RML-1 move");
    }
    {
        SCOPED_TRACE("FDM");
        const auto solid = plannedJob(c.model, ProcessKind::Fdm, options);
        ASSERT_NE(solid, nullptr);
        ASSERT_EQ(solid->supportLayers.count(), 5);
        expectPathsInside(*solid);
        const auto file = dir.file("job.sml");
        ASSERT_TRUE(SmlJob(file.string()).generateJob(*solid));
        int exitMoves = 0;
        const auto moves = smlMoves(test::readFile(file), exitMoves);
        EXPECT_GE(moves.size(), 100u) << "the raft alone";
        EXPECT_GT(exitMoves, 0);
        expectInside(moves, partBox(*solid).grown(SUPPORT_OUTLINE_GROWTH + kFileTolerance),
                     "SML move");
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, ExportBounds,
                         testing::Values(BoundsCase{"box.STL", 1.007f, 0},
                                         BoundsCase{"box.STL", 10.0f, 100},
                                         BoundsCase{"featuretype.STL", 1.007f, 100},
                                         BoundsCase{"projection.stl", 1.007f, 100},
                                         BoundsCase{"stencil_binary.stl", 1.007f, 100},
                                         BoundsCase{"rear_case.stl", 1.007f, 100}));

// A road far wider than the part leaves no room for any pass or raster: nothing is laid,
// rather than loops turned inside out half a kilometre across.
TEST(ExportBoundsWide, ContourWiderThanThePartLaysNothing) {
    if (!test::haveModels()) GTEST_SKIP() << "no models";
    const auto solid = plannedJob("box.STL", ProcessKind::Kavon, {1e6f});
    ASSERT_NE(solid, nullptr);
    ASSERT_GT(solid->layers.count(), 0);
    for (const Layer& layer : solid->layers) {
        EXPECT_TRUE(layer.contourPasses.empty()) << "layer " << layer.layerNumber;
        EXPECT_TRUE(layer.rasterBoundaries.empty()) << "layer " << layer.layerNumber;
        EXPECT_TRUE(layer.rasterPaths.empty()) << "layer " << layer.layerNumber;
    }
    test::TempDir dir;
    const auto file = dir.file("wide.kvn");
    ASSERT_TRUE(KavonWriter().writeFile(*solid, file.string()));
    EXPECT_TRUE(kavonMoves(test::readFile(file)).size() == 1u) << "only the header's home move";
}

} // namespace
} // namespace vek
