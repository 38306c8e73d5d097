/*
 * Drives the main window by commands, keys and mouse events and checks what becomes visible:
 * enabled actions, title and panes, the view's frame and the painted pixels. Tests work on a
 * TestWindow of their own, and those that open the sphere skip themselves when there is no models
 * folder. The order of commands matters throughout, since a model has to be open before it can be
 * sliced, and sliced before it can be filled. One test repeats the same steps on a bare
 * ProcessController and compares the pictures.
 */
#include "GuiTestSupport.hpp"

#include "app/CommandRules.hpp"
#include "base/Language.hpp"
#include "gui/CVEKView.hpp"
#include "gui/CommandMap.hpp"
#include "output/LayerPicture.hpp"
#include "output/SvgPainter.hpp"
#include "support/TestSupport.hpp"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <set>

namespace vek {
namespace {

using C = Command;
using test::TestWindow;

const std::string SPHERE = "sphere_binary.stl";

// Refreshes the actions first, so the set shows the present state and not that of an earlier
// refresh. Only commands listed by gui::allCommands() can appear in it.
std::set<C> enabledCommands(gui::CMainFrame& frame) {
    frame.refreshCommands();
    std::set<C> on;
    for (C c : gui::allCommands())
        if (frame.action(c)->isEnabled()) on.insert(c);
    return on;
}

// Union, and difference below, let an expected state be written as the previous one plus or minus
// a few commands. Both take the left set by value and change that copy, so the constants stay as
// they are. Adding a command already there or erasing an absent one changes nothing.
std::set<C> operator+(std::set<C> a, const std::set<C>& b) {
    a.insert(b.begin(), b.end());
    return a;
}
std::set<C> operator-(std::set<C> a, const std::set<C>& b) {
    for (C c : b)
        a.erase(c);
    return a;
}

// Always there, with or without a solid.
const std::set<C> ALWAYS = {C::OpenStl,        C::CloseProcess,   C::Exit,
                            C::KindFdm,        C::KindSlsWinMark, C::KindBioextruder,
                            C::KindFabAtHome,  C::KindKavon,      C::About,
                            C::DrawPoints,     C::HideRaster,     C::ShowInches,
                            C::DrawTrajectory, C::MouseModesOff,  C::ValdaOptimisation};
// What any open solid adds.
const std::set<C> WITH_SOLID = {
    C::ZoomIn,     C::ZoomOut,   C::FitToWindow,    C::FirstLayer,    C::LayerBelow,
    C::LayerAbove, C::LastLayer, C::ZoomWindowMode, C::PanMode,       C::PanLeft,
    C::PanRight,   C::PanUp,     C::PanDown,        C::SaveStlBinary, C::SaveStlAscii,
    C::Rotate,     C::Shrinkage, C::OpenProcessFile};

// Takes a window through empty, loaded, sliced and filled, building the expected sets from one
// another. Whole sets are compared, so a command enabled by mistake fails the test just as a
// missing one does.
TEST(MainFrame, EnableStatesFollowTheProcessForFdmAndBioextruder) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    for (ProcessKind kind : {ProcessKind::Fdm, ProcessKind::Bioextruder}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const bool fdm = kind == ProcessKind::Fdm;
        TestWindow w;
        gui::CMainFrame& f = *w.frame;
        // The machine options belong to the FDM kind, the kind at start.
        EXPECT_EQ(enabledCommands(f), ALWAYS + std::set<C>{C::MachineOptions});
        f.run(fdm ? C::KindFdm : C::KindBioextruder);
        const std::set<C> always = fdm ? ALWAYS + std::set<C>{C::MachineOptions} : ALWAYS;
        f.openModel(QString::fromStdString(test::modelPath(SPHERE).string()));
        ASSERT_NE(f.controller().solid(), nullptr);
        const std::set<C> loaded =
            always + WITH_SOLID + std::set<C>{C::Slice, C::Complete, C::AdaptiveSlice, C::Eair};
        EXPECT_EQ(enabledCommands(f), loaded);
        f.run(C::Slice);
        // Slicing uses up the four commands that start from an unsliced solid and offers the
        // change of parameters instead.
        const std::set<C> planned = loaded -
                                    std::set<C>{C::Slice, C::Complete, C::AdaptiveSlice, C::Eair} +
                                    std::set<C>{C::ChangeParameters};
        // FDM has one step more: after slicing it offers Support, and Fill is run only after that.
        // The Bioextruder kind goes straight to Fill.
        EXPECT_EQ(enabledCommands(f), planned + std::set<C>{fdm ? C::Support : C::Fill});
        if (fdm) f.run(C::Support);
        f.run(C::Fill);
        // Built from planned, which holds neither Support nor Fill, so both must be disabled again
        // once the fill is done.
        std::set<C> filled =
            planned + std::set<C>{C::Export, C::DrawRasterOffset, C::Test1, C::SaveProcessFile};
        if (fdm) filled.insert(C::EstimateTime);
        EXPECT_EQ(enabledCommands(f), filled);
        EXPECT_FALSE(f.action(C::KindSlsHpgl)->isEnabled());
    }
}

TEST(MainFrame, SlsHpglIsAlwaysGreyedAndCommandsWithoutWorkToo) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    TestWindow w;
    gui::CMainFrame& f = *w.frame;
    // Run three times below: with no solid, with one loaded and with the process complete. None of
    // these states may enable the listed commands.
    auto greyed = [&] {
        for (C c : {C::KindSlsHpgl, C::ImportSolid, C::Print, C::PrintSetup, C::PrintPreview,
                    C::TranslateRaster, C::Test2})
            EXPECT_FALSE(enabledCommands(f).contains(c)) << static_cast<int>(c);
    };
    greyed();
    f.openModel(QString::fromStdString(test::modelPath(SPHERE).string()));
    greyed();
    f.run(C::Complete);
    greyed();
}

