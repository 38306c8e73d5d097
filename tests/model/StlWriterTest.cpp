/*
 * Turns solids built in memory into STL bytes and checks them in two ways, without touching the
 * disk. The round trip feeds the bytes to the reader's own parsing functions and compares the
 * components with the solid's values divided by its shrinkage, once per encoding. The remaining
 * tests pin the exact bytes: header, count, attribute, text layout and number forms. The round
 * trip thus covers the values, and the others cover what a tolerant reader would let pass.
 */
#include "model/StlWriter.hpp"
#include "model/StlReader.hpp"
#include "model/ctrlSolido.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace vek {
namespace {

// Two facets with coordinates that need every digit of a float, and a shrinkage that
// differs per axis.
void fillSolid(Solid& solid) {
    // Each row is the normal followed by the three vertices, which is why the loop below reads
    // vertex i from row i + 1.
    const float pts[2][4][3] = {
        {{0, 0, 1}, {10.125f, -5.5f, 3.333333f}, {12.75f, -5.5f, 3}, {10, -2.2f, 4.0001f}},
        {{0.5f, 0.25f, -0.8f}, {11, -4, 7}, {13.0625f, -1, 3}, {1e-5f, 123456.7f, 5}},
    };
    for (const auto& f : pts) {
        Facet& facet = solid.facets.emplace_back();
        facet.normal.set(f[0][0], f[0][1], f[0][2]);
        for (int i = 0; i < 3; ++i)
            facet.v[i].set(f[i + 1][0], f[i + 1][1], f[i + 1][2]);
    }
    // Three different coefficients, so that a mix-up of axes shows; the 1 in z must leave its
    // values as they are.
    solid.shrinkX = 1.007f;
    solid.shrinkY = 1.25f;
    solid.shrinkZ = 1.0f;
}

// The facets as the file must hold them: every component over the coefficient of its axis.
std::vector<float> expectedComponents(const Solid& solid) {
    // Normals are divided as well and not brought back to unit length: the y component 0.25
    // becomes 0.25 / 1.25 = 0.2. The order is normal, then vertices, 12 numbers per facet.
    std::vector<float> out;
    auto add = [&](const Vector3& v) {
        out.push_back(v.x / solid.shrinkX);
        out.push_back(v.y / solid.shrinkY);
        out.push_back(v.z / solid.shrinkZ);
    };
    for (const Facet& f : solid.facets) {
        add(f.normal);
        for (const Vector3& v : f.v)
            add(v);
    }
    return out;
}

// Flattens in the same order as expectedComponents, so that equal indices mean the same component.
std::vector<float> componentsOf(const std::vector<Facet>& facets) {
    std::vector<float> out;
    for (const Facet& f : facets) {
        for (float c : {f.normal.x, f.normal.y, f.normal.z})
            out.push_back(c);
        for (const Vector3& v : f.v)
            for (float c : {v.x, v.y, v.z})
                out.push_back(c);
    }
    return out;
}

// Pairs a writer with the reader that undoes it. The reader returns an error text, or nothing when
// it succeeds.
struct RoundTrip {
    const char* name;
    std::string (*write)(const Solid&);
    std::optional<std::string> (*read)(std::string_view, std::vector<Facet>&, BoundingBox&);
    float relativeTolerance; // the reader's rounding and the text's 6 digits
};

class StlWriterRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(StlWriterRoundTrip, ReadsBackTheSameFacetsInOrderWithoutTheShrinkage) {
    Solid solid;
    fillSolid(solid);
    const std::string bytes = GetParam().write(solid);
    std::vector<Facet> back;
    BoundingBox box = emptyBoundingBox();
    // An empty optional means success. The parsed positions are not moved to the origin: the y of
    // -5.5 is expected back as -4.4.
    ASSERT_FALSE(GetParam().read(bytes, back, box).has_value());
    const std::vector<float> want = expectedComponents(solid);
    const std::vector<float> got = componentsOf(back);
    ASSERT_EQ(got.size(), want.size());
    // The relative part follows the size of the number; the fixed 1e-6 covers components that are
    // 0, where a relative tolerance would allow nothing.
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], std::abs(want[i]) * GetParam().relativeTolerance + 1e-6f)
            << "component " << i;
}

INSTANTIATE_TEST_SUITE_P(Encodings, StlWriterRoundTrip,
                         ::testing::Values(RoundTrip{"binary", binaryStl, readBinary, 1e-7f},
                                           RoundTrip{"ascii", asciiStl, readAscii, 6e-6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StlWriter, BinaryHeaderIsOurTextThenZerosAndIsNotTakenForAscii) {
    Solid solid;
    fillSolid(solid);
    const std::string bytes = binaryStl(solid);
    // 80 header bytes and 4 count bytes, then 50 per facet.
    ASSERT_EQ(bytes.size(), 84u + 50u * 2u);
    EXPECT_EQ(bytes.rfind("solid binary STL from VEK, KAVON - ", 0), 0u);
    EXPECT_EQ(binaryStlHeaderText().size(), STL_HEADER_TEXT_SIZE);
    EXPECT_EQ(bytes.substr(0, 72), binaryStlHeaderText());
    EXPECT_EQ(bytes.substr(72, 8), std::string(8, '\0'));
    // The explicit length 4 is needed because the literal holds zero bytes, at which a plain C
    // string would end. The count 2 is stored lowest byte first.
    EXPECT_EQ(bytes.substr(80, 4), std::string("\x02\0\0\0", 4));
    // The header does begin with "solid", so recognition must rest on the absence of "facet" in
    // the first 100 bytes.
    EXPECT_FALSE(isAsciiStlText(bytes));
    // The attribute of each facet is two zero bytes.
    EXPECT_EQ(bytes.substr(84 + 48, 2), std::string(2, '\0'));
}

TEST(StlWriter, EmptySolidGivesHeaderAndZeroCountOrTheTwoAsciiLines) {
    Solid solid;
    const std::string bytes = binaryStl(solid);
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(bytes.substr(80), std::string(4, '\0'));
    // No line break follows "endsolid".
    EXPECT_EQ(asciiStl(solid), "solid ascii\nendsolid");
}

TEST(StlWriter, AsciiFacetLayoutAndStreamNumberForms) {
    Solid solid;
    Facet& facet = solid.facets.emplace_back();
    facet.normal.set(0, 0, 1);
    // The numbers are picked around the switching points of six-digit stream output: 1234567 has
    // more than six integer digits and turns to exponent form, 1e-4 is the smallest power of ten
    // still written plainly, and 1e-5 is not.
    facet.v[0].set(12.345678f, 0, -1e-5f);
    facet.v[1].set(1234567.f, 0.5f, 100);
    facet.v[2].set(-3, 2.5e-4f, 1e-4f);
    // Coefficients of 1 keep the division from altering the digits under test.
    solid.shrinkX = solid.shrinkY = solid.shrinkZ = 1;
    EXPECT_EQ(asciiStl(solid), "solid ascii\n"
                               "\tfacet normal 0 0 1\n"
                               "\t\touter loop\n"
                               "\t\t\tvertex 12.3457 0 -1e-05\n"
                               "\t\t\tvertex 1.23457e+06 0.5 100\n"
                               "\t\t\tvertex -3 0.00025 0.0001\n"
                               "\t\tendloop\n"
                               "\tendfacet\n"
                               "endsolid");
}

} // namespace
} // namespace vek
