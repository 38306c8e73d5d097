/*
 * Runs the info command as a child process on good, damaged and unusual files and checks its exit
 * status, stdout and stderr. Real models and small written ones fix the exact text of the four
 * lines. Where the outcome for a file is not known beforehand, a shared helper accepts either
 * well-formed info or a refusal with status 1 that names the file. Other tests limit the address
 * space through a shell, so that unbounded reading ends quickly and running out of memory can be
 * provoked. The last ones cover usage errors, help and the choice of language.
 */
#include "cli/RunProgram.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace vek {
namespace {

using test::cli;
using test::ProgramRun;
using test::runProgram;

// Either the four lines of the info, or a message on stderr and status 1; never a crash or
// a hang.
void expectInfoOrRefusal(const ProgramRun& run, const std::string& name) {
    // A fatal check leaves this helper only, not the test that called it, so the loops over many
    // files go on with the next one.
    ASSERT_FALSE(run.timedOut) << name;
    ASSERT_EQ(run.signal, 0) << name << "\n" << run.err;
    if (run.exitStatus == 0) {
        // Static, so the pattern is compiled once for the many files that pass through here. It
        // must match the whole output, and each size needs plain digits with four decimals, so a
        // negative size or "nan" fails.
        static const std::regex info(
            "file: [^\n]+\nencoding: (ascii|binary)\nfacets: [0-9]+\n"
            "size: [0-9]+\\.[0-9]{4} [0-9]+\\.[0-9]{4} [0-9]+\\.[0-9]{4}\n");
        EXPECT_TRUE(std::regex_match(run.out, info)) << name << "\n" << run.out;
    } else {
        // Any status other than 0 or 1 fails here, including the 2 of usage errors: a bad file is
        // not a bad command line.
        EXPECT_EQ(run.exitStatus, 1) << name << "\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << name;
        EXPECT_NE(run.err.find(name), std::string::npos) << name << "\n" << run.err;
    }
}

TEST(InfoCommand, PrintsFileEncodingFacetsAndPlacedSize) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    struct Case {
        const char* name;
        const char* out;
    };
    // The sizes are those of the model's box along x, y and z, written with four decimals. The
    // cases mix text and binary files.
    const std::vector<Case> cases = {
        {"Cube_ascii.stl", "file: Cube_ascii.stl\nencoding: ascii\nfacets: 12\n"
                           "size: 2.0000 2.0000 2.0000\n"},
        {"20mmbox-CR.stl", "file: 20mmbox-CR.stl\nencoding: ascii\nfacets: 12\n"
                           "size: 20.0000 20.0000 20.0000\n"},
        {"plate_holes.STL", "file: plate_holes.STL\nencoding: binary\nfacets: 1252\n"
                            "size: 203.2000 304.8000 12.7000\n"},
        {"HalfDonut_binary.stl", "file: HalfDonut_binary.stl\nencoding: binary\nfacets: 288\n"
                                 "size: 3.0000 0.5000 3.0000\n"},
        {"multibody.stl", "file: multibody.stl\nencoding: ascii\nfacets: 32\n"
                          "size: 0.6360 1.0884 0.3399\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = cli({"info", test::modelPath(c.name).string()});
        EXPECT_EQ(run.exitStatus, 0) << c.name << "\n" << run.err;
        EXPECT_EQ(run.out, c.out);
        // A good model must leave stderr empty, so a needless warning fails the test.
        EXPECT_EQ(run.err, "");
    }
}

TEST(InfoCommand, EmptyModelPrintsZeroSizeAndWarns) {
    test::TempDir dir;
    const auto path = dir.file("nothing.stl");
    test::writeFile(path, "solid nothing\nendsolid nothing\n");
    // A file without facets is valid: the warning goes to stderr, and stdout keeps its four lines
    // for whoever reads them.
    const ProgramRun run = cli({"--lang", "en", "info", path.string()});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "file: nothing.stl\nencoding: ascii\nfacets: 0\n"
                       "size: 0.0000 0.0000 0.0000\n");
    EXPECT_EQ(run.err, "nothing.stl: the file holds no facets.\n");
}

