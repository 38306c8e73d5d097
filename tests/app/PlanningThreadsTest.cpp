// planAllLayers fills the layers on worker threads and orders them on the calling thread:
// whatever the thread count, every layer, every message and the final tool position come
// out the same, element for element.
#include "FakeUserInterface.hpp"
#include "app/EairDialog.hpp"
#include "app/OrderedPipeline.hpp"
#include "app/ProcessController.hpp"
#include "geometry/FillBuilderSnapshot.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vek {
namespace {

using test::FakeUserInterface;
using test::PointSnapshot;

// Holds copies of values, so it outlives the controller that planned the layer. The defaulted
// comparison goes through all four members, and one differing point or path number is enough to
// make two layers unequal.
struct PlannedLayer {
    test::LayerSnapshot fill;
    std::vector<std::vector<PointSnapshot>> thick;
    std::vector<int> pathOrder;
    bool filled;
    bool operator==(const PlannedLayer&) const = default;
};

struct PlannedProcess {
    std::vector<PlannedLayer> layers;
    // Kept in the order of reporting and prefixed with the layer, so a swapped or misattributed
    // message shows up as a difference.
    std::vector<std::string> messages; // "layer: text"
    int progress;
    float toolX, toolY;
};

// EairPairs also runs in full optimisation mode; it differs from Full by the options set in
// `prepare`.
enum class Variant { Full, Partial, EairPairs };

// Opens the model and completes the process in the variant's settings.
void prepare(ProcessController& c, FakeUserInterface& ui, const std::filesystem::path& model,
             Variant variant) {
    EXPECT_TRUE(c.openStlFile(model.string()).isDone());
    const auto mode =
        variant == Variant::Partial ? OptimisationMode::Partial : OptimisationMode::Full;
    EXPECT_TRUE(c.setOptimisationMode(mode).isDone());
    // The answer and the edit must be in place before `eairOptions` asks for them, and the options
    // must be set before `complete` runs.
    if (variant == Variant::EairPairs) {
        ui.eairOk = true;
        ui.eairEdit = [](EairDialog& d) {
            d.setApply(true);
            d.setThickRegionContour(true);
            d.setRotateThickRaster(true);
        };
        (void)c.eairOptions();
    }
    (void)c.complete();
}

// Each call has its own controller, reporter and interface, so two runs share nothing but the
// model file. What is returned consists of copies, because the controller dies with the call.
PlannedProcess plan(const std::filesystem::path& model, Variant variant, int threads) {
    FakeUserInterface ui;
    test::RecordingReporter reporter;
    ProcessController c(ui, reporter);
    c.planningThreads = threads;
    prepare(c, ui, model, variant);
    // Opening and completing may already have reported something. Clearing both here limits the
    // comparison to what `planAllLayers` itself produces.
    ui.progressCalls = 0;
    reporter.entries.clear();
    EXPECT_TRUE(c.planAllLayers().isDone());

    PlannedProcess out;
    for (const Layer& l : c.solid()->layers) {
        PlannedLayer p{test::snapshot(l), test::snapshot(l.crossRasterPaths), {}, l.filled};
        // The numbers are taken in storage order, so both a different numbering and a different
        // arrangement of the paths are noticed.
        for (const Path& path : l.rasterPaths)
            p.pathOrder.push_back(path.sequenceNumber);
        out.layers.push_back(std::move(p));
    }
    for (const auto& e : reporter.entries)
        out.messages.push_back(std::to_string(e.layer) + ": " + e.message.text);
    out.progress = ui.progressCalls;
    out.toolX = c.toolPosition.x;
    out.toolY = c.toolPosition.y;
    return out;
}

struct Case {
    const char* model;
    Variant variant;
};

class PlanningThreads : public ::testing::TestWithParam<Case> {};

TEST_P(PlanningThreads, OneAndFourThreadsPlanTheSameLayers) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    const auto model = test::modelPath(GetParam().model);
    const PlannedProcess one = plan(model, GetParam().variant, 1);
    const PlannedProcess four = plan(model, GetParam().variant, 4);
    // The loop below indexes both lists by the first one's size, so unequal counts have to stop
    // the test here. Two empty plans would agree without proving anything, hence the next check.
    ASSERT_EQ(one.layers.size(), four.layers.size());
    ASSERT_FALSE(one.layers.empty());
    // A layer counts as paired when it has cross raster paths. Without one such layer the run
    // would compare the same things as the Full variant.
    if (GetParam().variant == Variant::EairPairs) {
        int paired = 0;
        for (const PlannedLayer& l : one.layers)
            paired += l.thick.empty() ? 0 : 1;
        EXPECT_GT(paired, 0) << "no layer pair made: the case tests nothing of the pairing";
    }
    for (std::size_t i = 0; i < one.layers.size(); ++i) {
        // Compared apart from the whole layer to narrow down a failure: if only the second check
        // fails, the difference lies in the thick paths, the path order or the filled flag.
        EXPECT_EQ(one.layers[i].fill, four.layers[i].fill) << "layer " << i + 1;
        EXPECT_TRUE(one.layers[i] == four.layers[i]) << "layer " << i + 1;
    }
    EXPECT_EQ(one.messages, four.messages);
    EXPECT_EQ(one.progress, four.progress);
    EXPECT_EQ(one.toolX, four.toolX);
    EXPECT_EQ(one.toolY, four.toolY);
}

