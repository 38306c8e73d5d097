// The marking control of this system and its marking file.
#include "output/CSynMhAtx.hpp"

#include "output/MarkingFile.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vek {
namespace {

// A polyline with valid settings for tests where only name and points matter: power 100, speed 15,
// one pass, resolution 300.
MarkingPolyline polyline(std::string name, std::vector<MarkingPoint> points) {
    return {std::move(name), std::move(points), 100, 15, 1, 300};
}

// Adds a polyline through the control's own call; its result.
std::int32_t add(CSynMhAtx& control, const std::string& name, const std::vector<float>& xy,
                 float power = 100, float speed = 15, std::int32_t passes = 1) {
    // The vector holds x and y in turn, so the point count is half its size; an empty vector asks
    // for zero points.
    return control.addPolyline(name, static_cast<std::int16_t>(xy.size() / 2), xy, 0, power, speed,
                               passes);
}

// Gives each test a fresh control whose job file has an empty path, which acts as having no
// marking head. noHead is declared before control because control is constructed from it.
class ControlTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    MarkingJobFile noHead{std::string()};
    CSynMhAtx control{noHead};
};

TEST(MarkingFile, TextHasAHeaderAndOnePolylineARecord) {
    MarkingDrawing d;
    d.polylines.push_back({"Contour1", {{1, -2}, {2.5f, -2}, {1, -2}}, 100, 15, 1, 300});
    d.polylines.push_back({"Raster1", {{0.1f, -1e-7f}, {123456.79f, 0}}, 37.5f, 2, 4, 0});
    // After the name come power, speed, passes, resolution and the number of points, then the
    // coordinate pairs. Floats take the shortest text that reads back the same, such as 123456.79.
    EXPECT_EQ(markingText(d), "VEK-MKH 1\n"
                              "polyline Contour1 100 15 1 300 3 1 -2 2.5 -2 1 -2\n"
                              "polyline Raster1 37.5 2 4 0 2 0.1 -1e-07 123456.79 0\n");
    EXPECT_EQ(markingText(MarkingDrawing{}), "VEK-MKH 1\n");
}

TEST(MarkingFile, ReadsBackEveryBitAndSkipsBlankAndCommentLines) {
    MarkingDrawing d;
    // Values that a fixed number of decimals would spoil: a third, a tiny number and one close to
    // the largest float. The next line adds the float just above 1, which differs from it in the
    // last bit only.
    d.polylines.push_back(polyline("a", {{0.1f, 1.0f / 3}, {-7e-30f, 3.4e38f}}));
    d.polylines.push_back({"b", {{std::nextafter(1.0f, 2.0f), -0.0f}}, 0, 1e-3f, 2147483647, 1});
    MarkingDrawing read;
    ASSERT_EQ(parseMarkingText(markingText(d), read), std::nullopt);
    EXPECT_EQ(read.polylines, d.polylines);
    const std::string crlf = "VEK-MKH 1\r\n\r\n# a note\r\n  \tpolyline x 1 1 1 0 1 0 0\r\n";
    ASSERT_EQ(parseMarkingText(crlf, read), std::nullopt);
    // The drawing held two polylines from the first read, so a successful parse replaces the
    // contents and does not append to them.
    ASSERT_EQ(read.polylines.size(), 1u);
    EXPECT_EQ(read.polylines[0].name, "x");
}

