/*
 * Builds STL files byte by byte from a few known triangles, loads them with loadStl and compares
 * the result with values worked out by hand. The helpers at the top turn the same Tri into a
 * binary or an ASCII file, so both encodings can be held to one expectation. The fixture's load()
 * writes the bytes into a temporary folder and reads them into its Solid; tests that loop over a
 * table of cases mostly use a new Solid per case, so nothing carries over. Accepted files come
 * first, then refusals with their messages, and last a table of real models, skipped when their
 * folder is absent.
 */
#include "model/StlReader.hpp"
#include "base/Language.hpp"
#include "base/Rounding.hpp"
#include "model/ctrlSolido.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace vek {
namespace {

using test::TempDir;
using test::writeFile;

// Holds its twelve floats in the order a binary record stores them: the normal, then three
// vertices of x, y, z. It is kept apart from Facet so that the input does not depend on the type
// being filled by the reader.
struct Tri {
    std::array<float, 3> normal;
    std::array<std::array<float, 3>, 3> v;
};

// The two triangles share the minimum corner (10, -5, 3), and the maximum corner is (13, -1, 7).
// Their components are exactly representable as floats, so the tests can compare placed
// coordinates with EXPECT_EQ instead of a tolerance.
const Tri kTriA{{0, 0, 1}, {{{10, -5, 3}, {12, -5, 3}, {10, -2, 4}}}};
const Tri kTriB{{0.5f, 0.25f, -1}, {{{11, -4, 7}, {13, -1, 3}, {10.5f, -3, 5}}}};

// Shifting instead of copying memory puts the lowest byte first on any host, as binary STL needs:
// 12 becomes 0C 00 00 00.
void putU32(std::string& out, std::uint32_t u) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xff);
}
// The bit pattern is written, not a converted value, so NaN and tiny numbers reach the file
// unchanged.
void putFloat(std::string& out, float f) {
    putU32(out, std::bit_cast<std::uint32_t>(f));
}

// A binary STL: 80-byte header (padded with blanks), the count (by default the number of
// triangles) and the triangles.
std::string binaryStl(const std::vector<Tri>& tris, const std::string& header = "VEK test part",
                      std::optional<std::int64_t> count = std::nullopt) {
    // A longer header is cut here and a shorter one padded below; the count must start at byte 80
    // exactly, whatever text a test passes.
    std::string out = header.substr(0, 80);
    out.resize(80, ' ');
    // The count is held in 64 bits so that a test can pass both -5 and 0x80000000. The cast on the
    // next line wraps modulo 2^32, which turns -5 into 4294967291, the number the refusal message
    // must show.
    const std::int64_t announced = count.value_or(static_cast<std::int64_t>(tris.size()));
    putU32(out, static_cast<std::uint32_t>(announced));
    for (const Tri& t : tris) {
        for (float c : t.normal)
            putFloat(out, c);
        for (const auto& p : t.v)
            for (float c : p)
                putFloat(out, c);
        // The attribute field closes the record: 12 floats of 4 bytes plus these 2 give 50 bytes,
        // so a file of n triangles is 84 + 50n bytes long.
        out += std::string(2, '\0');
    }
    return out;
}

std::string asciiFacet(const Tri& t) {
    auto num = [](float f) {
        char buf[64];
        // Nine significant digits are enough to restore any float exactly, so text and binary
        // files made from one Tri describe the same coordinates.
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
        return std::string(buf);
    };
    std::string s = "  facet normal " + num(t.normal[0]) + " " + num(t.normal[1]) + " " +
                    num(t.normal[2]) + "\n    outer loop\n";
    for (const auto& p : t.v)
        s += "      vertex " + num(p[0]) + " " + num(p[1]) + " " + num(p[2]) + "\n";
    return s + "    endloop\n  endfacet\n";
}

std::string asciiStl(const std::vector<Tri>& tris) {
    std::string s = "solid part\n";
    for (const Tri& t : tris)
        s += asciiFacet(t);
    return s + "endsolid part\n";
}

// GoogleTest makes a new fixture object per test, so each test starts with its own folder and an
// untouched solid. Several loads within one test do share the solid.
class StlReaderTest : public ::testing::Test {
  protected:
    // Goes through a real file because loadStl takes a path. The result carries the error, the
    // encoding and the empty flag, while the geometry ends up in the fixture's solid.
    StlLoadResult load(const std::string& bytes, const std::string& name = "part.stl") {
        const auto path = dir.file(name);
        writeFile(path, bytes);
        return loadStl(path, solid);
    }
    // Copies the facets into a vector so that tests can pick one by index; changing the copies
    // does not touch the solid.
    std::vector<Facet> facets() const {
        std::vector<Facet> out;
        for (const Facet& f : solid.facets)
            out.push_back(f);
        return out;
    }

