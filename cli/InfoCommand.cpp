/*
 * Loads one STL model and prints its name, encoding, facet count and size, without a controller or
 * any planning. The report goes to stdout, while the load error and the warning about an empty
 * model go to stderr, so the report keeps its lines in either case.
 */
#include "cli/InfoCommand.hpp"

#include "base/Messages.hpp"
#include "base/Solid.hpp"
#include "model/StlReader.hpp"

#include <charconv>
#include <filesystem>

namespace vek::cli {

namespace {

// "%.4f" in the "C" locale.
std::string millimetres(float value) {
    char buf[64];
    // to_chars ignores the locale and writes no terminating null, so the string is cut at the
    // returned end. Even the largest float fits: 39 digits, the point and four decimals.
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                   std::chars_format::fixed, 4)
                         .ptr;
    return std::string(buf, end);
}

} // namespace

int runInfo(const InfoOptions& options, Console& console) {
    Solid solid;
    const StlLoadResult result = loadStl(options.model, solid);
    if (!result.ok()) {
        console.err << result.error << "\n";
        return EXIT_FAILED;
    }
    const std::string name = std::filesystem::path(options.model).filename().string();
    float x = 0, y = 0, z = 0;
    // An empty model is not an error: the extents stay 0, the box is not read and the status is 0.
    // Otherwise a box from -5 to 15 in x prints 20.0000.
    if (result.empty) {
        console.err << messages::emptyModel(name).text << "\n";
    } else {
        x = solid.box.maxX - solid.box.minX;
        y = solid.box.maxY - solid.box.minY;
        z = solid.box.maxZ - solid.box.minZ;
    }
    console.out << "file: " << name << "\n"
                << "encoding: " << (result.encoding == StlEncoding::Ascii ? "ascii" : "binary")
                << "\n"
                << "facets: " << std::to_string(solid.facets.size()) << "\n"
                << "size: " << millimetres(x) << " " << millimetres(y) << " " << millimetres(z)
                << "\n";
    return EXIT_OK;
}

void addInfoCommand(CliApp& app) {
    app.addVerb<InfoOptions>(
        "info", "print the encoding, facet count and size (mm) of an STL model",
        [](CLI::App& sub, InfoOptions& o) {
            sub.add_option("model", o.model, "the STL file")->required();
        },
        runInfo);
}

} // namespace vek::cli