TEST(MainFrame, StartsAsVekAndNamesTheModelAndKind) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    TestWindow w;
    EXPECT_EQ(w.frame->windowTitle(), "VEK");
    EXPECT_EQ(w.frame->messagePaneText(), "Pronto");
    EXPECT_TRUE(w.frame->layerPaneText().isEmpty());
    w.frame->openModel(QString::fromStdString(test::modelPath(SPHERE).string()));
    // No kind was chosen in this test, so the prefix is that of the kind at start.
    EXPECT_EQ(w.frame->windowTitle().toStdString(), titlePrefix(ProcessKind::Fdm) + SPHERE);
    // The loaded message went through the window's box.
    ASSERT_FALSE(w.shown.empty());
}

TEST(MainFrameLang, LayerPaneNamesTheViewedLayer) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    TestWindow w;
    w.frame->openModel(QString::fromStdString(test::modelPath(SPHERE).string()));
    w.frame->run(C::Complete);
    const std::string pane = w.frame->layerPaneText().toStdString();
    // Searching backwards from position 0 can match only at the very beginning, so this is a
    // prefix test. The expected text goes through tr, which picks one of the two languages, as the
    // pane's text must.
    EXPECT_EQ(pane.rfind(std::string(tr("Fatia: 1 de ", "Slice: 1 of ")), 0), 0u) << pane;
    EXPECT_NE(pane.find("[mm]"), std::string::npos);
}

// Keys reach the window's actions only while it is the active window.
class ShownWindow : public ::testing::Test {
  protected:
    // A skip or a failed assertion here keeps the test body from running, so the bodies can count
    // on an active window.
    void SetUp() override {
        if (!test::haveModels()) GTEST_SKIP() << "no models folder";
        w.frame->resize(1200, 900);
        w.frame->show();
        w.frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.frame.get()));
        w.frame->openModel(QString::fromStdString(test::modelPath(SPHERE).string()));
    }
    // The key is sent to the view, as if the view had the focus, and Qt tries it against the
    // window's shortcuts before the view gets it.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&w.frame->view(), static_cast<Qt::Key>(key), modifiers);
    }
    // Gives 0 when no layer is viewed. The test below sees part layers from 1 upwards and the top
    // support layer as -1, so 0 stands apart from both.
    int viewedLayer() {
        const Layer* layer = w.frame->controller().currentLayer();
        return layer == nullptr ? 0 : layer->layerNumber;
    }
    TestWindow w;
};

