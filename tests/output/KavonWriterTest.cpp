/*
 * Compares the files KavonWriter produces byte for byte, once with a golden file for a solid of
 * three layers and once with the bare program frame. Its number form is checked twice, against
 * fixed strings and against the C library's output for random values. The remaining cases make the
 * target unusable and expect a false WriteResult.
 */
#include "WriterTestSupport.hpp"

#include "base/Messages.hpp"
#include "base/Solid.hpp"
#include "output/KavonWriter.hpp"
#include "output/NumberFormat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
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

// Layer 1: a square contour (1) and a raster (2), then a raster numbered 4 after a gap.
// Layer 2: a raster (1), then a contour and a raster both numbered 2. Layer 3: nothing
// ordered.
std::unique_ptr<Solid> threeLayerSolid() {
    auto solid = std::make_unique<Solid>();
    Layer* first = makeLayer(1, 0.254f);
    // Number 4 is appended ahead of number 2, and both ahead of contour 1, so list order and
    // sequence order differ.
    first->rasterPaths.append(makePath({{1, 1}, {2, 2}}, 4, 0.254f));
    first->rasterPaths.append(makePath({{0.00001f, 50}, {50, 50.25f}}, 2, 0.254f));
    first->contourPasses.append(
        makeNumberedRing({{12.5f, 12.5f}, {100, 12.5f}, {100, 100}, {12.5f, 100}}, 1, 0.254f));
    solid->layers.append(first);
    Layer* second = makeLayer(2, 0.254f);
    second->rasterPaths.append(makePath({{33.333332f, 20}, {33.333332f, 30}}, 2, 0.508f));
    second->rasterPaths.append(makePath({{12.5f, 12.5f}, {100, 12.5f}}, 1, 0.508f));
    second->contourPasses.append(
        makeNumberedRing({{20, 20}, {30, 20}, {30, 30}, {20, 30}}, 2, 0.508f));
    solid->layers.append(second);
    Layer* third = makeLayer(3, 0.254f);
    // Sequence number 0 stands for a path that has no place in the order.
    third->rasterPaths.append(makePath({{10, 10}, {20, 20}}, 0, 0.762f));
    solid->layers.append(third);
    // The coordinates -7 and 9 occur in no other path, so support geometry in the output would be
    // easy to spot.
    Layer* support = makeLayer(-1, 0.254f);
    support->supportPaths.append(makePath({{-7, -7}, {9, -7}}, 1));
    solid->supportLayers.append(support);
    return solid;
}

TEST(KavonWriter, ThreeLayersMatchGolden) {
    TempDir dir;
    const std::string path = dir.file("part.kvn").string();
    auto solid = threeLayerSolid();
    ASSERT_TRUE(KavonWriter().writeFile(*solid, path));
    expectSameBytes(readFile(path), readFile(test::writerGoldenPath("kavon_block.kvn")));
}

TEST(KavonWriter, GeneralNumberForm) {
    // Six significant digits, trailing zeros dropped, and an exponent of at least three digits.
    // 0.0001 is still written out while 0.000099999 switches to an exponent. 999999.4 rounds to
    // six digits, but 999999.5 rounds up to 1000000, which needs seven and becomes 1e+006.
    // Negative zero keeps its sign.
    const std::vector<std::pair<double, std::string>> cases = {
        {12.5f, "12.5"},
        {100.0f, "100"},
        {0.00001f, "1e-005"},
        {0.0001, "0.0001"},
        {0.000099999, "9.9999e-005"},
        {0.0, "0"},
        {-0.0, "-0"},
        {-0.5, "-0.5"},
        {0.254f, "0.254"},
        {33.333332f, "33.3333"},
        {123456.0, "123456"},
        {999999.4, "999999"},
        {999999.5, "1e+006"},
        {1234567.0, "1.23457e+006"},
        {1e-10, "1e-010"},
        {1e300, "1e+300"},
        {-2.5e-7, "-2.5e-007"},
    };
    for (const auto& [value, expected] : cases) {
        std::string out;
        appendGeneral(out, value);
        EXPECT_EQ(out, expected) << value;
    }
}

// The C library's "%g", with the exponent widened to three digits.
std::string printfGeneral(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    std::string text(buf);
    const std::size_t e = text.find('e');
    // The index e + 2 steps over the letter and the sign to the first exponent digit. For "1e-05"
    // two digits remain, so one zero goes in and gives "1e-005"; "1e+300" already has three and
    // stays as it is.
    if (e != std::string::npos && text.size() - (e + 2) < 3)
        text.insert(e + 2, 3 - (text.size() - (e + 2)), '0');
    return text;
}

TEST(KavonWriter, GeneralFormAgreesWithThePrintfForm) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> mantissa(-10.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int i = 0; i < 20000; ++i) {
        // Powers from -12 to 12 cover both places where the form changes, below 0.0001 and from a
        // million up.
        const double value = static_cast<double>(mantissa(rng)) * std::pow(10.0, exponent(rng));
        std::string out;
        appendGeneral(out, value);
        // ASSERT stops at the first mismatch, which keeps one formatting error from printing
        // thousands of failures.
        ASSERT_EQ(out, printfGeneral(value)) << value;
    }
}

TEST(KavonWriter, SolidWithoutLayersWritesTheFrame) {
    TempDir dir;
    const std::string path = dir.file("empty.kvn").string();
    Solid solid;
    ASSERT_TRUE(KavonWriter().writeFile(solid, path));
    // Without layers only the opening block and the end mark remain. Lines end in CR LF, except
    // that nothing follows "(FIM)".
    EXPECT_EQ(readFile(path), "O0001\r\nN01 G28 U0 W0\r\nN02 T01 M06\r\nN03 G21 G90\r\n"
                              "N04 G00 X0 Y0 Z0\r\n(FIM)");
}

TEST(KavonWriter, UnopenableFileIsReported) {
    TempDir dir;
    // The parent folder does not exist, so opening fails before any output is made.
    const std::filesystem::path path = dir.path() / "missing" / "part.kvn";
    auto solid = threeLayerSolid();
    const WriteResult result = KavonWriter().writeFile(*solid, path.string());
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message.text, messages::writeProblem().text);
    EXPECT_NE(result.detail.find(path.string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(KavonWriter, WriteFailureIsNotReportedAsSuccess) {
    // /dev/full is a Linux device on which every write fails for lack of space. Other systems do
    // not have it, hence the skip. Only the false result is checked, not its text.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    auto solid = threeLayerSolid();
    EXPECT_FALSE(KavonWriter().writeFile(*solid, "/dev/full"));
}

} // namespace
} // namespace vek