    TempDir dir;
    Solid solid;
};

// Covers the word search alone, which is a first guess. A binary file with "facet" in its header
// counts as ASCII here, although loadStl reads such a file as binary when its size fits the count.
TEST_F(StlReaderTest, DetectsTheEncodingByFacetInTheFirstHundredBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        bool ascii;
    };
    // With "solid " and 120 more characters the first line ends at byte 126, so the first "facet"
    // lies outside the searched range and the answer is false even though the file is text.
    const std::string longName(120, 'x');
    const std::vector<Case> cases = {
        {"plain ASCII", asciiStl({kTriA}), true},
        {"binary", binaryStl({kTriA}), false},
        {"binary header holding facet", binaryStl({kTriA}, "solid facet exporter"), true},
        {"ASCII whose first line hides facet past byte 100",
         "solid " + longName + "\n" + asciiFacet(kTriA) + "endsolid\n", false},
        {"facet ending at byte 101", std::string(96, ' ') + "facet", false},
        {"facet ending at byte 100", std::string(95, ' ') + "facet", true},
        {"file shorter than 100 bytes", "facet", true},
    };
    // The path version and the text version must agree on each case. The border cases pin the
    // range: 95 blanks plus the 5 letters end at byte 100 and count, 96 blanks end at byte 101 and
    // do not.
    for (const Case& c : cases) {
        const auto path = dir.file("detect.stl");
        writeFile(path, c.bytes);
        EXPECT_EQ(isAsciiStl(path), c.ascii) << c.what;
        EXPECT_EQ(isAsciiStlText(c.bytes), c.ascii) << c.what;
    }
    // A file that cannot be opened gives false instead of an error; reporting the problem is left
    // to loadStl.
    EXPECT_FALSE(isAsciiStl(dir.file("missing.stl")));
}

TEST_F(StlReaderTest, BinaryKeepsNormalsAndRoundsVerticesToEightDecimals) {
    // The normal holds values that rounding would damage: at 8 decimals 1e-9 would become 0. The
    // first vertex has an x that rounding does change, from 0.0000123456789 to 0.00001235.
    const Tri t{{0.123456789f, -0.3f, 1e-9f}, {{{1.23456789e-5f, 2, 3}, {4, 5, 6}, {7, 8, 9}}}};
    const StlLoadResult r = load(binaryStl({t}));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.encoding, StlEncoding::Binary);
    ASSERT_EQ(std::ssize(solid.facets), 1);
    const Facet f = facets()[0];
    EXPECT_EQ(f.normal.x, 0.123456789f);
    EXPECT_EQ(f.normal.y, -0.3f);
    EXPECT_EQ(f.normal.z, 1e-9f);
    // The vertex holding the minimum x lands on 0; the others keep their rounded offsets.
    const float rounded = roundDecimals(1.23456789e-5f, 8);
    // Guards the test itself: if the chosen number were already round, the checks below could not
    // involve a rounded offset at all.
    EXPECT_NE(rounded, 1.23456789e-5f);
    EXPECT_EQ(f.v[0].x, 0.0f);
    EXPECT_EQ(f.v[1].x, 4.0f - rounded);
}

TEST_F(StlReaderTest, AsciiRoundsVerticesToSixDecimalsAndKeepsNormals) {
    // The normal also tries a leading plus sign and a capital exponent letter. The second vertex
    // is the origin and no coordinate is negative, so placement moves nothing and the rounded
    // 1.123457 can be read off directly.
    const std::string text = "solid s\n facet normal 0.1234567 -1 +2.5E-1\n outer loop\n"
                             "  vertex 1.1234567 0 0\n  vertex 0 0 0\n  vertex 0 1 0\n"
                             " endloop\n endfacet\nendsolid s\n";
    const StlLoadResult r = load(text);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.encoding, StlEncoding::Ascii);
    const Facet f = facets()[0];
    EXPECT_EQ(f.normal.x, 0.1234567f);
    EXPECT_EQ(f.normal.y, -1.0f);
    EXPECT_EQ(f.normal.z, 0.25f);
    EXPECT_EQ(f.v[0].x, 1.123457f);
}