TEST(MarkingFile, RefusesWhatItCannotParseAndKeepsTheDrawing) {
    // Nearly every text differs in one respect from an accepted one such as "polyline a 1 1 1 0 1
    // 0 0", so each entry tries its own check. 1e39 is a valid number but exceeds the largest
    // float, about 3.4e38, and the huge count does not fit in 64 bits. The last entry is built as
    // a std::string because a plain literal would end at its zero character.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"another file", "solid part\n"},
        {"later version", "VEK-MKH 2\n"},
        {"unknown record", "VEK-MKH 1\ncircle a 1 1 1 0 1 0 0\n"},
        {"short record", "VEK-MKH 1\npolyline a 1 1 1\n"},
        {"bad number", "VEK-MKH 1\npolyline a 1 1 1 0 1 0 zero\n"},
        {"comma decimal", "VEK-MKH 1\npolyline a 1 1 1 0 1 0,5 0\n"},
        {"not finite", "VEK-MKH 1\npolyline a 1 1 1 0 1 nan 0\n"},
        {"beyond float", "VEK-MKH 1\npolyline a 1 1 1 0 1 1e39 0\n"},
        {"fractional passes", "VEK-MKH 1\npolyline a 1 1 1.5 0 1 0 0\n"},
        {"power over 100", "VEK-MKH 1\npolyline a 101 1 1 0 1 0 0\n"},
        {"zero speed", "VEK-MKH 1\npolyline a 1 0 1 0 1 0 0\n"},
        {"no pass", "VEK-MKH 1\npolyline a 1 1 0 0 1 0 0\n"},
        {"negative resolution", "VEK-MKH 1\npolyline a 1 1 1 -1 1 0 0\n"},
        {"no points", "VEK-MKH 1\npolyline a 1 1 1 0 0\n"},
        {"fewer points than said", "VEK-MKH 1\npolyline a 1 1 1 0 2 0 0\n"},
        {"odd coordinates", "VEK-MKH 1\npolyline a 1 1 1 0 1 0 0 1\n"},
        {"huge count", "VEK-MKH 1\npolyline a 1 1 1 0 99999999999999999999 0 0\n"},
        {"control character in name", "VEK-MKH 1\npolyline a\x01 1 1 1 0 1 0 0\n"},
        {"binary", std::string("VEK-MKH 1\npolyline a 1 1 1 0 1 0 0\n") + '\0'},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        MarkingDrawing kept;
        // One polyline is there beforehand, so a parser that cleared or partly filled the drawing
        // before finding the problem would be noticed.
        kept.polylines.push_back(polyline("kept", {{1, 1}}));
        const auto problem = parseMarkingText(text, kept);
        ASSERT_TRUE(problem.has_value());
        EXPECT_FALSE(problem->empty());
        ASSERT_EQ(kept.polylines.size(), 1u);
        EXPECT_EQ(kept.polylines[0].name, "kept");
    }
    MarkingDrawing d;
    const auto atLine = parseMarkingText("VEK-MKH 1\n\npolyline a 1 1 1 0 2 0 0\n", d);
    ASSERT_TRUE(atLine.has_value());
    EXPECT_NE(atLine->find(" 3: "), std::string::npos) << *atLine;
}

