#include "cli/CliMessages.hpp"

namespace vek::cli::texts {

namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

} // namespace

std::string verbLine(std::string_view verb) {
    return "vek-cli " + std::string(verb) + ": ";
}

std::string programLine() {
    return "vek-cli: ";
}

std::string unknownCommand(const std::string& name) {
    return programLine() + "unknown command " + quoted(name);
}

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

std::string outputProblem(const std::string& path, const std::string& problem) {
    return "-o: " + quoted(path) + " " + problem;
}

std::string noMachineFile() {
    return "the Fab@Home process writes no machine file";
}

std::string wrote(const std::string& path) {
    return "wrote " + path;
}

} // namespace vek::cli::texts
