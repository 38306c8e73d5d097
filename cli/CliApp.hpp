#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vek::cli {

// Exit statuses of vek-cli.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1; // the job could not be done (unreadable file, …)
inline constexpr int EXIT_USAGE = 2;  // the command line itself is wrong

// Where a verb writes: results on `out`, messages and warnings on `err`.
struct Console {
    std::ostream& out;
    std::ostream& err;
};

// The command line: global options (--lang) and one subcommand per verb. A verb declares
// its options into a small record of its own and is run with the parsed record.
class CliApp {
  public:
    CliApp();

    template <typename Options>
    void addVerb(const std::string& name, const std::string& description,
                 std::function<void(CLI::App&, Options&)> declare,
                 std::function<int(const Options&, Console&)> run) {
        auto record = std::make_shared<Options>();
        CLI::App* sub = app_.add_subcommand(name, description);
        declare(*sub, *record);
        sub->callback([this, record, run] {
            chosen_ = [record, run](Console& console) { return run(*record, console); };
        });
        verbs_.push_back({name, description});
    }

    // Parses the arguments, fixes the language and runs the chosen verb; returns the exit
    // status. --help prints the help on `out` and gives 0; a usage error prints the problem
    // and a short usage on `err` and gives 2.
    int run(int argc, const char* const* argv, Console& console);

    // The short usage text, listing every verb.
    std::string usage() const;

  private:
    struct VerbInfo {
        std::string name;
        std::string description;
    };

    CLI::App app_;
    std::string language_;
    std::function<int(Console&)> chosen_;
    std::vector<VerbInfo> verbs_;
};

// Registers every verb of vek-cli; each verb adds one line here.
void registerVerbs(CliApp& app);

// vek-cli's whole run.
int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace vek::cli