struct ExportedJob {
    std::string job;
    std::vector<std::string> messages; // "layer: text"
    int progress;
    bool emptied; // every part layer holds no contour and no path afterwards
};

// The job is written to `job`, whose name the file's header repeats.
ExportedJob exportJob(const std::filesystem::path& model, Variant variant, ProcessKind kind,
                      bool release, const std::filesystem::path& job) {
    FakeUserInterface ui;
    test::RecordingReporter reporter;
    ProcessController c(ui, reporter);
    // Chosen before `prepare`, so the model is opened and completed under this kind of process.
    c.selectKind(kind);
    c.planningThreads = 4;
    // A fixed date keeps the clock from making two otherwise equal jobs differ.
    c.smlClock = test::fixedJobDate;
    c.releaseWrittenLayers = release;
    prepare(c, ui, model, variant);
    ui.progressCalls = 0;
    reporter.entries.clear();
    // The fake hands this path over when the export asks where to save, so it has to be set first.
    ui.saveAnswer = job.string();
    EXPECT_TRUE(c.exportJob().isDone());
    // The file is read at once because the next export may overwrite it. `emptied` starts as true
    // and the loop below turns it false at the first layer that still holds a contour or path.
    ExportedJob out{test::readFile(job), {}, ui.progressCalls, true};
    for (const auto& e : reporter.entries)
        out.messages.push_back(std::to_string(e.layer) + ": " + e.message.text);
    for (const Layer& l : c.solid()->layers)
        out.emptied = out.emptied && l.contours.empty() && l.contourPasses.empty() &&
                      l.rasterBoundaries.empty() && l.rasterPaths.empty() &&
                      l.crossRasterPaths.empty();
    return out;
}

// The command line's export writes each layer as it is planned and lets it go: the job,
// the messages and the progress are those of the export that keeps every layer.
TEST_P(PlanningThreads, AnExportThatLetsGoOfItsLayersWritesTheSameJob) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    const auto model = test::modelPath(GetParam().model);
    const test::TempDir dir;
    for (ProcessKind kind : {ProcessKind::Fdm, ProcessKind::Kavon}) {
        // Both exports use one path on purpose: the header repeats the file name, so two names
        // would give two different jobs.
        const auto job = dir.file(kind == ProcessKind::Fdm ? "job.sml" : "job.kvn");
        const ExportedJob kept = exportJob(model, GetParam().variant, kind, false, job);
        const ExportedJob released = exportJob(model, GetParam().variant, kind, true, job);
        const std::string what = kind == ProcessKind::Fdm ? "fdm" : "kavon";
        ASSERT_FALSE(kept.job.empty()) << what;
        EXPECT_TRUE(kept.job == released.job) << what;
        EXPECT_EQ(kept.messages, released.messages) << what;
        EXPECT_EQ(kept.progress, released.progress) << what;
        // The counterpart of the next check: it shows that a layer which is kept does hold
        // something, so an emptied one means it was let go.
        EXPECT_FALSE(kept.emptied) << what;
        EXPECT_TRUE(released.emptied) << what;
    }
}

