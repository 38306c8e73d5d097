/*
 * Builds the texts that vek-cli shows, as English strings, and leaves the printing to the callers.
 * The usage parts and the estimate report carry their own line ends; the other texts have none, so
 * the caller adds them. Numbers that need formatting, such as extents and times, arrive as ready
 * text, which keeps rounding out of here.
 */
#include "cli/CliMessages.hpp"

namespace vek::cli::texts {

namespace {

// The quotes keep an empty or blank argument visible in a message, as ''.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

} // namespace

// A prefix for a message that follows on the same line, hence the closing colon and space.
std::string verbLine(std::string_view verb) {
    return "vek-cli " + std::string(verb) + ": ";
}

std::string programLine() {
    return "vek-cli: ";
}

std::string unknownCommand(const std::string& name) {
    return programLine() + "unknown command " + quoted(name);
}

// First of three parts that CliApp::usage joins: this head, one usageVerb line per verb, then
// usageTail. Each ends its own line, so they can be put together without separators.
std::string usageHead() {
    return "usage: vek-cli [--lang pt|en] <command> [arguments]\ncommands:\n";
}

std::string usageVerb(const std::string& name, const std::string& description) {
    return "  " + name + "  " + description + "\n";
}

std::string usageTail() {
    return "Run 'vek-cli --help' or 'vek-cli <command> --help' for details.\n";
}

std::string layerLine(int layer) {
    return "layer " + std::to_string(layer) + ": ";
}

std::string unknownKind(const std::string& given) {
    return "--process: unknown process kind " + quoted(given);
}

// Takes the option's bare name and adds the dashes itself, as notFinite and widerThanPart do:
// "width" becomes --width.
std::string notPositive(const std::string& option, const std::string& given) {
    return "--" + option + ": " + quoted(given) + " is not a positive number";
}

std::string notFinite(const std::string& option, const std::string& given) {
    return "--" + option + ": " + quoted(given) + " is not a finite number";
}

std::string notThreeCoefficients(const std::string& given) {
    return "--shrink: " + quoted(given) + " is not three positive numbers X,Y,Z";
}

std::string notThreeAngles(const std::string& given) {
    return "--rotate: " + quoted(given) + " is not three angles X,Y,Z in degrees from -360 to 360";
}

// Here the option is passed with its dashes, as in setByProcessFile, needsEair,
// noAdaptiveCandidates and notAPictureSide; a bare name would be printed without them. The text
// only names the option and the file, with words in place of an empty name.
std::string processFileOption(const std::string& option, const std::string& given) {
    return option + ": " + (given.empty() ? std::string("no file name given") : quoted(given));
}

std::string setByProcessFile(const std::string& option) {
    return option + ": cannot be given with --process-file, which sets it from the file";
}

std::string notAnOrdering(const std::string& given) {
    return "--optimisation: " + quoted(given) + " is not full, partial or none";
}

std::string needsEair(const std::string& option) {
    return option + ": needs --eair";
}

std::string noAdaptiveCandidates(const std::string& option, const std::string& process) {
    return option + ": the " + process +
           " process has no candidate layer thicknesses; it is sliced uniformly only";
}

std::string defaultCoefficients(const std::string& coefficients) {
    return coefficients + " (the default)";
}

// The coefficients are put in without quotes, so a text that already carries a remark, such as the
// one defaultCoefficients returns, still reads well.
std::string beyondPrecision(const std::string& coefficients, const std::string& extent,
                            const std::string& limit) {
    return "--shrink: " + coefficients + " would carry the part to " + extent + " mm, beyond the " +
           limit + " mm where coordinates keep their precision";
}

std::string widerThanPart(const std::string& option, const std::string& given,
                          const std::string& extentX, const std::string& extentY) {
    return "--" + option + ": " + quoted(given) + " mm is wider than the part (" + extentX + " x " +
           extentY + " mm): no road would fit";
}

std::string outputProblem(const std::string& problem) {
    return "-o: " + problem;
}

// The problem continues the sentence after the quoted path, so it should start with a verb, such
// as "is a folder".
std::string outputProblem(const std::string& path, const std::string& problem) {
    return "-o: " + quoted(path) + " " + problem;
}

std::string noMachineFile() {
    return "the Fab@Home process writes no machine file";
}

std::string wrote(const std::string& path) {
    return "wrote " + path;
}

std::string notALayerNumber(const std::string& given) {
    return "--layer: " + quoted(given) +
           " is not a layer number (1, 2, … or -1, -2, … for support)";
}

// Both limits are worded as allowed values, so the caller's check has to accept min and max
// themselves.
std::string notAPictureSide(const std::string& option, const std::string& given, int min, int max) {
    return option + ": " + quoted(given) + " is not a number of pixels from " +
           std::to_string(min) + " to " + std::to_string(max);
}

std::string noSuchLayer(int layer, int partLayers, int supportLayers) {
    std::string text = "--layer: there is no layer " + std::to_string(layer) +
                       ": the part has layers 1 to " + std::to_string(partLayers);
    // Support layers are mentioned only if there are some. For layer 9 of a part with 5 layers and
    // 2 support layers the text ends "the part has layers 1 to 5 and support layers -1 to -2".
    if (supportLayers > 0) text += " and support layers -1 to -" + std::to_string(supportLayers);
    return text;
}

std::string estimateFdmOnly() {
    return "the build time is estimated for the FDM process only";
}

std::string nothingToEstimate() {
    return "the part has no layers: nothing to estimate";
}

// The total is printed as given and not added up here, so the caller must pass layers equal to
// partLayers plus raftLayers for the line to agree with itself.
std::string estimateReport(int layers, int partLayers, int raftLayers, const std::string& time,
                           const std::string& seconds) {
    return "layers: " + std::to_string(layers) + " (" + std::to_string(partLayers) + " part, " +
           std::to_string(raftLayers) + " raft)\nbuild time: " + time + " (" + seconds + " s)\n";
}

std::string noFolder() {
    return "-o: no folder given";
}

std::string notAFolder(const std::string& path) {
    return "-o: " + quoted(path) + " is not a folder";
}

// The problem closes the message after a colon, so it can be a system error text taken as it is.
std::string folderNotMade(const std::string& path, const std::string& problem) {
    return "-o: " + quoted(path) + " cannot be made: " + problem;
}

// Names the first and last file only: three files give "wrote 3 marking files into out: a ... c",
// and a single one gives just its own name.
std::string wroteMarkingFiles(int count, const std::string& folder, const std::string& first,
                              const std::string& last) {
    std::string text = "wrote " + std::to_string(count) + " marking file" +
                       (count == 1 ? "" : "s") + " into " + folder;
    // With no files there are no names to show, so first and last are ignored and may be empty.
    if (count == 0) return text;
    return text + ": " + first + (count == 1 ? "" : " ... " + last);
}

} // namespace vek::cli::texts
