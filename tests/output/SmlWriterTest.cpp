/*
 * Drives SmlWriter one command at a time and compares the bytes it leaves in a temporary file.
 * writtenBy gives each case a new writer, finishes it and reads the file back, with fixedDate
 * standing in for the system clock. Other tests keep one writer alive to follow what it remembers
 * between calls: the travel since the last break, and a failure to open, which lasts until
 * finish() reports it.
 */
#include "output/SmlWriter.hpp"
#include "base/Language.hpp"
#include "base/Messages.hpp"
#include "output/NumberFormat.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::readFile;
using test::TempDir;

// Takes the month from 0 but the year in full, so (1, 0, 5, 9, 3, 7, 2004) is Monday 5 January
// 2004, 09:03:07. The weekday is stored as passed, so it has to suit the date.
std::tm fixedDate(int wday, int mon, int mday, int hour, int min, int sec, int year) {
    std::tm t{};
    t.tm_wday = wday;
    t.tm_mon = mon;
    t.tm_mday = mday;
    t.tm_hour = hour;
    t.tm_min = min;
    t.tm_sec = sec;
    t.tm_year = year - 1900;
    return t;
}

// The bytes a writer leaves in its file after `write`.
std::string writtenBy(
    const std::function<void(SmlWriter&)>& write,
    SmlClock clock = [] { return fixedDate(1, 0, 5, 9, 3, 7, 2004); }) {
    // The folder is declared before the writer and so outlives it. finish() has to come before
    // readFile, as the job counts as written only once it succeeds.
    TempDir dir;
    const std::string path = dir.file("job.sml").string();
    SmlWriter writer(path, std::move(clock));
    write(writer);
    EXPECT_TRUE(writer.finish());
    return readFile(path);
}

// Here expected is the whole content of the file, so a writer that added a header or trailer by
// itself would fail the cases.
struct CommandCase {
    const char* name;
    std::function<void(SmlWriter&)> write;
    std::string expected;
};

// Coordinates in mm are divided by 0.0254 and cut toward zero: 4 gives 157.48 and so 157, -3 gives
// -118.1 and so -118. Rounding down instead would turn -1 mm, which is -39.37, into -40.
TEST(SmlWriter, CommandsWriteTheirExactText) {
    const std::vector<CommandCase> cases = {
        {"SR", [](SmlWriter& w) { w.writeSR(1500); }, "SR1500;\r\n"},
        {"SR at the top of its range", [](SmlWriter& w) { w.writeSR(99999); }, "SR99999;\r\n"},
        {"PD with a flow below 0.09",
         [](SmlWriter& w) {
             w.writePD({0.05f, 79, 11, {60, 56}, {-45, 151}});
         },
         "PD.05,79;MM;MM0,11;MM60,56;MM-45,151;\r\n"},
        {"PD with a flow of 0.1",
         [](SmlWriter& w) {
             w.writePD({0.1f, 79, 35, {60, 164}, {-86, 185}});
         },
         "PD.1,79;MM;MM0,35;MM60,164;MM-86,185;\r\n"},
        {"AC", [](SmlWriter& w) { w.writeAC(5); }, "AC5;\r\n"},
        // -0.02 mm is -0.79 mil and -0.03 mm is -1.18 mil.
        {"MA truncates a small negative coordinate to 0 without a sign",
         [](SmlWriter& w) { w.writeMA(-0.02f, 1); }, "MA0,39;\r\n"},
        {"MA truncates -0.03 mm toward zero", [](SmlWriter& w) { w.writeMA(-0.03f, 0.03f); },
         "MA-1,1;\r\n"},
        {"MA truncates negative coordinates toward zero",
         [](SmlWriter& w) { w.writeMA(-1, -2.5f); }, "MA-39,-98;\r\n"},
        {"MA of 25.4 mm, just below 1000 mils in single precision",
         [](SmlWriter& w) { w.writeMA(25.4f, 50.8f); }, "MA999,1999;\r\n"},
        {"MA with the exit mark", [](SmlWriter& w) { w.writeMA(4, -3, MoveMark::Exit); },
         "MA157,-118; #EXIT\r\n"},
        {"MZ keeps the minus sign", [](SmlWriter& w) { w.writeMZ(-52); }, "MZ-52;\r\n"},
        {"XD209 joins the VS line",
         [](SmlWriter& w) {
             // writeXD209 leaves the line open and writeVS ends it, so the two calls have to
             // follow each other directly.
             w.writeXD209();
             w.writeVS(100, 7);
         },
         "XD209;VS100,7;\r\n"},
        {"PC joins the VS line",
         [](SmlWriter& w) {
             w.writePC(1);
             w.writeVS(115, 1);
         },
         "PC1;VS115,1;\r\n"},
        {"deposition start and end",
         [](SmlWriter& w) {
             w.writeStartDeposit();
             w.writeEndDeposit();
         },
         "AS1;VM4;BC;\r\nEC;\r\n"},
        {"VM", [](SmlWriter& w) { w.writeVM(3); }, "VM3;\r\n"},
        {"XD12 with its argument appended", [](SmlWriter& w) { w.writeXD12(1); }, "XD121;\r\n"},
        {"WA of 0.4", [](SmlWriter& w) { w.writeWA(0.4f); }, "WA.4;\r\n"},
        {"comment mark turns the PD line into a comment",
         [](SmlWriter& w) {
             // The mark is a bare # without a line end, so it disables the command written next.
             w.writeCommentMark();
             w.writePD({0.08f, 79, 21, {60, 118}, {-70, 167}});
         },
         "#PD.08,79;MM;MM0,21;MM60,118;MM-70,167;\r\n"},
        {"text is written as it is", [](SmlWriter& w) { w.writeText("#BREAK\r\n"); }, "#BREAK\r\n"},
        {"trailer", [](SmlWriter& w) { w.writeTrailer(); },
         "CD06;WA5.0; # High Gear Ratio (SR) Head\r\nVM7;\r\nMZ400;\r\n"
         "CD129;VS127,1;WA1;CD0; # main-tip on\r\nXD211;\r\n"},
    };
    for (const CommandCase& c : cases)
        EXPECT_EQ(writtenBy(c.write), c.expected) << c.name;
}

