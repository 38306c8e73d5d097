/*
 * Compares the text the writer produces for small solids with a golden file or with literals, and
 * checks its number conversion and failure reports. The common solid has one layer with rasters
 * and one without; the writer passes the second to its filler callback, then writes what the
 * callback added. FakeFiller notes the layer numbers it receives, which shows which layers were
 * filled and whether filling started at all.
 */
#include "WriterTestSupport.hpp"

#include "base/Messages.hpp"
#include "base/Solid.hpp"
#include "output/BioextWritter.hpp"
#include "output/NumberFormat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::expectSameBytes;
using test::makeLayer;
using test::makeNumberedRing;
using test::makePath;
using test::readFile;
using test::TempDir;

// A 0.254 mm process whose first layer is filled (one contour pass, two rasters) and whose
// second layer has only its slice contours, left to the writer's filler.
std::unique_ptr<Solid> twoLayerSolid() {
    auto solid = std::make_unique<Solid>();
    solid->params.setLayerThickness(0.254f);
    solid->params.setPositioningSpeed(20);
    solid->params.setScanSpeed(10);
    solid->params.setDwellTime(500);
    Layer* first = makeLayer(1, 0.254f);
    first->contourPasses.append(
        makeNumberedRing({{0.5f, 0.5f}, {2.5f, 0.5f}, {2.5f, 2.5f}, {0.5f, 2.5f}}, 0));
    first->rasterPaths.append(makePath({{1, 1}, {2, 1}}, 0));
    first->rasterPaths.append(makePath({{2, 1.25f}, {1, 1.25f}, {1, 1.5f}}, 0));
    solid->layers.append(first);
    Layer* second = makeLayer(2, 0.254f);
    second->contours.append(makeNumberedRing({{0.5f, 0.5f}, {2.5f, 0.5f}, {2.5f, 2.5f}}, 0));
    solid->layers.append(second);
    // Support layers are not part of the print.
    Layer* support = makeLayer(-1, 0.254f);
    // These coordinates lie outside the part's 0.5 to 2.5 range, so a support move that reached
    // the output would not match the golden file.
    support->supportPaths.append(makePath({{-7, -7}, {9, -7}}, 1));
    solid->supportLayers.append(support);
    return solid;
}

// Stands in for the standard fill: one contour pass and one raster.
struct FakeFiller {
    // Layer numbers in the order of the calls, one entry per call, so a layer filled twice would
    // show up twice.
    std::vector<int> filledLayers;
    void operator()(Layer& layer) {
        filledLayers.push_back(layer.layerNumber);
        layer.contourPasses.append(
            makeNumberedRing({{0.75f, 0.75f}, {2.25f, 0.75f}, {2.25f, 2.25f}, {0.75f, 2.25f}}, 0));
        layer.rasterPaths.append(makePath({{1.25f, 1.5f}, {1.75f, 1.5f}}, 0));
    }
};

TEST(BioextWriter, TwoLayersMatchGolden) {
    TempDir dir;
    const std::string path = dir.file("part.prn").string();
    auto solid = twoLayerSolid();
    FakeFiller filler;
    // The lambda refers to the local filler, so the calls are recorded in the object checked below
    // and not in a copy.
    BioextWritter writer([&filler](Layer& layer) { filler(layer); });
    ASSERT_TRUE(writer.writeFile(*solid, path));
    expectSameBytes(readFile(path), readFile(test::writerGoldenPath("bioext_block.prn")));
    // Only the layer without raster was filled, and its fill stays.
    EXPECT_EQ(filler.filledLayers, std::vector<int>{2});
    EXPECT_EQ(solid->layers.back()->rasterPaths.count(), 1);
}

TEST(BioextWriter, WithoutFillerAnUnfilledLayerWritesWhatItHas) {
    TempDir dir;
    const std::string path = dir.file("part.prn").string();
    auto solid = twoLayerSolid();
    ASSERT_TRUE(BioextWritter().writeFile(*solid, path));
    const std::string text = readFile(path);
    // The second layer contributes nothing; the closing moves use its height.
    EXPECT_EQ(text.find("Z-25,"), std::string::npos);
    // Z-76 is three thicknesses, 3 * 0.254 = 0.762 mm, cut to whole hundredths. The lines end in
    // CR LF.
    const std::string ending = "Z-76,0,0;\r\nZ-76,-200,0;\r\nZ0,-200,0;\r\n!MC0;^IN;J0;\r\n";
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

TEST(BioextWriter, EmptySolidWritesPreambleAndParking) {
    TempDir dir;
    const std::string path = dir.file("empty.prn").string();
    Solid solid;
    solid.params.setLayerThickness(0.1f);
    solid.params.setPositioningSpeed(7);
    ASSERT_TRUE(BioextWritter().writeFile(solid, path));
    // With no layers the head still moves to two thicknesses, 2 * 0.1 mm = 20 hundredths, before
    // parking.
    EXPECT_EQ(readFile(path), ";;^IN;!MC0;V7.0;APR;\r\nZ0,0,0;\r\n^PA;J1;!RC10;!MC1;\r\n"
                              "Z-20,0,0;\r\nZ-20,-200,0;\r\nZ0,-200,0;\r\n!MC0;^IN;J0;\r\n");
}

TEST(BioextWriter, HundredthsOfAMillimetreTruncateTowardZero) {
    // The product is rounded to single precision before it is cut: 100 * -0.03f rounds to exactly
    // -3, whereas in double precision it would stay just short of that and give -2. Values beyond
    // the integer's range stop at its limits and NaN becomes 0, because converting them directly
    // is undefined in C++.
    const std::vector<std::pair<float, std::int32_t>> cases = {
        {0.5f, 50},
        {-0.03f, -3},
        {0.53f, 52}, // 52.999996 in single precision
        {-50.8f, -5080},
        {1e30f, std::numeric_limits<std::int32_t>::max()},
        {-1e30f, std::numeric_limits<std::int32_t>::min()},
        {std::nanf(""), 0},
    };
    for (const auto& [mm, expected] : cases)
        EXPECT_EQ(hundredthsOfMm(mm), expected) << mm;
}

TEST(BioextWriter, UnopenableFileIsReported) {
    TempDir dir;
    // The folder "missing" is not created, so opening the file fails.
    const std::filesystem::path path = dir.path() / "missing" / "part.prn";
    auto solid = twoLayerSolid();
    FakeFiller filler;
    const WriteResult result =
        BioextWritter([&filler](Layer& l) { filler(l); }).writeFile(*solid, path.string());
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message.text, messages::writeProblem().text);
    EXPECT_NE(result.detail.find(path.string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The file has to be opened before any layer is filled, so a failed export does not add paths
    // to the solid.
    EXPECT_TRUE(filler.filledLayers.empty());
}

TEST(BioextWriter, WriteFailureIsNotReportedAsSuccess) {
    // On Linux this device opens normally and refuses every write for lack of space. With buffered
    // output the error may appear only on flushing or closing, so a check made just after opening
    // would miss it.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    auto solid = twoLayerSolid();
    EXPECT_FALSE(BioextWritter().writeFile(*solid, "/dev/full"));
}

} // namespace
} // namespace vek