TEST_F(ShownWindow, AcceleratorsReachTheirCommands) {
    gui::CVEKView& view = w.frame->view();
    // Ctrl+E carries the process through to Filled, which the layer keys below rely on for having
    // layers to visit.
    key(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(w.frame->controller().status().state, ProcessState::Filled);
    // A command long enough to show its progress dialog gives the keys back to the window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.frame.get()));
    const int top = w.frame->controller().solid()->layers.count();
    ASSERT_GT(top, 3);

    // Home goes to the top layer and End to the first, the reverse of what the keys do in a text.
    key(Qt::Key_Home);
    EXPECT_EQ(viewedLayer(), top);
    key(Qt::Key_End);
    EXPECT_EQ(viewedLayer(), 1);
    key(Qt::Key_PageUp);
    EXPECT_EQ(viewedLayer(), 2);
    key(Qt::Key_PageDown);
    EXPECT_EQ(viewedLayer(), 1);
    // Below the first part layer lies the top support layer, and back.
    key(Qt::Key_PageDown);
    EXPECT_EQ(viewedLayer(), -1);
    EXPECT_TRUE(w.frame->controller().viewingSupportLayers());
    key(Qt::Key_PageUp);
    EXPECT_EQ(viewedLayer(), 1);

    // The arrow keys move the origin by 20 pixels. Pixel y grows downwards, so Down adds to
    // originY.
    const ViewFrame before = view.frame();
    key(Qt::Key_Left);
    EXPECT_EQ(view.frame().originX, before.originX - 20);
    key(Qt::Key_Down);
    EXPECT_EQ(view.frame().originY, before.originY + 20);
    key(Qt::Key_Right);
    key(Qt::Key_Up);
    key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_FLOAT_EQ(view.frame().zoom, before.zoom * 1.2f);
    key(Qt::Key_Minus, Qt::KeypadModifier);
    // Multiplying by 1.2 and dividing again in float need not give back the same bits, hence a
    // tolerance of one part in a million.
    EXPECT_NEAR(view.frame().zoom, before.zoom, before.zoom * 1e-6);

    w.frame->run(C::PanMode);
    EXPECT_TRUE(view.panMode());
    w.frame->refreshCommands();
    EXPECT_TRUE(w.frame->action(C::PanMode)->isChecked());
    // Escape must end whichever mouse mode is on, so both are checked although only panning was
    // started.
    key(Qt::Key_Escape);
    EXPECT_FALSE(view.panMode());
    EXPECT_FALSE(view.zoomWindowMode());
}

// Writes the toolbar as one string of command numbers, with a bar for a separator, so a moved,
// added or removed command button shows up as a difference. The numbers are the values of Command,
// so renumbering a command changes the string as well.
TEST_F(ShownWindow, ToolbarHoldsTheButtonsInOrder) {
    QStringList names;
    for (QAction* a : w.frame->toolbar().actions()) {
        if (a->isSeparator()) names << QStringLiteral("|");
        for (C c : gui::allCommands())
            if (w.frame->action(c) == a) names << QString::number(static_cast<int>(c));
    }
    EXPECT_EQ(names.join(' '), "32773 32774 | 32783 32780 32781 32782 32799 | 32786 | 32790 32789 "
                               "32791 32788 | 32800 32798 32795 32801 32797 32802 32803 32804 "
                               "32805");
}

// Sends the event straight to the widget and returns once it is handled, so the window need not be
// shown. A move is caused by no button; those held down during a drag are passed in buttons.
void moveMouse(QWidget& view, QPoint p, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), view.mapToGlobal(QPointF(p)), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
}

// Serves for both press and release. Following Qt's convention, a release names the left button as
// its cause but no longer lists it among those held.
void press(QWidget& view, QPoint p, QEvent::Type type) {
    QMouseEvent e(type, QPointF(p), view.mapToGlobal(QPointF(p)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &e);
}

TEST(MainFrame, InchesShowAtTheNextMouseMove) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    TestWindow w;
    w.frame->openModel(QString::fromStdString(test::modelPath(SPHERE).string()));
    gui::CVEKView& view = w.frame->view();
    view.resetView();
    view.zoomBy(10);
    // At 10 pixels per mm, 254 pixels right of the origin is 25.4 mm, exactly one inch, so the two
    // units give round figures.
    const QPoint at(static_cast<int>(view.frame().originX) + 254,
                    static_cast<int>(view.frame().originY));
    moveMouse(view, at);
    EXPECT_EQ(w.frame->messagePaneText(), "   x = 25.4000      y = 0.0000");
    w.frame->run(C::ShowInches);
    // The command alone must leave the pane's text as it was; the new unit appears with the
    // following move, even one to the same point.
    EXPECT_EQ(w.frame->messagePaneText(), "   x = 25.4000      y = 0.0000");
    moveMouse(view, at);
    EXPECT_EQ(w.frame->messagePaneText(), "   x = 1.0000      y = 0.0000");
}