// A file of several solid blocks: every block's facets are counted and placed.
TEST(InfoCommand, CountsTheFacetsOfEverySolidBlock) {
    // Makes a triangle that stands upright in the plane at the given x and reaches 1 mm along y
    // and along z. It has no extent in x, so the size along x comes only from the distance between
    // triangles.
    const auto facet = [](int x) {
        const std::string v = std::to_string(x);
        return "facet normal 0 0 1\nouter loop\nvertex " + v + " 0 0\nvertex " + v +
               " 1 0\nvertex " + v + " 0 1\nendloop\nendfacet\n";
    };
    test::TempDir dir;
    const auto path = dir.file("two bodies.stl");
    // Triangles at x = 0, 4 and 5 make a box of 5 by 1 by 1. A reader that stopped after the first
    // block would report one facet and a size of 0 along x.
    test::writeFile(path, "solid first\n" + facet(0) + "endsolid first\nsolid second\n" + facet(4) +
                              facet(5) + "endsolid second\n");
    const ProgramRun run = cli({"info", path.string()});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "file: two bodies.stl\nencoding: ascii\nfacets: 3\n"
                       "size: 5.0000 1.0000 1.0000\n");
    EXPECT_EQ(run.err, "");
}

TEST(InfoCommand, EveryRealModelGivesInfoOrAClearRefusal) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    int refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::modelsDir())) {
        const std::string ext = entry.path().extension().string();
        // Compares the extension exactly, so a file with other capitals, such as ".Stl", is left
        // out of the count.
        if (ext != ".stl" && ext != ".STL") continue;
        const ProgramRun run = cli({"info", entry.path().string()});
        expectInfoOrRefusal(run, entry.path().filename().string());
        if (run.exitStatus == 1) ++refused;
    }
    // incomplete_binary, block, HalfDonut_ascii and 20mmbox-nonstandard break the format.
    EXPECT_EQ(refused, 4);
}

