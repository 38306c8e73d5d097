/*
 * Starts a program with fork and execv, waits for it with a deadline, and returns its status and
 * captured output. Both streams go to files in a temporary folder, not pipes, so a child that
 * prints a lot cannot block while the parent is only polling.
 */
#include "cli/RunProgram.hpp"

#include "support/TestSupport.hpp"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vek::test {

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment, std::chrono::seconds timeout) {
    TempDir dir;
    const std::string outPath = dir.file("out").string();
    const std::string errPath = dir.file("err").string();
    std::vector<std::string> argStrings{program.string()};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer into argStrings, which must not change or grow from here on.
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        // This changes only the child's copy of the environment. putenv keeps the pointer, and the
        // strings stay in place until execv.
        for (const std::string& e : environment)
            putenv(const_cast<char*>(e.c_str()));
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output
        // inherited from the test process.
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, so no zombie remains and status shows SIGKILL.
            waitpid(pid, &status, 0);
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

const std::filesystem::path& cliProgram() {
    static const std::filesystem::path program = VEK_CLI_PATH;
    return program;
}

ProgramRun cli(const std::vector<std::string>& args) {
    return runProgram(cliProgram(), args);
}

ProgramRun englishCli(const std::vector<std::string>& args) {
    return runProgram(cliProgram(), args, {"VEK_LANGUAGE=en"}, std::chrono::seconds(300));
}

} // namespace vek::test