// Writes its own box, so it runs without the models folder.
TEST(MainFrame, FitZoomAndRectangleDrag) {
    test::TempDir dir;
    const auto box = dir.file("box.stl");
    test::writeBox(box, 100, 50, 5);
    TestWindow w;
    gui::CMainFrame& f = *w.frame;
    gui::CVEKView& view = f.view();
    f.openModel(QString::fromStdString(box.string()));
    ASSERT_NE(f.controller().solid(), nullptr);
    view.resize(1000, 800);
    f.run(C::FitToWindow);
    // The width decides: 1000 / 100 allows 10 pixels per mm, 800 / 50 would allow 16. The expected
    // zoom is a little under 10, which leaves a margin of about 49 pixels.
    EXPECT_NEAR(view.frame().zoom, 9.5068f, 0.0001f);

    // Zoom + then Zoom - : the same zoom, the centre pixel on the same model point.
    const ViewFrame fitted = view.frame();
    f.run(C::ZoomIn);
    EXPECT_NEAR(view.frame().modelX(500), fitted.modelX(500), 1e-4);
    f.run(C::ZoomOut);
    EXPECT_NEAR(view.frame().zoom, fitted.zoom, fitted.zoom * 1e-6);
    EXPECT_NEAR(view.frame().modelX(500), fitted.modelX(500), 1e-4);
    EXPECT_NEAR(view.frame().modelY(400), fitted.modelY(400), 1e-4);

    f.run(C::ZoomWindowMode);
    EXPECT_TRUE(view.zoomWindowMode());
    const float zoom = view.frame().zoom;
    // The first drag has no height and the second no width. Dividing the view by such a side has
    // no usable result, so the zoom must stay exactly as it was.
    for (QPoint up : {QPoint(300, 100), QPoint(100, 300)}) {
        press(view, {100, 100}, QEvent::MouseButtonPress);
        moveMouse(view, up, Qt::LeftButton);
        press(view, up, QEvent::MouseButtonRelease);
        EXPECT_EQ(view.frame().zoom, zoom);
    }
    // A rectangle of 200 × 100 pixels: 1000 / 200 is 5 and 800 / 100 is 8, and the smaller factor
    // is used so that the whole rectangle fits. No move is sent, so the release alone supplies the
    // second corner.
    press(view, {100, 100}, QEvent::MouseButtonPress);
    press(view, {300, 200}, QEvent::MouseButtonRelease);
    EXPECT_FLOAT_EQ(view.frame().zoom, zoom * 5);

    // The two mouse modes exclude each other: starting to pan ends the zoom window.
    f.run(C::PanMode);
    EXPECT_FALSE(view.zoomWindowMode());
    const ViewFrame before = view.frame();
    // Dragging by (30, -10) must shift the origin by the same pixels and leave the zoom untouched.
    press(view, {100, 100}, QEvent::MouseButtonPress);
    press(view, {130, 90}, QEvent::MouseButtonRelease);
    EXPECT_EQ(view.frame().originX, before.originX + 30);
    EXPECT_EQ(view.frame().originY, before.originY - 10);
    EXPECT_EQ(view.frame().zoom, before.zoom);
}

// Where a model point is drawn, in device pixels of the view's picture.
QPoint pixelOf(const gui::CVEKView& view, const Vertex& v) {
    // The casts cut off fractions, so the result may be a pixel away from the drawn line;
    // colourNear allows for that.
    return {static_cast<int>(view.frame().pixelX(v.x)), static_cast<int>(view.frame().pixelY(v.y))};
}

// Whether a pixel of the colour lies within one pixel of p.
bool colourNear(const QImage& image, QPoint p, QColor colour) {
    // Points at the edge of the picture have neighbours outside it, so coordinates are tested
    // before the pixel is read. The colour must match exactly; a blended shade does not count.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(p.x() + dx, p.y() + dy) &&
                image.pixelColor(p.x() + dx, p.y() + dy) == colour)
                return true;
    return false;
}

