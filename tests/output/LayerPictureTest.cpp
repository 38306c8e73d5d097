/*
 * Checks which strokes drawLayerPicture sends to a Painter, how ViewFrame maps between model and
 * pixels, and what text SvgPainter produces. The picture tests draw into a recorder that stores
 * each stroke with the pen then in force, and afterwards count segments by pen or read the pixel
 * points. The axes are part of these pictures and share their pen with the last segment of a
 * deposition path, so counts of that pen must allow for them. The ViewFrame tests rely on model y
 * growing upwards while pixel y grows downwards.
 */
#include "output/LayerPicture.hpp"
#include "output/LayerPens.hpp"
#include "output/SvgPainter.hpp"
#include "output/ViewFrame.hpp"
#include "output/ctrlOtimizaTestLayers.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::makePath;
using test::makeRing;

// Every stroke of a picture with its pen, in drawing order.
class RecordingPainter final : public Painter {
  public:
    // The pen is copied into the stroke, so a later setPen does not alter what was already
    // recorded.
    struct Stroke {
        Pen pen;
        std::vector<PixelPoint> points;
    };
    std::vector<Stroke> strokes;
    std::vector<std::string> texts;
    int squares = 0;

    // Holds for all strokes until the next call, as the drawing code sets a pen once and then
    // draws several shapes.
    void setPen(const Pen& pen) override { pen_ = pen; }
    void line(PixelPoint from, PixelPoint to) override { strokes.push_back({pen_, {from, to}}); }
    void polyline(std::span<const PixelPoint> points) override {
        // Fewer than two points draw nothing. Recording them would also upset segments(), which
        // would add -1 for an empty stroke.
        if (points.size() >= 2) strokes.push_back({pen_, {points.begin(), points.end()}});
    }
    // Kept as its two corners, so segments() counts a rectangle as one, not four.
    void rectangle(PixelPoint a, PixelPoint b) override { strokes.push_back({pen_, {a, b}}); }
    void fillRect(PixelPoint, float width, float, Rgb) override {
        // The background is the one fill wider than a marker.
        if (width <= 5) ++squares;
    }
    void text(PixelPoint, std::string_view t) override { texts.emplace_back(t); }

    // Segments drawn with a pen (a polyline of n points counts n − 1).
    int segments(const Pen& pen) const {
        int n = 0;
        for (const Stroke& s : strokes)
            if (s.pen == pen) n += static_cast<int>(s.points.size()) - 1;
        return n;
    }

  private:
    Pen pen_;
};

// The axes: two lines and two three-segment heads.
constexpr int AXIS_SEGMENTS = 8;

// The state in which a layer's contents are drawn. The optional flags keep their defaults, and a
// test switches on just the one it is about.
ProcessStatus filledStatus(ProcessKind kind = ProcessKind::Fdm) {
    ProcessStatus s;
    s.state = ProcessState::Filled;
    s.kind = kind;
    return s;
}

