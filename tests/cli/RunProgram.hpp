#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vek::test {

// What a finished program left behind.
struct ProgramRun {
    int exitStatus = -1; // -1 when it did not end normally
    int signal = 0;      // the signal that ended it, 0 when none
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs a program with the arguments and extra environment entries ("NAME=value"), capturing
// both output streams; a program still running after the timeout is killed.
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment = {},
                      std::chrono::seconds timeout = std::chrono::seconds(60));

// The command-line program under test (built with the tests).
const std::filesystem::path& cliProgram();
// Runs it with the arguments, the default environment and the default timeout.
ProgramRun cli(const std::vector<std::string>& args);
// Runs it in English, with time for a whole job to be planned and written.
ProgramRun englishCli(const std::vector<std::string>& args);

} // namespace vek::test