TEST_F(StlReaderTest, AsciiWhiteSpaceIsFlexible) {
    // The first text puts two vertices on one line and "endloop endfacet" on another, and ends
    // without a line break. The second uses lone CR as its line end, the third CR LF. A reader
    // that worked line by line would fail on the first.
    const std::vector<std::string> texts = {
        "solid s\n\n\tfacet\tnormal 0 0 1\n\n\touter   loop\r\nvertex 0 0 0 vertex 1 0 0\n"
        "\t\tvertex 0 1 0\n\n endloop endfacet\n\n   endsolid s",
        "solid s\rfacet normal 0 0 1\router loop\rvertex 0 0 0\rvertex 1 0 0\rvertex 0 1 0\r"
        "endloop\rendfacet\rendsolid\r",
        "solid s\r\nfacet normal 0 0 1\r\nouter loop\r\nvertex 0 0 0\r\nvertex 1 0 0\r\n"
        "vertex 0 1 0\r\nendloop\r\nendfacet\r\nendsolid\r\n",
    };
    for (const std::string& text : texts) {
        const StlLoadResult r = load(text);
        ASSERT_TRUE(r.ok()) << r.error;
        // The three loads go into the same solid, so a count of 1 each time also shows that a load
        // replaces the former facets instead of adding to them.
        EXPECT_EQ(std::ssize(solid.facets), 1);
        EXPECT_EQ(facets()[0].v[1].x, 1.0f);
    }
}

// Files made of several solid blocks (patches of one surface, bodies of an assembly): every
// block is read, in file order, however the blocks are separated.
TEST_F(StlReaderTest, EveryBlockIsReadInFileOrder) {
    const std::string a = asciiFacet(kTriA);
    const std::string b = asciiFacet(kTriB);
    struct Case {
        const char* what;
        std::string text;
    };
    // Each case holds triangle A and then B in separate blocks and differs in what stands between
    // or after them, so one set of checks serves the whole table.
    const std::vector<Case> cases = {
        {"named blocks", "solid a\n" + a + "endsolid a name\nsolid b\n" + b + "endsolid b\n"},
        {"CR LF, blank lines and indentation between blocks",
         "solid a\r\n" + a + "endsolid a\r\n\r\n  \t\r\n  solid b\r\n" + b + "endsolid b\r\n"},
        {"an empty block between",
         "solid a\n" + a + "endsolid a\nsolid\nendsolid\nsolid b\n" + b + "endsolid b"},
        {"capital block start", "solid a\n" + a + "endsolid a\nSOLID B\n" + b + "endsolid B\n"},
        {"white space after the last block",
         "solid a\n" + a + "endsolid\nsolid b\n" + b + "endsolid b\n\n \t\r\n"},
        {"NUL and end-of-file padding after the last block",
         "solid a\n" + a + "endsolid\nsolid b\n" + b + "endsolid b\n" + std::string(3, '\0') +
             "\x1a"},
    };
    for (const Case& c : cases) {
        Solid fresh;
        const auto path = dir.file("blocks.stl");
        writeFile(path, c.text);
        const StlLoadResult r = loadStl(path, fresh);
        ASSERT_TRUE(r.ok()) << c.what << ": " << r.error;
        EXPECT_EQ(r.encoding, StlEncoding::Ascii) << c.what;
        ASSERT_EQ(std::ssize(fresh.facets), 2) << c.what;
        // Both lists must receive the facets of the second block too, not just those of the first.
        ASSERT_EQ(std::ssize(fresh.originalFacets), 2) << c.what;
        // Placed by the minimum corner (10, -5, 3): A's first vertex at the origin, then B's.
        const Facet& first = fresh.facets.front();
        const Facet& second = fresh.facets.back();
        EXPECT_EQ(first.v[0].x, 0.0f) << c.what;
        EXPECT_EQ(first.v[0].z, 0.0f) << c.what;
        // B is placed by the corner common to both blocks: (11, -4, 7) less (10, -5, 3) is (1, 1,
        // 4). Placed by its own corner (10.5, -4, 3) it would start at (0.5, 0, 4), and the bodies
        // would lose their position relative to each other.
        EXPECT_EQ(second.v[0].x, 1.0f) << c.what;
        EXPECT_EQ(second.v[0].y, 1.0f) << c.what;
        EXPECT_EQ(second.v[0].z, 4.0f) << c.what;
        EXPECT_EQ(second.normal.x, 0.5f) << c.what;
    }
}