// A square contour, its pass, and a raster, cross raster and support path of five segments.
std::unique_ptr<Layer> sampleLayer() {
    auto layer = std::make_unique<Layer>();
    layer->contours.append(makeRing({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    Contour* pass = makeRing({{1, 1}, {9, 1}, {9, 9}, {1, 9}});
    pass->sequenceNumber = 1;
    layer->contourPasses.append(pass);
    // Six points make five segments, the shortest path on which all three deposition pens appear:
    // three at the start, one in the middle, one at the end.
    const test::Points zigzag = {{2, 2}, {8, 2}, {8, 3}, {2, 3}, {2, 4}, {8, 4}};
    Path* raster = makePath(zigzag);
    raster->sequenceNumber = 2;
    layer->rasterPaths.append(raster);
    layer->crossRasterPaths.append(makePath(zigzag));
    layer->supportPaths.append(makePath(zigzag));
    return layer;
}

TEST(LayerPicture, BeforeSlicingOnlyTheAxesAreDrawn) {
    auto layer = sampleLayer();
    // A full layer is passed in on purpose: in these two states it must be ignored.
    for (ProcessState state : {ProcessState::NoProcess, ProcessState::Loaded}) {
        ProcessStatus status = filledStatus();
        status.state = state;
        RecordingPainter p;
        drawLayerPicture(p, 400, 300, layer.get(), status, ViewFrame{});
        EXPECT_EQ(p.segments(pens::AXES), AXIS_SEGMENTS);
        // Two axis lines and two heads, each head being one polyline of three segments.
        EXPECT_EQ(p.strokes.size(), 4u);
        EXPECT_EQ(p.texts, (std::vector<std::string>{"X", "Y"}));
    }
}

TEST(LayerPicture, EveryListHasItsPenAndDepositionPathsChangePenBySegment) {
    auto layer = sampleLayer();
    RecordingPainter p;
    drawLayerPicture(p, 400, 300, layer.get(), filledStatus(), ViewFrame{});
    // A ring of four vertices gives four segments, since the closing edge is drawn too.
    EXPECT_EQ(p.segments(pens::CONTOURS), 4);
    EXPECT_EQ(p.segments(pens::CONTOUR_PASSES), 4);
    // Three paths of five segments: three magenta, one green, and the last one black.
    EXPECT_EQ(p.segments(pens::PATH_START), 9);
    EXPECT_EQ(p.segments(pens::PATH_MIDDLE), 3);
    // The last segment of each path uses the same pen as the axes, so the eight axis segments are
    // added to the three path ends.
    EXPECT_EQ(p.segments(pens::PATH_END), AXIS_SEGMENTS + 3);
    EXPECT_EQ(p.segments(pens::TRAVEL), 0);
    // For a deposition process the support path takes the segment colours as well, and its own pen
    // stays unused.
    EXPECT_EQ(p.segments(pens::SUPPORT_PATHS), 0);
}

TEST(LayerPicture, ShortDepositionPathsEndBlack) {
    struct Case {
        test::Points points;
        int start, middle, end;
    };
    // The last segment is black whatever the length, up to three before it are magenta, and the
    // rest are green. Five points give four segments, 3 + 0 + 1; six points give five, 3 + 1 + 1.
    // A path of one segment is therefore only black.
    const Case cases[] = {
        {{{0, 0}, {1, 0}}, 0, 0, 1},
        {{{0, 0}, {1, 0}, {2, 0}}, 1, 0, 1},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 3, 0, 1},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 3, 1, 1},
    };
    for (const Case& c : cases) {
        Layer layer;
        layer.rasterPaths.append(makePath(c.points));
        RecordingPainter p;
        drawLayerPicture(p, 400, 300, &layer, filledStatus(ProcessKind::Bioextruder), ViewFrame{});
        EXPECT_EQ(p.segments(pens::PATH_START), c.start) << c.points.size();
        EXPECT_EQ(p.segments(pens::PATH_MIDDLE), c.middle) << c.points.size();
        EXPECT_EQ(p.segments(pens::PATH_END) - AXIS_SEGMENTS, c.end) << c.points.size();
    }
}

TEST(LayerPicture, OtherKindsColourRasterPathsByPositionAndSupportPathsByList) {
    Layer layer;
    // Each raster has three points, a length that no other stroke of this picture has: axis lines
    // and the support path have two, axis heads four. That is how the rasters are picked out
    // below.
    for (int i = 0; i < 10; ++i)
        layer.rasterPaths.append(makePath({{0, float(i)}, {5, float(i)}, {5, float(i) + 0.5f}}));
    layer.supportPaths.append(makePath({{0, 20}, {5, 20}}));
    RecordingPainter p;
    drawLayerPicture(p, 400, 300, &layer, filledStatus(ProcessKind::Kavon), ViewFrame{});
    std::vector<Pen> rasterPens;
    for (const auto& s : p.strokes)
        if (s.points.size() == 3) rasterPens.push_back(s.pen);
    ASSERT_EQ(rasterPens.size(), 10u);
    // The first eight positions each take their own table entry. Later ones stay on the last, so
    // rasters 8 and 9 both use entry 7.
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(rasterPens[i], pens::RASTER_BY_POSITION[std::min<std::size_t>(i, 7)]) << i;
    EXPECT_EQ(p.segments(pens::SUPPORT_PATHS), 1);
}

TEST(LayerPicture, HideRasterHidesEveryPathButNoContour) {
    auto layer = sampleLayer();
    ProcessStatus status = filledStatus(ProcessKind::SlsWinMark);
    // The flag covers raster, cross raster and support paths together; contours and passes do not
    // depend on it.
    status.hideRaster = true;
    RecordingPainter p;
    drawLayerPicture(p, 400, 300, layer.get(), status, ViewFrame{});
    EXPECT_EQ(p.segments(pens::CONTOURS), 4);
    EXPECT_EQ(p.segments(pens::CONTOUR_PASSES), 4);
    // The axes, the contour and the pass; no raster, cross raster or support path.
    EXPECT_EQ(p.strokes.size(), 6u);
}

TEST(LayerPicture, RasterOffsetDrawsBoundariesAndSupportContoursInItsPen) {
    Layer layer;
    layer.rasterBoundaries.append(makeRing({{1, 1}, {9, 1}, {9, 9}}));
    layer.supportContours.append(makeRing({{-1, -1}, {11, -1}, {11, 11}}));
    ProcessStatus status = filledStatus();
    RecordingPainter plain;
    drawLayerPicture(plain, 400, 300, &layer, status, ViewFrame{});
    // Raster boundaries show only when the flag is set, while support contours have a pen of their
    // own and show either way.
    EXPECT_EQ(plain.segments(pens::RASTER_OFFSET), 0);
    EXPECT_EQ(plain.segments(pens::SUPPORT_CONTOURS), 3);
    status.drawRasterOffset = true;
    RecordingPainter offset;
    drawLayerPicture(offset, 400, 300, &layer, status, ViewFrame{});
    // Three edges of the boundary plus the three of the support contour, which is drawn a second
    // time in this pen. The next check shows that its ordinary drawing remains.
    EXPECT_EQ(offset.segments(pens::RASTER_OFFSET), 6);
    EXPECT_EQ(offset.segments(pens::SUPPORT_CONTOURS), 3);
}

TEST(LayerPicture, TravelLinesJoinEachEndToTheNextBeginning) {
    Layer layer;
    Path* first = makePath({{0, 0}, {4, 0}});
    first->sequenceNumber = 1;
    Contour* pass = makeRing({{10, 10}, {12, 10}, {12, 12}});
    pass->sequenceNumber = 2;
    Path* third = makePath({{20, 0}, {24, 0}});
    third->sequenceNumber = 3;
    // Number 5 is missing: nothing is drawn from 4 or to 5.
    Path* fourth = makePath({{30, 0}, {34, 0}});
    fourth->sequenceNumber = 4;
    Path* sixth = makePath({{40, 0}, {44, 0}});
    sixth->sequenceNumber = 6;
    // The numbered pieces are spread over three lists and not appended in sequence, so the travel
    // lines can only come out right by following the numbers across lists.
    layer.rasterPaths.append(first);
    layer.rasterPaths.append(third);
    layer.contourPasses.append(pass);
    layer.supportPaths.append(fourth);
    layer.supportPaths.append(sixth);
    ProcessStatus status = filledStatus();
    status.drawTrajectory = true;
    ViewFrame frame;
    // With this frame a model point lands at (100 + 2x, 200 - 2y). The tail of path 1 at (4, 0)
    // becomes (108, 200), and the start of the pass at (10, 10) becomes (120, 180). A closed pass
    // ends where it starts, so the same point receives one travel line and sends out the next.
    frame.originX = 100;
    frame.originY = 200;
    frame.zoom = 2;
    RecordingPainter p;
    drawLayerPicture(p, 400, 300, &layer, status, frame);
    std::vector<std::vector<float>> travel;
    for (const auto& s : p.strokes)
        if (s.pen == pens::TRAVEL)
            travel.push_back({s.points[0].x, s.points[0].y, s.points[1].x, s.points[1].y});
    const std::vector<std::vector<float>> expected = {
        {108, 200, 120, 180}, // tail of 1 to the start of pass 2
        {120, 180, 140, 200}, // start of pass 2 to the head of 3
        {148, 200, 160, 200}, // tail of 3 to the head of 4
    };
    EXPECT_EQ(travel, expected);
}

TEST(LayerPicture, PointsMarkVerticesAndNumbers) {
    Layer layer;
    Contour* ring = makeRing({{0, 0}, {10, 0}, {10, 10}});
    ring->sequenceNumber = 7;
    // Only this vertex gets a tag, so just one vertex number is expected among the texts.
    ring->start->next->tag = 3;
    layer.contours.append(ring);
    Path* path = makePath({{0, 0}, {5, 0}});
    path->sequenceNumber = 8;
    layer.rasterPaths.append(path);
    ProcessStatus status = filledStatus();
    status.drawPoints = true;
    RecordingPainter p;
    drawLayerPicture(p, 400, 300, &layer, status, ViewFrame{});
    // With points shown, the first edge of the ring has a pen of its own, which leaves two of the
    // three edges for the contour pen.
    EXPECT_EQ(p.segments(pens::FIRST_EDGE), 1);
    EXPECT_EQ(p.segments(pens::CONTOURS), 2);
    // Start and three vertices of the ring, head and two vertices of the path.
    EXPECT_EQ(p.squares, 7);
    // Text order follows drawing order: the axis names, the ring's number, its tagged vertex, then
    // the path's number.
    EXPECT_EQ(p.texts, (std::vector<std::string>{"X", "Y", "7", "3", "8"}));
}

TEST(LayerPicture, ZoomRectangleAndPanDragFollowTheOverlay) {
    PictureOverlay overlay;
    overlay.dragOffsetX = 5;
    overlay.dragOffsetY = -3;
    overlay.zoomRectangle = PictureOverlay::Rectangle{{10, 20}, {50, 60}};
    ViewFrame frame;
    frame.originX = 100;
    frame.originY = 100;
    RecordingPainter p;
    // A null layer is allowed even in the filled state; the axes and the overlay are still drawn.
    drawLayerPicture(p, 400, 300, nullptr, filledStatus(), frame, overlay);
    ASSERT_FALSE(p.strokes.empty());
    EXPECT_EQ(p.strokes.front().points[0].x, 85); // X axis from −20 of the moved origin
    // The drag offset moves the whole picture: 100 - 3 = 97 in y, and 100 + 5 - 20 = 85 in x.
    EXPECT_EQ(p.strokes.front().points[0].y, 97);
    // The rectangle comes last, so it lies on top of everything else.
    EXPECT_EQ(p.strokes.back().pen, pens::ZOOM_RECTANGLE);
    EXPECT_TRUE(pens::ZOOM_RECTANGLE.dashed);
}

TEST(ViewFrame, FitsAHundredByFiftyPartIntoAThousandByEightHundredView) {
    ViewFrame f;
    f.fitTo(100, 50, 1000, 800);
    // The width decides: 1000 / 102.032 is about 9.80, while 800 / 51.016 is about 15.7. The
    // expected zoom is 97 percent of the smaller value.
    EXPECT_NEAR(f.zoom, 9.5068f, 0.0001f);
    // The part's middle (plus the margin) lies at the view's middle.
    EXPECT_NEAR(f.pixelX((100 + 2.032f) / 2 - 0.508f), 500, 0.01);
    EXPECT_NEAR(f.pixelY((50 + 1.016f) / 2 - 0.508f), 400, 0.01);
}

TEST(ViewFrame, ZoomInThenOutRestoresZoomAndKeepsTheCentre) {
    ViewFrame f;
    f.fitTo(80, 30, 1000, 800);
    // Moves the part off centre, so that a zoom which simply fitted or centred the view again
    // would fail.
    f.panX(37);
    const ViewFrame before = f;
    // The model point under the middle of the 1000 by 800 view; zooming must leave it there.
    const float cx = f.modelX(500), cy = f.modelY(400);
    f.zoomBy(ZOOM_IN_FACTOR, 1000, 800);
    EXPECT_NEAR(f.modelX(500), cx, 1e-4);
    EXPECT_NEAR(f.modelY(400), cy, 1e-4);
    f.zoomBy(ZOOM_OUT_FACTOR, 1000, 800);
    // Holds only while the two zoom factors are reciprocals of each other. The tolerance is
    // relative because float rounding grows with the zoom.
    EXPECT_NEAR(f.zoom, before.zoom, before.zoom * 1e-6);
    EXPECT_NEAR(f.originX, before.originX, 1e-3);
    EXPECT_NEAR(f.originY, before.originY, 1e-3);
}

TEST(ViewFrame, ZoomStaysWithinItsLimits) {
    ViewFrame f;
    f.reset(1000, 800);
    for (int i = 0; i < 500; ++i)
        f.zoomBy(ZOOM_OUT_FACTOR, 1000, 800);
    EXPECT_GE(f.zoom, MIN_ZOOM);
    // A drag of one pixel asks for a factor of 800 each time. Fifty of them without a limit would
    // overflow a float, which is why the origin is also checked to be finite.
    for (int i = 0; i < 50; ++i)
        f.zoomToRectangle(500, 400, 501, 401, 1000, 800);
    EXPECT_LE(f.zoom, MAX_ZOOM);
    EXPECT_TRUE(std::isfinite(f.originX) && std::isfinite(f.originY));
}

TEST(ViewFrame, RectangleZoomNeedsWidthAndHeight) {
    // No height, no width, and a plain click with neither. Each would mean a division by zero, so
    // the call returns false and the frame stays as it was.
    for (auto [upX, upY] : {std::pair{300, 100}, std::pair{100, 300}, std::pair{100, 100}}) {
        ViewFrame f;
        f.reset(1000, 800);
        EXPECT_FALSE(f.zoomToRectangle(100, 100, upX, upY, 1000, 800));
        EXPECT_EQ(f.zoom, 1);
        EXPECT_EQ(f.originX, 500);
    }
    ViewFrame f;
    f.reset(1000, 800);
    // A 100 × 50 drag up and to the left: the smaller factor keeps all of it in view.
    ASSERT_TRUE(f.zoomToRectangle(600, 450, 500, 400, 1000, 800));
    // The factors are 1000 / 100 = 10 and 800 / 50 = 16. Taking 16 would cut off the sides of the
    // chosen area.
    EXPECT_FLOAT_EQ(f.zoom, 10);
    // The rectangle's middle, pixel (550, 425), was model point (50, -25) before the zoom, with
    // the origin at (500, 400) and zoom 1. It must now lie at the middle of the view.
    EXPECT_NEAR(f.modelX(500), 50, 1e-4);
    EXPECT_NEAR(f.modelY(400), -25, 1e-4);
}

TEST(SvgPainter, WritesLocaleFreeNumbersAndEscapesText) {
    SvgPainter svg(200, 100);
    svg.setPen(pens::CONTOURS);
    svg.line({0.5f, 1}, {10.25f, -3});
    svg.setPen(pens::ZOOM_RECTANGLE);
    // The corners are given from lower right to upper left. SVG does not allow a negative width or
    // height, so the smaller coordinates become x and y, with 4 by 3 as the size.
    svg.rectangle({5, 5}, {1, 2});
    svg.text({1, 2}, "a<b&c");
    const std::string doc = svg.document();
    EXPECT_NE(doc.find("width=\"200\" height=\"100\""), std::string::npos);
    EXPECT_NE(doc.find("points=\"0.5,1 10.25,-3\" fill=\"none\" stroke=\"#c80000\""),
              std::string::npos);
    EXPECT_NE(doc.find("<rect x=\"1\" y=\"2\" width=\"4\" height=\"3\" fill=\"none\" "
                       "stroke=\"#646464\" stroke-dasharray"),
              std::string::npos);
    EXPECT_NE(doc.find(">a&lt;b&amp;c</text>"), std::string::npos);
    // The closing tag and its newline are seven characters, and nothing may follow them.
    EXPECT_EQ(doc.substr(doc.size() - 7), "</svg>\n");
}

} // namespace
} // namespace vek