TEST(SmlWriter, PurgeIsTheFixedInitialPurge) {
    std::string strokes;
    for (int i = 0; i < 5; ++i)
        strokes += "MR-250,0;MR250,0;MR-250,0;MR250,0;MR-250,0;MR250,0;MR-250,0;MR250,0;\r\n";
    EXPECT_EQ(writtenBy([](SmlWriter& w) { w.writePurge(); }),
              "SR1000;\r\nPD.1,79;MM;MM0,19;MM60,118;MM-68,163;XD210;\r\n"
              "AS1;VM4;BC; # initial purge\r\n" +
                  strokes + "EC;VM3;\r\nXD121;\r\n");
}

// Values from 0 to below 0.09 are cut, not rounded, to two decimals, so 0.089 gives .08 and 0
// gives .00. Larger ones keep up to seven significant digits, so 12345678 becomes 12345680. The
// leading zero is dropped for positive values below 1 but kept in -0.5.
TEST(SmlWriter, ShortDecimalForm) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.05f, ".05"},
        {0.08f, ".08"},
        {0.07f, ".07"},
        {0.0f, ".00"},
        {0.01f, ".01"},
        {0.089f, ".08"},
        {0.09f, ".09"},
        {0.1f, ".1"},
        {0.4f, ".4"},
        {0.125f, ".125"},
        {1.0f, "1"},
        {5.0f, "5"},
        {12.5f, "12.5"},
        {1234567.0f, "1234567"},
        {12345678.0f, "12345680"},
        {0.3333333f, ".3333333"},
        {-0.5f, "-0.5"},
    };
    for (const auto& [value, expected] : cases) {
        std::string out;
        appendSmlDecimal(out, value);
        EXPECT_EQ(out, expected) << value;
    }
}

// The day is padded with a space and the time with zeros. The cases take in the first and last
// month and both ends of the week, Sunday as 0 and Saturday as 6, where a name table shifted by
// one would show.
TEST(SmlWriter, HeaderDateRightAlignsTheDay) {
    struct Case {
        std::tm date;
        std::string line;
    };
    const std::vector<Case> cases = {
        {fixedDate(1, 0, 5, 9, 3, 7, 2004), "# Date           : Mon Jan  5 09:03:07 2004\r\n"},
        {fixedDate(0, 11, 31, 23, 59, 59, 2023), "# Date           : Sun Dec 31 23:59:59 2023\r\n"},
        {fixedDate(6, 1, 29, 0, 0, 0, 2020), "# Date           : Sat Feb 29 00:00:00 2020\r\n"},
    };
    for (const Case& c : cases) {
        const std::string text =
            writtenBy([](SmlWriter& w) { w.writeHeader(); }, [&c] { return c.date; });
        EXPECT_NE(text.find(c.line), std::string::npos) << c.line;
    }
}