// A numeric punctuation with a decimal comma and a thousands point, as in Portuguese.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the character with value 3, not the digit '3': numpunct reads group sizes
    // as char values, here groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(StlReaderTest, NumbersAreReadInTheCLocaleWhateverTheEnvironment) {
    // The locale takes ownership of the new facet and deletes it with its last copy. While it is
    // global, newly made streams pick it up, so a reader using a plain stream would expect "0,5"
    // and stumble over "0.5".
    const std::locale saved =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const StlLoadResult r = load(asciiStl({kTriB}));
    // Restored before the first assertion: a failing ASSERT_TRUE leaves the function at once, and
    // the comma would then stay in force for the tests that follow.
    std::locale::global(saved);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(facets()[0].normal.x, 0.5f);
    // B alone has its minimum x at 10.5, in its third vertex, so 11 becomes 0.5 and 10.5 becomes
    // 0. A number cut at the decimal point would miss these values.
    EXPECT_EQ(facets()[0].v[0].x, 0.5f);
    EXPECT_EQ(facets()[0].v[2].x, 0.0f);
}

TEST_F(StlReaderTest, FileWithoutFacetsLoadsEmptyWithTheStartBox) {
    struct Case {
        const char* what;
        std::string bytes;
        StlEncoding encoding;
    };
    // A file without facets is a success, not an error. The text cases hold no "facet" and must
    // still be recognised as ASCII, while a file of zero bytes counts as binary, although it is
    // too short even for the header.
    const std::vector<Case> cases = {
        {"ASCII first line and endsolid", "solid empty\nendsolid empty\n", StlEncoding::Ascii},
        {"indented endsolid", "solid empty\n   \n\t endsolid\n", StlEncoding::Ascii},
        {"empty blocks", "solid a\nendsolid a\nsolid b\nendsolid b\n", StlEncoding::Ascii},
        {"binary count 0", binaryStl({}), StlEncoding::Binary},
        {"zero bytes", "", StlEncoding::Binary},
    };
    for (const Case& c : cases) {
        Solid fresh;
        const auto path = dir.file("empty.stl");
        writeFile(path, c.bytes);
        const StlLoadResult r = loadStl(path, fresh);
        ASSERT_TRUE(r.ok()) << c.what << ": " << r.error;
        EXPECT_TRUE(r.empty) << c.what;
        EXPECT_EQ(r.encoding, c.encoding) << c.what;
        EXPECT_EQ(std::ssize(fresh.facets), 0) << c.what;
        EXPECT_EQ(std::ssize(fresh.originalFacets), 0) << c.what;
        // The start box is inside out, with its minimum at 1e8 and its maximum at -1e8, so that
        // the first point compared with it replaces both ends. Code that uses the box has to look
        // at the empty flag first, or it would compute a negative size.
        EXPECT_EQ(fresh.box.minX, 100000000.0f) << c.what;
        EXPECT_EQ(fresh.box.maxZ, -100000000.0f) << c.what;
    }
}

TEST_F(StlReaderTest, BothListsHoldThePlacedFacetsAsSeparateRecords) {
    // The same triangles in both encodings must give identical results, so the loop body does not
    // ask which one it is handling.
    for (const std::string& bytes : {binaryStl({kTriA, kTriB}), asciiStl({kTriA, kTriB})}) {
        Solid fresh;
        const auto path = dir.file("two.stl");
        writeFile(path, bytes);
        ASSERT_TRUE(loadStl(path, fresh).ok());
        ASSERT_EQ(std::ssize(fresh.facets), 2);
        ASSERT_EQ(std::ssize(fresh.originalFacets), 2);
        // Walks the second list in step with the first; the equal counts asserted above keep it
        // from running past the end.
        auto ref = fresh.originalFacets.begin();
        for (const Facet& f : fresh.facets) {
            // Different addresses show that the lists do not share records, so changing a facet in
            // one leaves its counterpart in the other alone.
            EXPECT_NE(&f, &*ref);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(f.v[k].x, ref->v[k].x);
                EXPECT_EQ(f.v[k].y, ref->v[k].y);
                EXPECT_EQ(f.v[k].z, ref->v[k].z);
            }
            EXPECT_EQ(f.normal.x, ref->normal.x);
            ++ref;
        }
        // The minimum corner (10, -5, 3) moved to the origin; file order is kept.
        EXPECT_EQ(fresh.box.minX, 0.0f);
        EXPECT_EQ(fresh.box.minY, 0.0f);
        EXPECT_EQ(fresh.box.minZ, 0.0f);
        // The box is measured after the move: 13 - 10 = 3 in x, -1 + 5 = 4 in y and 7 - 3 = 4 in
        // z.
        EXPECT_EQ(fresh.box.maxX, 3.0f);
        EXPECT_EQ(fresh.box.maxY, 4.0f);
        EXPECT_EQ(fresh.box.maxZ, 4.0f);
        EXPECT_EQ(fresh.facets.front().v[2].y, 3.0f);
        EXPECT_EQ(fresh.facets.back().v[0].z, 4.0f);
    }
}