TEST_F(ControlTest, OpenRefusesWhatIsNotAMarkingFileAndNamesIt) {
    ASSERT_EQ(add(control, "kept", {1, 1, 2, 2}), 1);
    const auto garbage = dir.file("garbage.mkh");
    // The record promises three points and holds one, so the failure comes only after a correct
    // header.
    test::writeFile(garbage, "VEK-MKH 1\npolyline a 1 1 1 0 3 0 0\n");
    // Besides the broken file these are a missing one, a folder and a device that never reaches an
    // end. Reading until the end of the file would not return for the last one.
    for (const std::filesystem::path& path :
         {garbage, dir.file("missing.mkh"), dir.path(), std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(control.openDrawing(path.string()));
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the path.
        EXPECT_EQ(control.lastProblem().rfind(path.string() + ": ", 0), 0u)
            << control.lastProblem();
        ASSERT_EQ(control.drawing().polylines.size(), 1u);
        EXPECT_EQ(control.drawing().polylines[0].name, "kept");
    }
}

TEST_F(ControlTest, SavesAndOpensTheSameDrawing) {
    ASSERT_EQ(add(control, "Contour1", {1, -2, 2, -2, 2, -4, 1, -2}, 80, 12, 2), 1);
    // addPolyline takes no resolution, so it is set afterwards by name; the saved file has to
    // carry it.
    ASSERT_EQ(control.setEntityProperty("Contour1", "resolution", 600), 1);
    ASSERT_EQ(add(control, "Raster1", {0.1f, -0.3f, 0.7f, -0.3f}), 1);
    const auto path = dir.file("slice.mkh").string();
    ASSERT_EQ(control.saveDrawing(path), 1);
    MarkingJobFile other{std::string()};
    CSynMhAtx reopened(other);
    const std::uint64_t serial = reopened.drawingSerial();
    ASSERT_TRUE(reopened.openDrawing(path));
    // Opening a file has to change the serial, as this is how a holder of the old number can tell
    // that the drawing is another one.
    EXPECT_NE(reopened.drawingSerial(), serial);
    EXPECT_EQ(reopened.drawing().polylines, control.drawing().polylines);
    EXPECT_EQ(reopened.drawing().polylines[0].resolution, 600);
    EXPECT_EQ(reopened.drawing().polylines[0].passes, 2);
}

TEST_F(ControlTest, ASaveThatCannotBeWrittenSaysWhy) {
    ASSERT_EQ(add(control, "a", {0, 0, 1, 1}), 1);
    // The folder does not exist and saving must not create it, so the file cannot be opened.
    const auto path = dir.file("no folder/slice.mkh").string();
    EXPECT_EQ(control.saveDrawing(path), 0);
    EXPECT_NE(control.lastProblem().find(path), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ControlTest, RefusesPolylinesItCouldNotWriteBackOrMark) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(add(control, "", {0, 0, 1, 1}), 0);
    // Blanks separate the fields of a record, so a name that is empty or contains one could not be
    // read back from the file.
    EXPECT_EQ(add(control, "two words", {0, 0, 1, 1}), 0);
    EXPECT_EQ(add(control, "a", {}), 0);
    EXPECT_EQ(add(control, "a", {0, nan}), 0);
    EXPECT_EQ(add(control, "a", {0, 0}, 101), 0);
    EXPECT_EQ(add(control, "a", {0, 0}, 50, 0), 0);
    EXPECT_EQ(add(control, "a", {0, 0}, 50, 10, 0), 0);
    const float two[] = {0, 0};
    // Two points need four numbers and only two are supplied, so the count has to be checked
    // against the data before any is read.
    EXPECT_EQ(control.addPolyline("a", 2, two, 0, 50, 10, 1), 0);
    EXPECT_EQ(control.addPolyline("a", -1, two, 0, 50, 10, 1), 0);
    EXPECT_TRUE(control.drawing().empty());
    // An empty drawing is not ready. One accepted polyline changes that below, even though there
    // is still no head.
    EXPECT_EQ(control.ready(), 0);
    EXPECT_EQ(add(control, "a", {0, 0}), 1);
    EXPECT_EQ(control.ready(), 1);
    EXPECT_EQ(control.setEntityProperty("a", "resolution", -1), 0);
    EXPECT_EQ(control.setEntityProperty("b", "resolution", 1), 0);
    EXPECT_EQ(control.setEntityProperty("a", "colour", 1), 0);
    // The refused calls leave the resolution at 0, the value a new polyline starts with.
    EXPECT_EQ(control.drawing().polylines[0].resolution, 0);
}

TEST_F(ControlTest, ThePropertyGoesToTheLastPolylineOfItsName) {
    ASSERT_EQ(add(control, "a", {0, 0, 1, 0}), 1);
    // Names may repeat. A caller that adds a polyline and then sets its property thus reaches the
    // one just added, not an older one.
    ASSERT_EQ(add(control, "a", {1, 0, 2, 0}), 1);
    ASSERT_EQ(control.setEntityProperty("a", "resolution", 300), 1);
    EXPECT_EQ(control.drawing().polylines[0].resolution, 0);
    EXPECT_EQ(control.drawing().polylines[1].resolution, 300);
}

TEST_F(ControlTest, ScalesAndTurnsAboutTheCentreOfTheDrawing) {
    ASSERT_EQ(add(control, "a", {0, 0, 2, 0, 2, 4, 0, 4}), 1);
    // The centre is (1, 2), and each distance from it is multiplied: x = 0 becomes 1 - 1 * 0.5 =
    // 0.5, and y = 0 becomes 2 - 2 * 1.5 = -1.
    ASSERT_EQ(control.scaleDrawing(0.5f, 1.5f), 1);
    EXPECT_EQ(control.drawing().polylines[0].points,
              (std::vector<MarkingPoint>{{0.5f, -1}, {1.5f, -1}, {1.5f, 5}, {0.5f, 5}}));
    // -90 degrees in the control's axes (y down) is a part's quarter turn counter-clockwise:
    // the corner (0.5, -1), top left as the part lies, goes to the bottom left.
    ASSERT_EQ(control.rotateDrawing(-90), 1);
    const auto& p = control.drawing().polylines[0].points;
    // The first corner lies (-0.5, -3) from the centre (1, 2). Turned by -90 degrees that is (-3,
    // 0.5), which puts it at (-2, 2.5).
    const MarkingPoint expected[] = {{-2, 2.5f}, {-2, 1.5f}, {4, 1.5f}, {4, 2.5f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(p[i].y, expected[i].y, 1e-6) << i;
    }
    const auto before = control.drawing().polylines;
    // Two whole turns must give back exactly equal points. The computed sine of such an angle is
    // not quite zero, so whole turns have to be taken out before the points are multiplied.
    ASSERT_EQ(control.rotateDrawing(720), 1);
    EXPECT_EQ(control.drawing().polylines, before);
}

TEST_F(ControlTest, RefusesAScaleWithoutSizeOrBeyondItsNumbers) {
    ASSERT_EQ(add(control, "a", {0, 0, 1e37f, 1e37f}), 1);
    const auto before = control.drawing().polylines;
    // The factor 100 is harmless in itself; it is refused because it takes 1e37 past the largest
    // float. The others would collapse or mirror the drawing, or leave coordinates that are not
    // finite.
    for (float f : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN(), 100.0f}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(control.scaleDrawing(f, 1), 0);
        EXPECT_EQ(control.drawing().polylines, before);
    }
    ASSERT_EQ(add(control, "b", {3e38f, -3e38f}), 1);
    const auto wide = control.drawing().polylines;
    // All points are valid before the turn, but 45 degrees about the centre would carry the far
    // corner to about 3.66e38, beyond a float. The result has to be checked before the drawing is
    // replaced.
    EXPECT_EQ(control.rotateDrawing(45), 0);
    EXPECT_EQ(control.drawing().polylines, wide);
}

TEST_F(ControlTest, WithoutAHeadAMarkFailsWithNoResponse) {
    EXPECT_EQ(control.ready(), 0);
    ASSERT_EQ(add(control, "a", {0, 0, 1, 1}), 1);
    EXPECT_EQ(control.mark(), 0);
    // A missing head comes to light only when marking and is reported by this code; the problem
    // text stays empty, as there is no file to name.
    EXPECT_EQ(control.lastError(), MARK_NO_RESPONSE_FROM_HEAD);
    EXPECT_EQ(control.property1(), 0);
    EXPECT_TRUE(control.lastProblem().empty());
}

TEST_F(ControlTest, AJobFileHeadWritesTheDrawingOrFails) {
    const auto job = dir.file("job.mkh");
    MarkingJobFile head(job.string());
    CSynMhAtx marking(head);
    // With nothing drawn the error concerns the drawing, although this head could write its file.
    EXPECT_EQ(marking.mark(), 0);
    EXPECT_EQ(marking.lastError(), MARK_INVALID_DRAWING);
    ASSERT_EQ(add(marking, "a", {0, 0, 1, 1}), 1);
    EXPECT_EQ(marking.mark(), 1);
    EXPECT_EQ(marking.property1(), 1);
    // The job file has the same text format as a saved drawing, so it can be compared with
    // markingText directly.
    EXPECT_EQ(test::readFile(job), markingText(marking.drawing()));

    MarkingJobFile lost(dir.file("no folder/job.mkh").string());
    CSynMhAtx failing(lost);
    ASSERT_EQ(add(failing, "a", {0, 0, 1, 1}), 1);
    // A head whose file cannot be written gives the same code as no head at all. The problem text,
    // which names the path here, tells the two apart.
    EXPECT_EQ(failing.mark(), 0);
    EXPECT_EQ(failing.lastError(), MARK_NO_RESPONSE_FROM_HEAD);
    EXPECT_NE(failing.lastProblem().find("no folder/job.mkh"), std::string::npos);
}

TEST_F(ControlTest, ClearingEmptiesAndRepaintCallsTheView) {
    int repaints = 0;
    control.onRepaint = [&] { ++repaints; };
    ASSERT_EQ(add(control, "a", {0, 0, 1, 1}), 1);
    const std::uint64_t serial = control.drawingSerial();
    control.clearDrawing();
    control.repaint();
    EXPECT_TRUE(control.drawing().empty());
    EXPECT_NE(control.drawingSerial(), serial);
    // The callback was set before the polyline was added, so the count covers adding, clearing and
    // repainting: together they may call it just once.
    EXPECT_EQ(repaints, 1);
}

} // namespace
} // namespace vek