// Each case runs through both parameterised tests. The sphere with EairPairs is the one that
// reaches the check for paired layers.
INSTANTIATE_TEST_SUITE_P(RealModels, PlanningThreads,
                         ::testing::Values(Case{"rear_case.stl", Variant::Full},
                                           Case{"box.STL", Variant::Partial},
                                           Case{"featuretype.STL", Variant::Full},
                                           Case{"plate_holes.STL", Variant::Partial},
                                           Case{"sphere_binary.stl", Variant::EairPairs},
                                           Case{"sphereWithHole.stl", Variant::Full}));

TEST(OrderedPipeline, CommitsInOrderOnTheCallingThreadWhateverTheThreadCount) {
    const auto caller = std::this_thread::get_id();
    for (int threads : {1, 2, 4, 9}) {
        std::vector<int> committed;
        // Sized in advance so that each task writes its own element and nothing is reallocated;
        // the workers therefore need no lock.
        std::vector<int> worked(50, 0);
        orderedPipeline(
            worked.size(), threads, [&](std::size_t i) { worked[i] = static_cast<int>(i) * 2; },
            [&](std::size_t i) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                // Finding the doubled index shows that task i had finished, and that its write was
                // visible to the calling thread, before its commit began.
                EXPECT_EQ(worked[i], static_cast<int>(i) * 2);
                // Needs no lock, since commits run on the calling thread alone, as checked above.
                committed.push_back(static_cast<int>(i));
            });
        std::vector<int> expected(50);
        for (int i = 0; i < 50; ++i)
            expected[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(committed, expected) << threads << " threads";
    }
}

// What a commit lets go of is never piled up by workers racing ahead of a slow commit.
TEST(OrderedPipeline, WorkersStayABoundedWayAheadOfTheCommits) {
    for (int threads : {2, 3}) {
        std::atomic<int> committed{0};
        std::atomic<int> lead{0};
        orderedPipeline(
            120, threads,
            [&](std::size_t i) {
                // Distance between the task being worked on and the commits done: task 10 with 4
                // commits behind it is 6 ahead. Commits may advance in the meantime, which can
                // only make the figure smaller.
                const int ahead = static_cast<int>(i) - committed.load();
                int seen = lead.load();
                // Keeps the largest lead seen by any worker. A failed exchange reloads `seen`, so
                // the loop ends once this value is stored or another worker has stored one at
                // least as large.
                while (ahead > seen && !lead.compare_exchange_weak(seen, ahead)) {
                }
            },
            [&](std::size_t) {
                // The pause makes committing the slow side and gives the workers time to run ahead
                // as far as they are allowed. The count rises only afterwards, so an item still
                // being committed counts as outstanding.
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                ++committed;
            });
        EXPECT_EQ(committed.load(), 120);
        // The allowance grows with the number of threads: three workers may be half as far ahead
        // again as two.
        EXPECT_LE(lead.load(), static_cast<int>(PIPELINE_WINDOW_PER_WORKER) * threads)
            << threads << " threads";
    }
}

TEST(OrderedPipeline, AFailedTaskIsThrownAtItsTurnAfterTheOnesBefore) {
    for (int threads : {1, 3}) {
        std::vector<int> committed;
        EXPECT_THROW(orderedPipeline(
                         20, threads,
                         [](std::size_t i) {
                             if (i == 7) throw std::runtime_error("task 7");
                         },
                         [&](std::size_t i) { committed.push_back(static_cast<int>(i)); }),
                     std::runtime_error);
        // Tasks 0 to 6 are committed and nothing from 7 on. With three threads a later task may
        // already have run by then, but it gets no commit.
        EXPECT_EQ(committed.size(), 7u) << threads << " threads";
    }
}

} // namespace
} // namespace vek