TEST_F(StlReaderTest, BinaryHeaderWithFacetIsReadAsBinaryWhenItsSizeFits) {
    // Two facets make 184 bytes, which agrees with the announced count. The second round adds one
    // byte; 185 bytes still hold two whole facets, so the file must stay binary although the word
    // search says ASCII.
    for (const std::string& tail : {std::string(), std::string("\n")}) {
        const StlLoadResult r = load(binaryStl({kTriA, kTriB}, "solid facet exporter") + tail);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.encoding, StlEncoding::Binary);
        EXPECT_EQ(std::ssize(solid.facets), 2);
    }
}

TEST_F(StlReaderTest, TextWhoseCountBytesReadBelowZeroIsNotAnEmptyBinary) {
    // "é" in UTF-8 is C3 A9: byte 83 is A9, so bytes 80 to 83 read as a negative count.
    std::string first = "solid ";
    while (first.size() < 90)
        first += "\xc3\xa9";
    // These letters are needed: the line is 90 bytes long so far, and with the line break and two
    // blanks "facet" would end at byte 98, where the word search finds it. The decision would then
    // never depend on the count bytes.
    first += std::string(40, 'x');
    // Byte 83 is the highest byte of the little-endian count, so its top bit is the sign bit of a
    // 32-bit signed reading. The check keeps the test meaningful if the text above is changed.
    ASSERT_GE(static_cast<unsigned char>(first[83]), 0x80);
    const StlLoadResult r = load(first + "\n" + asciiFacet(kTriA) + "endsolid\n");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.encoding, StlEncoding::Ascii);
    EXPECT_EQ(std::ssize(solid.facets), 1);
}

TEST_F(StlReaderTest, AsciiWithALongFirstLineIsStillReadAsAscii) {
    const StlLoadResult r =
        load("solid " + std::string(200, 'n') + "\n" + asciiFacet(kTriA) + "endsolid\n");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.encoding, StlEncoding::Ascii);
    EXPECT_EQ(std::ssize(solid.facets), 1);
}

// Some writers end a binary file with a line break or padding: fewer trailing bytes than
// one facet do not change the count the size holds.
TEST_F(StlReaderTest, TrailingBytesShorterThanAFacetAreIgnored) {
    // These are the two ends of the allowed range: 184 + 49 = 233 bytes, and (233 - 84) / 50 is
    // still 2. One byte more would make a third whole facet and contradict the count.
    for (std::size_t tail : {1u, 49u}) {
        const StlLoadResult r = load(binaryStl({kTriA, kTriB}) + std::string(tail, '\0'));
        ASSERT_TRUE(r.ok()) << tail << ": " << r.error;
        EXPECT_EQ(r.encoding, StlEncoding::Binary);
        EXPECT_EQ(std::ssize(solid.facets), 2);
    }
}

