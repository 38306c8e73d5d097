// libFuzzer target: any bytes as a process file, read into a filled process. A file that is
// refused must leave the open process exactly as it was; one that is read becomes the
// process against which the next refusal is checked.
#include "app/ProcessController.hpp"
#include "app/ProcessFileWriter.hpp"
#include "tests/support/ProcessFingerprint.hpp"
#include "tests/support/QuietUserInterface.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace vek;

// Copies the bytes in the machine's own order. Binary STL is little-endian, so this relies on a
// little-endian host.
void putFloat(std::string& out, float v) {
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}

// A closed 10 x 10 x 1 mm box as binary STL.
std::string boxStl() {
    // Corner k + 4 lies directly above corner k.
    const float c[8][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0},
                           {0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 1}};
    const int tris[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                             {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    // The 80-byte header is blank, so it cannot be mistaken for the word solid that begins an
    // ASCII file.
    std::string out(80, ' ');
    const std::uint32_t count = 12;
    out.append(reinterpret_cast<const char*>(&count), 4);
    for (const auto& t : tris) {
        for (int i = 0; i < 3; ++i)
            putFloat(out, 0);
        for (int k : t)
            for (float v : c[k])
                putFloat(out, v);
        // The attribute field brings each facet to 12 + 36 + 2 = 50 bytes.
        out.append(2, '\0');
    }
    return out;
}

// Holds the one open process that all inputs are tried on. ui is declared before controller
// because members are built in that order and controller is given ui.
struct Harness {
    test::QuietUserInterface ui;
    ProcessController controller{ui};
    std::filesystem::path folder;
    std::filesystem::path file;
    std::string state;

    Harness() {
        // The process id keeps parallel fuzzing processes out of each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("vek-fuzz-" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(folder);
        const std::filesystem::path stl = folder / "box.stl";
        // The unnamed stream is closed at the end of this statement, so the box is complete on
        // disk before it is opened.
        std::ofstream(stl, std::ios::binary) << boxStl();
        file = folder / "input.vek";
        // Without a filled process the comparison would have little to detect, so a failed setup
        // stops the run.
        if (!controller.openStlFile(stl.string()).isDone() || !controller.complete().isDone())
            std::abort();
        state = test::processFingerprint(controller);
    }
    ~Harness() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Built at the first input and kept, so a failure can depend on files accepted earlier in the same
// run.
Harness& harness() {
    static Harness h;
    return h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& h = harness();
    {
        // The enclosing block closes the stream, so the whole input is written before it is read.
        std::ofstream out(h.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const Outcome read = h.controller.readProcessFile(h.file.string());
    const std::string now = test::processFingerprint(h.controller);
    if (!read.isDone() && now != h.state) {
        std::fprintf(stderr, "a refused process file changed the open process: %s\n",
                     read.message().c_str());
        // libFuzzer treats the abort as a crash and keeps the input that caused it.
        std::abort();
    }
    h.state = now;
    return 0;
}