int countColour(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

TEST(MainFrame, PaintsAFilledLayerOfARealModelWithItsPens) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    TestWindow w;
    gui::CMainFrame& f = *w.frame;
    f.openModel(QString::fromStdString(test::modelPath(SPHERE).string()));
    f.run(C::Complete);
    // Climbs thirty layers from where Complete left the view. The assertions below make sure that
    // the layer reached has both a raster and contour passes to look for.
    for (int i = 0; i < 30; ++i)
        f.run(C::LayerAbove);
    const Layer& layer = *f.controller().currentLayer();
    ASSERT_FALSE(layer.rasterPaths.empty());
    ASSERT_FALSE(layer.contourPasses.empty());
    // Size first, then redraw, so that the picture and the frame used by pixelOf belong to the
    // same 1000 × 800 view.
    f.view().resize(1000, 800);
    f.view().redraw();
    const QImage image = f.view().picture().toImage();
    ASSERT_EQ(image.size(), QSize(1000, 800));

    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    const Vertex* contourPoint = layer.contours.front()->start->next;
    EXPECT_TRUE(colourNear(image, pixelOf(f.view(), *contourPoint), QColor(200, 0, 0)));
    const Vertex* passPoint = layer.contourPasses.front()->start->next;
    EXPECT_TRUE(colourNear(image, pixelOf(f.view(), *passPoint), QColor(0, 0, 200)));
    // A raster path's last segment is black; its middle is green when it has five or more.
    const Path* raster = layer.rasterPaths.front();
    EXPECT_TRUE(colourNear(image, pixelOf(f.view(), *raster->last()), QColor(0, 0, 0)));
    // Either colour will do, since the sum only has to be above zero.
    EXPECT_GT(countColour(image, QColor(0, 200, 0)) + countColour(image, QColor(255, 0, 255)), 0);
    EXPECT_EQ(countColour(image, QColor(127, 127, 127)), 0);

    // Grey is the trajectory's colour: none of it before this command, some after it.
    f.run(C::DrawTrajectory);
    EXPECT_GT(countColour(f.view().picture().toImage(), QColor(127, 127, 127)), 0);

    // Hidden raster: no path colour left, the contours still there.
    f.run(C::DrawTrajectory);
    f.run(C::HideRaster);
    const QImage hidden = f.view().picture().toImage();
    EXPECT_EQ(countColour(hidden, QColor(0, 200, 0)), 0);
    EXPECT_EQ(countColour(hidden, QColor(255, 0, 255)), 0);
    EXPECT_TRUE(colourNear(hidden, pixelOf(f.view(), *contourPoint), QColor(200, 0, 0)));
}

// The picture of a layer as SVG, fitted to 1000 × 800.
std::string svgOf(const ProcessController& c) {
    // Needs an open solid, whose box sets the scale. The frame is made here and not taken from a
    // window, so two controllers can be compared whatever their views show.
    ViewFrame frame;
    frame.fitTo(c.solid()->box.maxX, c.solid()->box.maxY, 1000, 800);
    SvgPainter svg(1000, 800);
    // A copy, so turning on trajectory and points brings more of the layer into the comparison
    // without changing the controller.
    ProcessStatus status = c.status();
    status.drawTrajectory = true;
    status.drawPoints = true;
    drawLayerPicture(svg, 1000, 800, c.currentLayer(), status, frame);
    return svg.document();
}

TEST(MainFrame, CommandsOnTheWorkerGiveTheResultsOfADirectRun) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    TestWindow w;
    gui::CMainFrame& f = *w.frame;
    test::QuietUserInterface quiet;
    // Called by the test without a window, this controller supplies the reference result.
    ProcessController direct(quiet);
    f.openModel(QString::fromStdString(test::modelPath(SPHERE).string()));
    ASSERT_TRUE(direct.openStlFile(test::modelPath(SPHERE).string()).isDone());
    f.run(C::Complete);
    ASSERT_TRUE(direct.complete().isDone());
    for (int i = 0; i < 12; ++i) {
        f.run(C::LayerAbove);
        direct.showLayerAbove();
        // Compared after every step, so a difference is reported at the first layer where it
        // shows, with the step's number.
        ASSERT_EQ(svgOf(f.controller()), svgOf(direct)) << i;
    }
    f.run(C::Export); // the save choice is cancelled: nothing is written
    EXPECT_EQ(svgOf(f.controller()), svgOf(direct));
}

TEST(MainFrame, ExitClosesTheProcess) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    TestWindow w;
    w.frame->openModel(QString::fromStdString(test::modelPath(SPHERE).string()));
    w.frame->run(C::Complete);
    // Forgets the boxes shown while loading and completing, so the count at the end concerns Exit
    // alone.
    w.shown.clear();
    // The test's dialogs answer a yes or no question with No, so the process closes without
    // saving. The TestWindow still owns the frame, which can therefore be examined afterwards.
    w.frame->run(C::Exit);
    EXPECT_EQ(w.frame->controller().solid(), nullptr);
    EXPECT_EQ(w.frame->windowTitle(), "VEK");
    // A filled process asks whether to save its parameters first.
    EXPECT_EQ(w.shown.size(), 1u);
}

} // namespace
} // namespace vek