// Bytes of no format at all.
std::string randomBytes(std::size_t size, unsigned seed) {
    // The engine's output for a given seed is fixed by the C++ standard, so a failing run can be
    // repeated with the same bytes.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A refused load names the file and the problem, in the language in force, and leaves the
// solid exactly as it was.
TEST(StlReaderErrorsLang, RefusedLoadsNameFileAndProblem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Tri nanVertex{{0, 0, 1}, {{{0, 0, 0}, {1, nan, 0}, {0, 1, 0}}}};
    // 3e8 is finite but larger than the 1e8 mm limit, so it passes the check for finite numbers
    // and must be caught by the one for range.
    const Tri farVertex{{0, 0, 1}, {{{0, 0, 0}, {3e8f, 0, 0}, {0, 1, 0}}}};
    const std::string facet = asciiFacet(kTriA);
    // Both languages are listed because the messages go through tr(); the test looks up the
    // fragment for the language in force and can run under either.
    struct Case {
        const char* what;
        std::string bytes;
        const char* pt;
        const char* en;
    };
    const std::vector<Case> cases = {
        {"binary shorter than its count", binaryStl({kTriA, kTriB}, "hdr", 12),
         "o STL binário anuncia 12 facetas mas contém 2",
         "binary STL announces 12 facets but holds 2"},
        {"largest count on a tiny file", binaryStl({kTriA}, "hdr", 2147483647),
         "anuncia 2147483647 facetas mas contém 1", "announces 2147483647 facets but holds 1"},
        {"count that reads as negative", binaryStl({kTriA}, "hdr", -5),
         "o STL binário anuncia 4294967291 facetas mas contém 1",
         "binary STL announces 4294967291 facets but holds 1"},
        {"count of 2^31 and no facets", binaryStl({}, "hdr", 0x80000000),
         "anuncia 2147483648 facetas mas contém 0", "announces 2147483648 facets but holds 0"},
        {"count 0 before facets", binaryStl({kTriA, kTriB}, "hdr", 0),
         "anuncia 0 facetas mas contém 2", "announces 0 facets but holds 2"},
        {"whole facets beyond the count", binaryStl({kTriA, kTriB}, "hdr", 1) + "\n",
         "anuncia 1 facetas mas contém 2", "announces 1 facets but holds 2"},
        {"4 KiB of random bytes", randomBytes(4096, 11), "o STL binário anuncia",
         "binary STL announces"},
        {"too short for a binary header", "not an stl", "curto demais para um STL binário",
         "too short for a binary STL (10 bytes"},
        {"NaN coordinate in binary", binaryStl({kTriA, nanVertex}),
         "faceta 2: coordenada de vértice não é um número finito",
         "facet 2: a vertex coordinate is not a finite number"},
        {"coordinate beyond 1e8 mm", binaryStl({farVertex}), "faceta 1: coordenada de vértice",
         "facet 1: vertex coordinate 3e+08 lies beyond 1e8 mm"},
        {"infinite ASCII coordinate",
         "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex inf 0 0\n"
         "vertex 0 1 0\nendloop\nendfacet\nendsolid\n",
         "linha 2: coordenada de vértice não é um número finito",
         "line 2: a vertex coordinate is not a finite number"},
        {"ASCII without endsolid", "solid s\n" + facet, "termina antes de \"endsolid\"",
         "line 9: the file ends before \"endsolid\""},
        {"ASCII ending inside a facet", "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n",
         "linha 5: esperado \"vertex\", encontrado o fim do arquivo",
         "line 5: expected \"vertex\", found the end of the file"},
        {"word after endloop",
         "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
         "vertex 0 1 0\nendloop foo\nendfacet\nendsolid\n",
         "linha 7: esperado \"endfacet\", encontrado \"foo\"",
         "line 7: expected \"endfacet\", found \"foo\""},
        {"text after the last endsolid", "solid s\n" + facet + "endsolid s\nthanks for printing\n",
         "linha 10: esperado \"solid\" ou o fim do arquivo após \"endsolid\", encontrado "
         "\"thanks\"",
         "line 10: expected \"solid\" or the end of the file after \"endsolid\", found \"thanks\""},
        {"facets after endsolid without a solid line",
         "solid s\n" + facet + "endsolid s\n" + facet + "endsolid\n",
         "linha 10: esperado \"solid\" ou o fim",
         "line 10: expected \"solid\" or the end of the file"},
        {"second block breaking the layout",
         "solid a\n" + facet +
             "endsolid a\nsolid b\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n"
             "endloop\n",
         "linha 14: esperado \"vertex\", encontrado \"endloop\"",
         "line 14: expected \"vertex\", found \"endloop\""},
        {"second block without endsolid", "solid a\n" + facet + "endsolid a\nsolid b\n" + facet,
         "linha 18: o arquivo termina antes de \"endsolid\"",
         "line 18: the file ends before \"endsolid\""},
        {"capital keyword", "solid s\n" + facet + "FACET NORMAL 0 0 1\n",
         "linha 9: esperado \"facet\" ou \"endsolid\", encontrado \"FACET\"; as palavras-chave "
         "do STL devem estar em minúsculas",
         "line 9: expected \"facet\" or \"endsolid\", found \"FACET\"; STL keywords must be "
         "lower case"},
        {"capital closing line", "solid s\n" + facet + "ENDSOLID s\n",
         "linha 9: esperado \"facet\" ou \"endsolid\", encontrado \"ENDSOLID\"; as "
         "palavras-chave",
         "line 9: expected \"facet\" or \"endsolid\", found \"ENDSOLID\"; STL keywords must be "
         "lower case"},
        {"capital keyword inside a facet", "solid s\nfacet normal 0 0 1\nOUTER LOOP\n",
         "linha 3: esperado \"outer\", encontrado \"OUTER\"; as palavras-chave",
         "line 3: expected \"outer\", found \"OUTER\"; STL keywords must be lower case"},
        {"a stray endfacet does not end the reading early",
         "solid s\n" + facet + "endfacet\n" + facet + "endsolid\n",
         "linha 9: esperado \"facet\" ou \"endsolid\", encontrado \"endfacet\"",
         "line 9: expected \"facet\" or \"endsolid\", found \"endfacet\""},
        {"text where a number belongs",
         "solid s\nfacet normal 0 zero 1\nouter loop\nvertex 0 0 0\n",
         "linha 2: esperado \"um número\", encontrado \"zero\"",
         "line 2: expected \"a number\", found \"zero\""},
        {"two signs", "solid s\nfacet normal 0 +-1 1\n", "esperado \"um número\"",
         "line 2: expected \"a number\", found \"+-1\""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Solid solid;
        // One facet and a box value are put in beforehand, because on an empty solid a load that
        // cleared its target before failing would go unnoticed.
        solid.facets.emplace_back();
        solid.box.maxX = 7;
        const auto path = dir.file("bad part.stl");
        writeFile(path, c.bytes);
        const StlLoadResult r = loadStl(path, solid);
        ASSERT_FALSE(r.ok()) << c.what;
        // rfind with position 0 can match at the start only, so this demands that the message
        // begin with the bare file name, without its folder. The blank in the name must survive as
        // well.
        EXPECT_EQ(r.error.rfind("bad part.stl: ", 0), 0u) << c.what << ": " << r.error;
        EXPECT_NE(r.error.find(tr(c.pt, c.en)), std::string::npos) << c.what << ": " << r.error;
        EXPECT_EQ(std::ssize(solid.facets), 1) << c.what;
        // Nothing was put into this list, so a facet here would come from a load that filled the
        // solid before it found the error.
        EXPECT_EQ(std::ssize(solid.originalFacets), 0) << c.what;
        EXPECT_EQ(solid.box.maxX, 7.0f) << c.what;
    }
}

TEST(StlReaderErrorsLang, UnopenableFileIsRefused) {
    Solid solid;
    TempDir dir;
    const StlLoadResult missing = loadStl(dir.file("missing.stl"), solid);
    // Compares the whole message rather than a fragment, so extra text such as the folder's path
    // would also fail.
    EXPECT_EQ(missing.error,
              std::string("missing.stl: ") +
                  std::string(tr("não foi possível abrir o arquivo", "cannot open the file")));
}

// A folder, a pipe or a device is refused before anything is read from it: a pipe would
// block the reading, and /dev/zero would be read without end.
TEST(StlReaderErrorsLang, WhatIsNotARegularFileIsRefusedWithoutReading) {
    TempDir dir;
    const auto fifo = dir.file("pipe.stl");
    // The pipe has no writer. Opening it for reading in the ordinary way would wait forever, so a
    // loader that opened first and checked later would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        std::string error;
    };
    // The folder's name is taken from the path at run time because it is a temporary one; the
    // other names are fixed.
    std::vector<Case> cases = {
        {dir.path(), dir.path().filename().string() + ": " +
                         std::string(tr("não é um arquivo comum (é uma pasta)",
                                        "not a regular file (a folder)"))},
        {fifo, "pipe.stl: " + std::string(tr("não é um arquivo comum (é um pipe)",
                                             "not a regular file (a pipe)"))},
    };
    // Added only where the device exists, so the test also runs in an environment without it.
    if (std::filesystem::exists("/dev/zero"))
        cases.push_back({"/dev/zero", "zero: " + std::string(tr("não é um arquivo comum (é um "
                                                                "dispositivo)",
                                                                "not a regular file (a device)"))});
    for (const Case& c : cases) {
        Solid solid;
        const StlLoadResult r = loadStl(c.path, solid);
        EXPECT_EQ(r.error, c.error) << c.path;
        EXPECT_EQ(std::ssize(solid.facets), 0) << c.path;
        // Detection on its own has to refuse these paths too, since it can be called without
        // loadStl and would block or read on in the same way.
        EXPECT_FALSE(isAsciiStl(c.path)) << c.path;
    }
}

// Every real model either loads with its known facet count and size, or is refused with a
// message that says why.
TEST(StlReaderModels, RealFilesLoadOrAreRefusedClearly) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    struct Case {
        const char* name;
        int facets; // -1: refused
        StlEncoding encoding;
        float x, y, z;   // extents, mm
        const char* why; // fragment of the refusal (Portuguese)
    };
    const StlEncoding A = StlEncoding::Ascii;
    const StlEncoding B = StlEncoding::Binary;
    const std::vector<Case> cases = {
        {"20mm-xyz-cube.stl", 260, B, 20, 20, 20, ""},
        {"sphere_binary.stl", 1360, B, 20, 20, 20, ""},
        {"projection.stl", 4160, A, 20, 20, 20, ""},
        {"plate_holes.STL", 1252, B, 203.2f, 304.8f, 12.7f, ""},
        {"large_block_obb.STL", 12, B, 2720.07f, 2901.44f, 371.54f, ""},
        {"Cube_ascii.stl", 12, A, 2, 2, 2, ""},
        {"20mmbox-CR.stl", 12, A, 20, 20, 20, ""},
        {"crazy_whitespace_ascii.stl", 1, A, 0, 1, 1, ""},
        {"multibody.stl", 32, A, 0.636032f, 1.088432f, 0.339928f, ""},
        {"HalfDonut_binary.stl", 288, B, 3, 0.5f, 3, ""},
        {"stl_empty_ascii.stl", 0, A, 0, 0, 0, ""},
        {"stl_empty_bin.stl", 0, B, 0, 0, 0, ""},
        {"100_000.stl", 60, A, 150000, 150000, 150000, ""},
        {"incomplete_binary.stl", -1, B, 0, 0, 0, "anuncia 12 facetas mas contém 5"},
        {"block.stl", -1, A, 0, 0, 0,
         "linha 2: esperado \"facet\" ou \"endsolid\", encontrado \"FACET\"; as palavras-chave do "
         "STL devem estar em minúsculas"},
        {"HalfDonut_ascii.stl", -1, A, 0, 0, 0, "devem estar em minúsculas"},
        {"20mmbox-nonstandard.stl", -1, A, 0, 0, 0, "encontrado \"weirdvalue\""},
    };
    for (const Case& c : cases) {
        Solid solid;
        const StlLoadResult r = loadStl(test::modelPath(c.name), solid);
        // Checked before the branch on success: a refused load must still report the encoding it
        // settled on.
        EXPECT_EQ(r.encoding, c.encoding) << c.name;
        if (c.facets < 0) {
            EXPECT_FALSE(r.ok()) << c.name;
            // The fragment is compared as it stands, not through tr(), so this test expects the
            // messages in Portuguese.
            EXPECT_NE(r.error.find(c.why), std::string::npos) << c.name << ": " << r.error;
            continue;
        }
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
        EXPECT_EQ(std::ssize(solid.facets), c.facets) << c.name;
        EXPECT_EQ(std::ssize(solid.originalFacets), c.facets) << c.name;
        EXPECT_EQ(r.empty, c.facets == 0) << c.name;
        // An empty model keeps the inverted start box, so the checks of corner and size below
        // would not apply to it.
        if (c.facets == 0) continue;
        EXPECT_EQ(solid.box.minX, 0.0f) << c.name;
        EXPECT_EQ(solid.box.minY, 0.0f) << c.name;
        EXPECT_EQ(solid.box.minZ, 0.0f) << c.name;
        // The tolerance grows with the x extent, because a float's absolute precision falls as the
        // number grows: 20 mm allows 0.002 mm, 150000 mm allows 15 mm. The lower bound of 1 keeps
        // it at 0.0001 for small models and for one whose x extent is 0.
        const float tolerance = 1e-4f * std::max(1.0f, c.x);
        EXPECT_NEAR(solid.box.maxX, c.x, tolerance) << c.name;
        EXPECT_NEAR(solid.box.maxY, c.y, tolerance) << c.name;
        EXPECT_NEAR(solid.box.maxZ, c.z, tolerance) << c.name;
    }
}

} // namespace
} // namespace vek
