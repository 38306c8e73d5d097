#pragma once

#include <string>
#include <string_view>

// The texts vek-cli writes of its own: its usage, its diagnostics of options and paths and
// its report lines. They name options, which are English, and read as English in both
// languages of a run; the messages of the planning itself come from the system's message
// table in the language of the run.
namespace vek::cli::texts {

// "vek-cli layers: ", the start of every line a verb says about its run.
std::string verbLine(std::string_view verb);
// "vek-cli: ", the start of a line about the command line as a whole.
std::string programLine();
std::string unknownCommand(const std::string& name);
// The short usage: the head, one line per verb, the tail.
std::string usageHead();
std::string usageVerb(const std::string& name, const std::string& description);
std::string usageTail();

// "layer 3: ", before a slicer message about one layer.
std::string layerLine(int layer);

std::string unknownKind(const std::string& given);
std::string notPositive(const std::string& option, const std::string& given);
std::string notFinite(const std::string& option, const std::string& given);
std::string notThreeCoefficients(const std::string& given);
std::string notThreeAngles(const std::string& given);
// "--save-process: no file name given"
std::string processFileOption(const std::string& option, const std::string& given);
// An option that sets what a process file sets, given beside --process-file.
std::string setByProcessFile(const std::string& option);
std::string notAnOrdering(const std::string& given);
// "--eair-contour: needs --eair"
std::string needsEair(const std::string& option);
// Adaptive planning asked for a kind without candidate layer thicknesses.
std::string noAdaptiveCandidates(const std::string& option, const std::string& process);
// "1.007,1.007,1 (the default)"
std::string defaultCoefficients(const std::string& coefficients);
std::string beyondPrecision(const std::string& coefficients, const std::string& extent,
                            const std::string& limit);
std::string widerThanPart(const std::string& option, const std::string& given,
                          const std::string& extentX, const std::string& extentY);

// The -o path: a problem with no name given, or with the path named.
std::string outputProblem(const std::string& problem);
std::string outputProblem(const std::string& path, const std::string& problem);
std::string noMachineFile();
std::string wrote(const std::string& path);

// picture
std::string notALayerNumber(const std::string& given);
std::string notAPictureSide(const std::string& option, const std::string& given, int min, int max);
// "--layer: there is no layer 9: the part has layers 1 to 4 and support layers -1 to -3"
std::string noSuchLayer(int layer, int partLayers, int supportLayers);

// estimate
std::string estimateFdmOnly();
std::string nothingToEstimate();
// The two report lines (each ending in a line break): the layer counts and the build time.
std::string estimateReport(int layers, int partLayers, int raftLayers, const std::string& time,
                           const std::string& seconds);

// vek-cli mark: no -o folder given, the -o folder is something else than a folder, or it
// cannot be made.
std::string noFolder();
std::string notAFolder(const std::string& path);
std::string folderNotMade(const std::string& path, const std::string& problem);
// "wrote 3 marking files into jobs: part.stl 1.mkh … part.stl 3.mkh"
std::string wroteMarkingFiles(int count, const std::string& folder, const std::string& first,
                              const std::string& last);

} // namespace vek::cli::texts
