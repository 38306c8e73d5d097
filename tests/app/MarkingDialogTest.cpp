// The marking dialog on a planned process: the export opens it, and every slice of a real
// part saved through it opens again as the same drawing.
#include "FakeUserInterface.hpp"
#include "app/MarkingDialogModel.hpp"
#include "app/ProcessController.hpp"
#include "base/Messages.hpp"
#include "output/CSynMhAtx.hpp"
#include "output/WinMark.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace vek {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay outside the
// unnamed namespace below. A failed comparison of polylines then prints these values instead of
// raw bytes.
void PrintTo(const MarkingPolyline& p, std::ostream* out) {
    *out << p.name << " (" << p.points.size() << " points, power " << p.power << ", speed "
         << p.speed << ", passes " << p.passes << ", resolution " << p.resolution << ")";
}

namespace {

using test::FakeUserInterface;

// Answers the marking dialog's prompts without a person: both file prompts are cancelled, the
// folder prompt gets the fixed folder, and messages are kept so that a test can assert there were
// none.
class FolderPrompts final : public MarkingPrompts {
  public:
    explicit FolderPrompts(std::string folder) : folder_(std::move(folder)) {}
    std::optional<std::string> chooseMarkingFileToOpen() override { return std::nullopt; }
    std::optional<std::string> chooseMarkingFileToSave() override { return std::nullopt; }
    std::optional<std::string> chooseFolder() override { return folder_; }
    void showMessage(const Message& m) override { shown.push_back(m.text); }
    std::vector<std::string> shown;

  private:
    std::string folder_;
};

// The dialog exists only while the callback runs, in the middle of exportJob, so the checks on it
// are made there and the checks on the export's outcome follow afterwards.
TEST(MarkingDialog, TheExportOpensItAndTheReachedFlagAnswers) {
    test::TempDir dir;
    const auto cube = dir.file("cube.stl");
    test::writeBoxStl(cube, 0, 0, 0, 10, 10, 2);
    FakeUserInterface ui;
    ProcessController c(ui);
    c.selectKind(ProcessKind::SlsWinMark);
    ASSERT_TRUE(c.openStlFile(cube.string()).isDone());
    ASSERT_TRUE(c.complete().isDone());
    MarkingJobFile noHead{std::string()};
    CSynMhAtx control(noHead);
    FolderPrompts prompts(dir.path().string());
    ui.onMarkingDialog = [&](MarkingDialogModel& model) {
        WinMark dialog(&model, control, prompts);
        dialog.shown();
        // The fake reads markingReachable after the callback returns, so the value set here is the
        // one exportJob receives.
        ui.markingReachable = dialog.reached();
        // A failed ASSERT leaves only the lambda; the export and the checks after it still run.
        ASSERT_TRUE(dialog.importCurrentSlice());
        EXPECT_FALSE(control.drawing().empty());
        dialog.importNextSlice();
        // The import of the next slice also moves the controller's own view, from layer 1 to layer
        // 2.
        EXPECT_EQ(c.currentLayer()->layerNumber, 2);
    };
    // Taken after planning, so that only redraws caused by the export count.
    const int redraws = ui.redraws;
    EXPECT_TRUE(c.exportJob().isDone());
    EXPECT_FALSE(ui.saidText(messages::winMarkNotFound().text));
    EXPECT_GT(ui.redraws, redraws);
    EXPECT_TRUE(prompts.shown.empty());
}

// What "Importar Fatia Atual" puts in a fresh control for a layer, with the fields given.
MarkingDrawing importedDrawing(const Layer* layer, const WinMarkFields& fields) {
    // A source that holds a single layer: the moves up and down do nothing, so the import can only
    // take the layer handed in, and no controller is needed.
    struct OneLayer final : MarkingSource {
        const Layer* layer;
        std::string name = "x";
        const Layer* viewedLayer() const override { return layer; }
        void showLayerAbove() override {}
        void showLayerBelow() override {}
        void forEachPlannedLayer(const std::function<bool(const Layer&)>&) override {}
        const std::string& title() const override { return name; }
    } source;
    source.layer = layer;
    MarkingJobFile noHead{std::string()};
    CSynMhAtx control(noHead);
    FolderPrompts prompts("");
    WinMark dialog(&source, control, prompts);
    // The fields have to be set before the import, which turns them into the power, speed, passes
    // and resolution of the polylines.
    dialog.fields = fields;
    EXPECT_TRUE(dialog.importCurrentSlice());
    // Returned by value, because the control that holds the drawing ends with this function.
    return control.drawing();
}

// Each layer takes two routes that must agree: saved to a file and opened in a new control, and
// imported straight from memory with the same fields.
TEST(MarkingDialog, EverySliceOfARealPartSavedOpensAsTheSameDrawing) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    for (const char* name : {"sphere_binary.stl", "projection.stl"}) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        FakeUserInterface ui;
        ProcessController c(ui);
        c.selectKind(ProcessKind::SlsWinMark);
        ASSERT_TRUE(c.openStlFile(test::modelPath(name).string()).isDone());
        ASSERT_TRUE(c.complete().isDone());
        MarkingDialogModel model(c);
        MarkingJobFile noHead{std::string()};
        CSynMhAtx control(noHead);
        FolderPrompts prompts(dir.path().string());
        WinMark dialog(&model, control, prompts);
        dialog.fields.power = "80";
        dialog.fields.resolution = "600";
        // Saving walks through the layers, so the viewed one is noted here to check that the view
        // comes back to it.
        const Layer* viewed = c.currentLayer();
        const int layers = c.solid()->layers.count();
        ASSERT_EQ(dialog.saveAllSlices(), layers);
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_EQ(c.currentLayer(), viewed);
        int n = 0;
        for (const Layer& layer : c.solid()->layers) {
            ++n;
            SCOPED_TRACE(n);
            // Every layer was planned on the way, raster and all.
            EXPECT_TRUE(holdsFill(layer));
            const MarkingDrawing sent = importedDrawing(&layer, dialog.fields);
            MarkingJobFile other{std::string()};
            CSynMhAtx reopened(other);
            // File numbers start at 1 and follow the part's full name, extension included, as in
            // "sphere_binary.stl 1.mkh".
            const auto file = dir.file(std::string(name) + " " + std::to_string(n) + ".mkh");
            ASSERT_TRUE(reopened.openDrawing(file.string())) << reopened.lastProblem();
            ASSERT_EQ(reopened.drawing().polylines.size(), sent.polylines.size());
            EXPECT_EQ(reopened.drawing().polylines, sent.polylines);
            for (const MarkingPolyline& p : reopened.drawing().polylines) {
                EXPECT_EQ(p.power, 80);
                // Speed and passes are not set by the test: 15 and 1 are what the dialog's
                // untouched fields give, while 80 and 600 were typed above.
                EXPECT_EQ(p.speed, 15);
                EXPECT_EQ(p.passes, 1);
                EXPECT_EQ(p.resolution, 600);
            }
        }
        // Counting the folder's entries shows that nothing was written besides one file per layer.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  layers);
    }
}

} // namespace
} // namespace vek
