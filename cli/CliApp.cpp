/*
 * Turns the command line into one verb's run and an exit status, using CLI11. The verbs have to be
 * registered before the parse, which only records the chosen one as a callable; it is called after
 * the message language is set. Usage errors are answered during the parse step, and exceptions
 * from a verb end in runCli as a failed status.
 */
#include "cli/CliApp.hpp"

#include "base/Language.hpp"
#include "cli/CliMessages.hpp"
#include "cli/DeveloperExports.hpp"
#include "cli/EstimateCommand.hpp"
#include "cli/ExportCommand.hpp"
#include "cli/InfoCommand.hpp"
#include "cli/LayersCommand.hpp"
#include "cli/MarkCommand.hpp"
#include "cli/PictureCommand.hpp"
#include "cli/ProcessCommand.hpp"
#include "cli/StlCommand.hpp"

#include <exception>

namespace vek::cli {

CliApp::CliApp() : app_("VEK process planner: command-line tool", "vek-cli") {
    app_.add_option("--lang", language_, "language of the messages: pt or en")
        ->check(CLI::IsMember({"pt", "en"}));
    app_.require_subcommand(1);
    // Lets --lang stand after the verb as well. CLI11 subcommands inherit this setting when they
    // are created, so it must be set before the first addVerb.
    app_.fallthrough();
}

std::string CliApp::usage() const {
    std::string text = texts::usageHead();
    for (const VerbInfo& v : verbs_)
        text += texts::usageVerb(v.name, v.description);
    return text + texts::usageTail();
}

int CliApp::run(int argc, const char* const* argv, Console& console) {
    try {
        app_.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports a help request by throwing, with exit code 0; its own exit then
        // prints the help.
        if (e.get_exit_code() == 0) return app_.exit(e, console.out, console.err);
        const std::vector<std::string> unknown = app_.remaining();
        // With no verb recognised and a word left over, that word is taken as a mistyped command;
        // other errors show the parser's own message.
        if (app_.get_subcommands().empty() && !unknown.empty())
            console.err << texts::unknownCommand(unknown.front()) << "\n" << usage();
        else
            console.err << texts::programLine() << e.what() << "\n" << usage();
        return EXIT_USAGE;
    }
    BuildLanguage lang = BuildLanguage::Portuguese;
    // Without --lang the language stays as it was.
    if (!language_.empty() && parseLanguage(language_, lang)) setLanguage(lang);
    if (!chosen_) {
        console.err << usage();
        return EXIT_USAGE;
    }
    return chosen_(console);
}

void registerVerbs(CliApp& app) {
    addInfoCommand(app);
    addLayersCommand(app);
    addExportCommand(app);
    addPictureCommand(app);
    addStlCommand(app);
    addVctCommand(app);
    addValdaCommand(app);
    addEstimateCommand(app);
    addMarkCommand(app);
    addProcessCommand(app);
}

int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Console console{out, err};
    try {
        CliApp app;
        registerVerbs(app);
        return app.run(argc, argv, console);
    } catch (const std::exception& e) {
        err << texts::programLine() << e.what() << "\n";
        return EXIT_FAILED;
    }
}

} // namespace vek::cli