TEST(SmlWriter, HeaderNamesTheFileAsGiven) {
    TempDir dir;
    const std::string path = (dir.path() / "sub" / ".." / "job.sml").string();
    // The path goes through "sub" and back, so a writer that normalised it would fail the check
    // below. The folder has to exist before the writer opens the file, because the system may
    // resolve the path step by step.
    std::filesystem::create_directory(dir.path() / "sub");
    SmlWriter writer(path);
    writer.writeHeader();
    ASSERT_TRUE(writer.finish());
    const std::string text = readFile(path);
    EXPECT_EQ(text.rfind("\x1b.K;;;;;\x1b.J;;;;;\x1b.R\r\n", 0), 0u);
    EXPECT_NE(text.find("# File           : " + path + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("# Slice Interval : 0.?\r\n"), std::string::npos);
}

// Feeds vertices to addTravel and returns the 1-based positions where a break was due.
std::vector<int> breaksOf(const std::vector<Vertex>& vertices) {
    TempDir dir;
    SmlWriter writer(dir.file("job.sml").string());
    // One reset is enough: addTravel restarts the run itself when it returns true, so the loop
    // needs none after a break.
    writer.resetTravel();
    std::vector<int> breaks;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        if (writer.addTravel(vertices[i])) breaks.push_back(static_cast<int>(i) + 1);
    return breaks;
}

// Each position is a product and not a running sum, so rounding does not build up over the steps.
std::vector<Vertex> stepsAlongX(int count, float step) {
    std::vector<Vertex> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(static_cast<float>(i) * step, 0.0f);
    return out;
}

// Even 396 vertices 0.01 mm apart cover less than 4 mm, so only the vertex count can bring on
// these breaks.
TEST(SmlWriter, BreakDueAtThe198thVertexOfAShortRun) {
    EXPECT_EQ(breaksOf(stepsAlongX(197, 0.01f)), std::vector<int>{});
    EXPECT_EQ(breaksOf(stepsAlongX(198, 0.01f)), std::vector<int>{198});
    // The count restarts at the break: the next vertex is the first of a new run.
    EXPECT_EQ(breaksOf(stepsAlongX(198 + 198, 0.01f)), (std::vector<int>{198, 396}));
}

// The first vertex adds no length, and the limit itself counts: 1524 mm gives a break, 1523 does
// not. Three sides of 508 mm reach 1524 at the fourth vertex, so travel is summed per segment, not
// measured from the start.
TEST(SmlWriter, BreakDueAtTheEndOf1524mmOfTravel) {
    EXPECT_EQ(breaksOf({Vertex(0, 0), Vertex(1524, 0)}), std::vector<int>{2});
    EXPECT_EQ(breaksOf({Vertex(0, 0), Vertex(1523, 0)}), std::vector<int>{});
    EXPECT_EQ(breaksOf({Vertex(0, 0), Vertex(0, 508), Vertex(508, 508), Vertex(508, 0)}),
              std::vector<int>{4});
    // z takes no part in the travel.
    EXPECT_EQ(breaksOf({Vertex(0, 0, 0), Vertex(0, 0, 5000)}), std::vector<int>{});
}

// Without the second reset the 150 earlier vertices would count too, and the break would come at
// the 48th call of the second loop (150 + 48 = 198). All vertices coincide, so travel plays no
// part.
TEST(SmlWriter, ResetTravelStartsANewRun) {
    TempDir dir;
    SmlWriter writer(dir.file("job.sml").string());
    writer.resetTravel();
    for (int i = 0; i < 150; ++i)
        EXPECT_FALSE(writer.addTravel(Vertex(0, 0)));
    writer.resetTravel();
    for (int i = 0; i < 197; ++i)
        EXPECT_FALSE(writer.addTravel(Vertex(0, 0)));
    EXPECT_TRUE(writer.addTravel(Vertex(0, 0)));
}

// Only the comment depends on the language; XD131 for support and XD129 for main stay the same.
TEST(SmlWriterLang, TipChangeCommentFollowsTheLanguage) {
    const bool english = language() == BuildLanguage::English;
    EXPECT_EQ(writtenBy([](SmlWriter& w) { w.writeTipChange(Tip::Support); }),
              english ? "XD131; #Change beak for support\r\n"
                      : "XD131; #Troca bico para suporte\r\n");
    EXPECT_EQ(writtenBy([](SmlWriter& w) { w.writeTipChange(Tip::Main); }),
              english ? "XD129; #Change beak for main\r\n" : "XD129; #Troca bico para main\r\n");
}

// Opening happens in the constructor, so failed() is true at once. The writes that follow, about
// 10,000 bytes of MA lines, must not replace the first error, whose path and system reason
// finish() returns.
TEST(SmlWriterLang, UnopenableFileIsReportedOnceAndCreatesNothing) {
    TempDir dir;
    const std::filesystem::path path = dir.path() / "missing-folder" / "job.sml";
    SmlWriter writer(path.string());
    EXPECT_TRUE(writer.failed());
    writer.writeHeader();
    for (int i = 0; i < 1000; ++i)
        writer.writeMA(1, 1);
    writer.writeTrailer();
    const WriteResult result = writer.finish();
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message.text, messages::writeProblem().text);
    EXPECT_EQ(result.message.caption, messages::writeProblem().caption);
    EXPECT_NE(result.detail.find(path.string()), std::string::npos);
    EXPECT_NE(result.detail.find("No such file or directory"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A device is not a file a job can be put in place of; writes that fail after opening
// are covered with a file-size limit in the OutputFile tests.
TEST(SmlWriter, ADeviceIsRefusedAndReportedWithItsPath) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    SmlWriter writer("/dev/full");
    // Linux lets /dev/full be opened for writing, so the refusal comes from the writer's side and
    // is known before a command is written.
    EXPECT_TRUE(writer.failed());
    writer.writeHeader();
    const WriteResult result = writer.finish();
    EXPECT_FALSE(result);
    EXPECT_NE(result.detail.find("/dev/full"), std::string::npos);
}

} // namespace
} // namespace vek