TEST(InfoCommand, UnreadableFilesGiveTheReasonAndStatusOne) {
    test::TempDir dir;
    const auto truncated = dir.file("truncated.stl");
    // A binary STL begins with 80 header bytes and a 4-byte little-endian count, and each facet
    // takes 50 bytes. The count here is 12, but the 120 bytes that follow hold two whole facets
    // and 20 bytes over. The length 4 is given because the literal contains zero bytes and would
    // otherwise end at the first of them.
    std::string bytes(80, ' ');
    bytes += std::string("\x0c\x00\x00\x00", 4) + std::string(120, '\x01');
    test::writeFile(truncated, bytes);
    struct Case {
        std::string path;
        const char* en;
    };
    const std::vector<Case> cases = {
        {dir.file("missing.stl").string(), "missing.stl: cannot open the file\n"},
        {truncated.string(), "truncated.stl: binary STL announces 12 facets but holds 2\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = cli({"--lang", "en", "info", c.path});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.en);
    }
    // Here the language option follows the command and its file, so it must be accepted in that
    // place too.
    const ProgramRun pt = cli({"info", dir.file("missing.stl").string(), "--lang", "pt"});
    EXPECT_EQ(pt.err, "missing.stl: não foi possível abrir o arquivo\n");
}

// A binary file is refused unless its size holds the facets its count announces, whatever
// the count's top bit; the message quotes the count as the file states it.
TEST(InfoCommand, BinaryCountThatTheSizeDoesNotHoldIsRefused) {
    test::TempDir dir;
    const auto topBit = dir.file("top-bit.stl");
    // The bytes are 0x80000000 in little-endian order, 2147483648 as an unsigned number and
    // negative as a signed 32-bit one. The file ends after these 84 bytes, so it holds no facet.
    test::writeFile(topBit, std::string(80, 'h') + std::string("\x00\x00\x00\x80", 4));
    const auto noise = dir.file("noise.stl");
    // The seed is fixed and the generator's sequence is laid down by the C++ standard, so the
    // noise is the same in each run.
    std::mt19937 random(4096);
    std::string bytes(4096, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    test::writeFile(noise, bytes);
    struct Case {
        std::string path;
        const char* err;
    };
    const std::vector<Case> cases = {
        {topBit.string(), "top-bit.stl: binary STL announces 2147483648 facets but holds 0\n"},
        {noise.string(), "noise.stl: binary STL announces "},
    };
    for (const Case& c : cases) {
        const ProgramRun run = cli({"--lang", "en", "info", c.path});
        EXPECT_EQ(run.exitStatus, 1) << c.path;
        EXPECT_EQ(run.out, "");
        // Compares the beginning only, because the count announced by the noise file is not
        // written out in its case.
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    }
}

// The program run under a limit of its address space, so that a fault that reads or
// allocates without bound ends soon instead of taking the machine's memory.
ProgramRun cliWithMemoryLimit(const std::vector<std::string>& args, long kibibytes) {
    // The limit is in KiB and is inherited by the program that exec puts in the shell's place. If
    // the limit cannot be set, the && keeps the program from running without it.
    std::vector<std::string> shellArgs = {
        "-c", "ulimit -v " + std::to_string(kibibytes) + " && exec \"$0\" \"$@\"",
        test::cliProgram().string()};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return runProgram("/bin/sh", shellArgs);
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves a very large range of addresses for its own records, so a program
// built with it cannot run under a limit of its address space.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// A folder, a pipe or a device is refused at once: nothing waits for a writer and nothing
// reads /dev/zero without end.
TEST(InfoCommand, WhatIsNotARegularFileIsRefusedAtOnce) {
    test::TempDir dir;
    const auto fifo = dir.file("pipe.stl");
    // Fatal, because without the pipe the case below would test a missing file instead.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string err;
    };
    std::vector<Case> cases = {
        {dir.path().string(), dir.path().filename().string() + ": not a regular file (a folder)\n"},
        {fifo.string(), "pipe.stl: not a regular file (a pipe)\n"},
    };
    // The device is tested only on systems that have it.
    if (std::filesystem::exists("/dev/zero"))
        cases.push_back({"/dev/zero", "zero: not a regular file (a device)\n"});
    for (const Case& c : cases) {
        const std::vector<std::string> args = {"--lang", "en", "info", c.path};
        // The limit is 1 << 20 KiB, which is 1 GiB: ample for a refusal, but soon used up by a
        // program that keeps reading /dev/zero into memory.
        const ProgramRun run = kAddressSanitizer ? cli(args) : cliWithMemoryLimit(args, 1 << 20);
        EXPECT_FALSE(run.timedOut) << c.path;
        EXPECT_EQ(run.exitStatus, 1) << c.path;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

// Running out of memory ends the run with a message naming the file and the step, not
// with a bare "std::bad_alloc". The files are sparse: large, but hardly on the disk.
TEST(InfoCommand, OutOfMemoryNamesTheFileAndTheStep) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
    constexpr long limitKiB = 100 * 1024;
    // Writes the header and the count, lowest byte first, then extends the file to the wanted
    // size, which adds zero bytes. A count of 3000000 is 0x2DC6C0 and is written as C0 C6 2D 00.
    const auto binary = [](const std::filesystem::path& path, std::uint32_t count,
                           std::uintmax_t size) {
        std::string header(80, ' ');
        for (int i = 0; i < 4; ++i)
            header += static_cast<char>((count >> (8 * i)) & 0xff);
        test::writeFile(path, header);
        std::filesystem::resize_file(path, size);
    };
    test::TempDir dir;
    // Text (it holds "facet" near its start) larger than the limit: it is read whole, and
    // the buffer of the whole file cannot be had.
    const auto huge = dir.file("huge.stl");
    test::writeFile(huge, "solid huge\nfacet normal 0 0 1\n");
    // 160 MiB stand against a limit of 100 MiB, so a buffer for the whole text cannot be
    // allocated.
    std::filesystem::resize_file(huge, 160u << 20);
    // A binary file is decoded straight from the file, but three million facets do not fit.
    const auto many = dir.file("many.stl");
    // The size agrees with the count, 84 + 150000000 bytes, so the file passes the check of its
    // size and the run gets as far as storing facets. At nine 4-byte floats a facet, three million
    // need 108000000 bytes, more than the 104857600 of the limit.
    binary(many, 3000000, 84 + 50 * 3000000u);
    struct Case {
        std::string path;
        const char* err;
    };
    const std::vector<Case> cases = {
        {huge.string(), "huge.stl: out of memory while reading the file\n"},
        {many.string(), "many.stl: out of memory while reading the facets\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = cliWithMemoryLimit({"--lang", "en", "info", c.path}, limitKiB);
        EXPECT_EQ(run.exitStatus, 1) << c.path;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

// Malformed files of many shapes, written here: each must give info or status 1.
TEST(InfoCommand, MalformedFilesNeverCrashOrHang) {
    test::TempDir dir;
    // These cases aim at single weak points: no content, text that stops early, counts at both
    // ends of the signed range, coordinates that are not numbers, and 1e39, which is beyond the
    // largest float.
    std::vector<std::pair<std::string, std::string>> files = {
        {"zero.stl", ""},
        {"newline.stl", "\n"},
        {"solid-only.stl", "solid"},
        {"no-endsolid.stl", "solid x\nfacet normal 0 0 1\nouter loop\nvertex 1 2 3\n"},
        {"huge-count.stl", std::string(80, 'h') + std::string("\xff\xff\xff\x7f", 4)},
        {"negative-count.stl", std::string(80, 'h') + std::string("\x00\x00\x00\x80", 4)},
        {"nan.stl", "solid x\nfacet normal nan nan nan\nouter loop\nvertex nan 0 0\nvertex 0 0 "
                    "0\nvertex 0 1 0\nendloop\nendfacet\nendsolid\n"},
        {"exponent.stl", "solid x\nfacet normal 0 0 1\nouter loop\nvertex 1e39 0 0\n"},
    };
    // Random bytes, with and without a "solid" start, and cut-off copies of a valid file.
    std::mt19937 random(20261215);
    // Gives 40 files of 0 to 399 random bytes. Those with an even number get a "solid" line in
    // front, so that they look like text at first.
    for (int i = 0; i < 40; ++i) {
        std::string junk(random() % 400, '\0');
        for (char& c : junk)
            c = static_cast<char>(random() % 256);
        if (i % 2 == 0) junk = "solid junk\n" + junk;
        files.emplace_back("junk" + std::to_string(i) + ".stl", junk);
    }
    const std::string valid = "solid v\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n"
                              "vertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid v\n";
    // The valid text is 105 bytes long, so the cuts at 0, 7 and so on up to 98 give 15 files, and
    // the complete text is not among them.
    for (std::size_t cut = 0; cut < valid.size(); cut += 7)
        files.emplace_back("cut" + std::to_string(cut) + ".stl", valid.substr(0, cut));
    for (const auto& [name, content] : files) {
        const auto path = dir.file(name);
        test::writeFile(path, content);
        expectInfoOrRefusal(cli({"info", path.string()}), name);
    }
    // A folder in place of a file has to meet the same rule.
    expectInfoOrRefusal(cli({"info", dir.path().string()}), dir.path().filename().string());
}

TEST(InfoCommand, UsageErrorsGiveStatusTwoAndHelpGivesZero) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* errHas;
    };
    // Status 2 covers a missing command or file, an unknown command or language and a surplus
    // file. The files named here need not exist, because the command line is refused before that
    // matters.
    const std::vector<Case> cases = {
        {{}, 2, "usage: vek-cli"},
        {{"info"}, 2, "usage: vek-cli"},
        {{"frobnicate", "x.stl"}, 2, "unknown command 'frobnicate'"},
        {{"--lang", "fr", "info", "x.stl"}, 2, "usage: vek-cli"},
        {{"info", "a.stl", "b.stl"}, 2, "usage: vek-cli"},
        {{"--help"}, 0, ""},
        {{"info", "--help"}, 0, ""},
    };
    for (const Case& c : cases) {
        const ProgramRun run = cli(c.args);
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
        // Help that was asked for belongs on stdout, while the usage text after an error is looked
        // for on stderr.
        if (c.status == 0) {
            EXPECT_NE(run.out.find("info"), std::string::npos);
        }
    }
}

TEST(InfoCommand, LangOptionWinsOverTheEnvironment) {
    test::TempDir dir;
    const std::string missing = dir.file("gone.stl").string();
    // The option and the environment name different languages, and the second run swaps them. A
    // program that followed the environment, or had one fixed language, would fail at least one of
    // the two checks.
    const ProgramRun en =
        runProgram(test::cliProgram(), {"--lang", "en", "info", missing}, {"VEK_LANGUAGE=pt"});
    EXPECT_EQ(en.err, "gone.stl: cannot open the file\n");
    const ProgramRun pt =
        runProgram(test::cliProgram(), {"--lang", "pt", "info", missing}, {"VEK_LANGUAGE=en"});
    EXPECT_EQ(pt.err, "gone.stl: não foi possível abrir o arquivo\n");
}

} // namespace
} // namespace vek
