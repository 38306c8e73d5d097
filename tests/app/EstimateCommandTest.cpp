/*
 * Checks the time estimate and the machine options from the controller's commands down to the text
 * of their files. The estimate tests plan a box and show that estimating leaves the exported job
 * unchanged, and that no dialog opens before filling or for the Bioextruder kind. The options
 * tests save through the dialog, read the file back, feed the reader broken files and look up the
 * user's path from the environment.
 */
#include "FakeUserInterface.hpp"
#include "app/MachineOptionsFile.hpp"
#include "app/OpMaquinaDlg.hpp"
#include "app/ProcessController.hpp"
#include "base/FileMessages.hpp"
#include "output/ctrlEstimadorDeTempo.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace vek {
namespace {

using test::FakeUserInterface;
using test::readFile;

// Plans the part, optionally estimates twice, and exports the SML job.
std::string exportedJob(const std::filesystem::path& model, const std::filesystem::path& job,
                        bool estimateFirst, int optimisation) {
    FakeUserInterface ui;
    ProcessController c(ui);
    // A fixed date keeps two exports of the same part byte for byte comparable.
    c.smlClock = test::fixedJobDate;
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(c.openStlFile(model.string()).isDone());
    c.solid()->optimisationMode = optimisation;
    EXPECT_TRUE(c.complete().isDone());
    c.showLayerAbove(); // part of the stack is planned before the estimate
    if (estimateFirst) {
        // Two presses in one dialog, so that a second estimate on top of the first is covered too.
        ui.estimatePresses = 2;
        c.estimateTime();
        EXPECT_EQ(ui.estimateSeconds.size(), 2u);
    }
    ui.saveAnswer = job.string();
    EXPECT_TRUE(c.exportJob().isDone());
    return readFile(job);
}

TEST(EstimateCommand, ExportAfterAnEstimateIsTheJobWithoutOne) {
    test::TempDir dir;
    const auto model = dir.file("part.stl");
    test::writeBoxStl(model, 0, 0, 0, 12, 7, 3);
    for (int mode : {0, 1, 2}) {
        // The same file name both times: the job's header names it.
        const std::string plain = exportedJob(model, dir.file("job.sml"), false, mode);
        // Overwrites the first job, whose text has already been read into plain.
        const std::string estimated = exportedJob(model, dir.file("job.sml"), true, mode);
        EXPECT_EQ(plain, estimated) << "optimisation " << mode;
    }
}

TEST(EstimateCommand, DialogStartsAtZeroAndShowsTheEstimate) {
    test::TempDir dir;
    const auto model = dir.file("part.stl");
    test::writeBoxStl(model, 0, 0, 0, 12, 7, 3);
    FakeUserInterface ui;
    ProcessController c(ui);
    ASSERT_TRUE(c.openStlFile(model.string()).isDone());
    c.estimateTime(); // not filled yet: no dialog
    EXPECT_TRUE(ui.estimateTexts.empty());
    EXPECT_TRUE(c.complete().isDone());
    c.estimateTime();
    // One text when the dialog opens and one after the press.
    ASSERT_EQ(ui.estimateTexts.size(), 2u);
    EXPECT_EQ(ui.estimateTexts[0], "00:00:00");
    EXPECT_EQ(ui.estimateTexts[1], buildTimeText(ui.estimateSeconds[0]));
    // The raft and the part take longer than the fixed times of an empty job.
    EXPECT_GT(ui.estimateSeconds[0], 61.66f + 10);
    c.selectKind(ProcessKind::Bioextruder);
    EXPECT_TRUE(c.complete().isDone());
    c.estimateTime();
    // Still two texts: for this kind the command opens no dialog even after complete has
    // succeeded.
    EXPECT_EQ(ui.estimateTexts.size(), 2u);
}

TEST(MachineOptions, DialogAcceptsValidFieldsAndKeepsThemInTheFile) {
    test::TempDir dir;
    FakeUserInterface ui;
    ProcessController c(ui);
    // The test does not create config/vek, so the read further down succeeds only if saving makes
    // the folders.
    c.machineOptionsPath = (dir.path() / "config" / "vek" / "machine-options.txt").string();
    EXPECT_FALSE(c.editMachineOptions()); // cancelled
    int attempt = 0;
    ui.machineOptionsEdit = [&attempt](OpMaquinaDlg& d) {
        // The post-increment gives 0 on the first call, so "0" is tried and refused; the dialog
        // comes back and the second call enters 70.5.
        d.idleSpeed = attempt++ == 0 ? "0" : "70.5";
        d.purgeTime = "40";
        d.machineName = "Lab FDM";
    };
    ASSERT_TRUE(c.editMachineOptions());
    ASSERT_EQ(ui.machineOptionsRefusals.size(), 1u);
    EXPECT_NE(ui.machineOptionsRefusals[0].find("Velocidade Ocioso"), std::string::npos);
    EXPECT_FLOAT_EQ(c.machine().idleSpeed, 70.5f);
    EXPECT_FLOAT_EQ(c.machine().purgeTime, 40);
    EXPECT_FLOAT_EQ(c.machine().tableTime, 0.05f);

    ProcessStatus status;
    MachineOptions next(status);
    // The defaults go in first because the file is laid over them; cleaningTime was not edited and
    // still reads 8.45.
    next.applyMachineDefaults("FDM 2000");
    ASSERT_FALSE(readMachineOptions(c.machineOptionsPath, next).has_value());
    EXPECT_FLOAT_EQ(next.idleSpeed, 70.5f);
    EXPECT_FLOAT_EQ(next.purgeTime, 40);
    EXPECT_FLOAT_EQ(next.cleaningTime, 8.45f);
    EXPECT_EQ(next.machineName, "Lab FDM");

    c.selectKind(ProcessKind::Kavon);
    EXPECT_FALSE(c.editMachineOptions());
}

TEST(MachineOptions, BadFilesAreRefusedAndChangeNothing) {
    test::TempDir dir;
    struct Case {
        const char* name;
        const char* text;
        // What follows the path in the message: line number, setting name in some cases, and
        // reason.
        std::string problem;
    };
    const Case cases[] = {
        {"unknown name", "idleSpeed = 50\nspeed = 3\n", ":2: " + messages::unknownSetting("speed")},
        {"no equals sign", "idleSpeed 50\n", ":1: " + messages::expectedNameValue()},
        {"not a number", "purgeTime = 4o\n", ":1: purgeTime: " + messages::notANumber("4o")},
        {"decimal comma", "purgeTime = 4,5\n", ":1: purgeTime: " + messages::notANumber("4,5")},
        {"negative time", "tableTime = -1\n", ":1: tableTime: " + messages::timeNegative()},
        {"zero speed", "idleSpeed = 0\n", ":1: idleSpeed: " + messages::idleSpeedNotPositive()},
        {"infinite", "purgeTime = inf\n", ":1: purgeTime: " + messages::notANumber("inf")},
        {"empty value", "purgeTime =\n", ":1: purgeTime: " + messages::notANumber("")},
    };
    for (const Case& k : cases) {
        const auto path = dir.file("m.txt");
        test::writeFile(path, k.text);
        ProcessStatus status;
        MachineOptions m(status);
        m.applyMachineDefaults("FDM 2000");
        const auto problem = readMachineOptions(path.string(), m);
        ASSERT_TRUE(problem.has_value()) << k.name;
        EXPECT_EQ(*problem, path.string() + k.problem) << k.name;
        EXPECT_FLOAT_EQ(m.idleSpeed, 62.07f) << k.name;
        EXPECT_FLOAT_EQ(m.purgeTime, 46.71f) << k.name;
        EXPECT_FLOAT_EQ(m.tableTime, 0.05f) << k.name;
    }
    ProcessStatus status;
    MachineOptions m(status);
    // A missing file is reported as a problem too, not taken as empty.
    EXPECT_TRUE(readMachineOptions(dir.file("absent.txt").string(), m).has_value());
}

TEST(MachineOptions, UserFileFollowsXdgThenHome) {
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        // Copied into a string, because setenv may invalidate the pointer from getenv; nullopt
        // keeps unset apart from empty.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_CONFIG_HOME");
    const auto home = saved("HOME");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(userMachineOptionsPath(), "/cfg/vek/machine-options.txt");
    ::setenv("XDG_CONFIG_HOME", "relative", 1); // not absolute: ignored, as XDG says
    EXPECT_EQ(userMachineOptionsPath(), "/home/u/.config/vek/machine-options.txt");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    // With neither variable set there is no folder to name, so the path is empty.
    EXPECT_EQ(userMachineOptionsPath(), "");
    // Puts the environment back for the tests that follow in the same process. The checks above
    // are EXPECT, so a failed one still gets here.
    for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", xdg}, std::pair{"HOME", home}}) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

} // namespace
} // namespace vek
