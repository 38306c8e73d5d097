/*
 * Checks the text formatter by comparing whole strings. Floating-point values go through
 * text::format and, with the matching conversion, through std::snprintf, and both results must
 * agree; one shared table of awkward doubles feeds the fixed-decimal and the general-form tests,
 * so a value added there is tried in both. Integers, shortest floats and mixed patterns are
 * compared mainly with literals, and static assertions pin down what is refused at compile time.
 */
#include "base/TextFormat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace vek {
namespace {

// The C library's text of one value, the reference the formatter must match byte for byte.
template <typename T> std::string printed(const char* conversion, T value) {
    // The longest text asked for is the largest double with four decimals: 309 digits, a point and
    // four more, 314 characters, so nothing is cut off.
    char buf[512];
    std::snprintf(buf, sizeof buf, conversion, value);
    return buf;
}

const std::vector<double>& awkwardValues() {
    // Several entries lie exactly halfway between two outputs, where the rounding rule shows: 2.5
    // with no decimals gives "2" and 0.0625 with three gives "0.062", ties going to the even
    // digit. Others, such as 2.675, only look like ties, because the stored binary value lies
    // slightly to one side.
    static const std::vector<double> values = {
        0.0,
        -0.0,
        1e-5,
        -1e-5,
        0.5,
        1.5,
        2.5,
        -2.5,
        0.125,
        0.375,
        0.0625,
        0.00005,
        0.00015,
        1.0005,
        2.675,
        0.045,
        static_cast<double>(0.1f),
        static_cast<double>(3.25f),
        static_cast<double>(-0.03f),
        98000.5,
        98001.5,
        1e6,
        123456.789,
        1e15 + 0.5,
        1e22,
        static_cast<double>(std::numeric_limits<float>::max()),
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
    };
    return values;
}

TEST(TextFormat, FixedDecimalsRoundAsTheCLibraryDoes) {
    for (double v : awkwardValues()) {
        EXPECT_EQ(text::format("{}", text::fixed<0>(v)), printed("%.0f", v)) << v;
        EXPECT_EQ(text::format("{}", text::fixed<3>(v)), printed("%.3f", v)) << v;
        EXPECT_EQ(text::format("{}", text::fixed<4>(v)), printed("%.4f", v)) << v;
    }
}

TEST(TextFormat, GeneralFormIsSixSignificantDigits) {
    // A copy, because the shared table is const. The added values surround the switch between
    // plain and exponent form: 0.0001 stays plain, while 1234567 becomes "1.23457e+06".
    std::vector<double> values = awkwardValues();
    for (double v : {1e8, 1.5e8, 100000001.0, -3.4e38, 123456.5, 1234567.0, 0.0001, 0.00001234})
        values.push_back(v);
    for (double v : values)
        EXPECT_EQ(text::format("{}", text::general(v)), printed("%g", v)) << v;
}

TEST(TextFormat, IntegersOfEveryWidth) {
    EXPECT_EQ(text::format("{}", 0), "0");
    EXPECT_EQ(text::format("{}", std::numeric_limits<int>::min()),
              printed("%d", std::numeric_limits<int>::min()));
    EXPECT_EQ(text::format("{}", std::numeric_limits<std::int32_t>::max()), "2147483647");
    // This is 2^32 - 1, which a detour through a signed 32-bit integer would print as -1.
    EXPECT_EQ(text::format("{}", 4294967295u), "4294967295");
    EXPECT_EQ(text::format("{}", std::numeric_limits<std::uint64_t>::max()),
              "18446744073709551615");
    EXPECT_EQ(text::format("{}", std::size_t{83}), printed("%zu", std::size_t{83}));
    EXPECT_EQ(text::format("{}", -9000000000LL), "-9000000000");
}

TEST(TextFormat, ShortestReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* shortest;
        const char* plain;
    };
    const std::vector<Case> cases = {
        {0.1f, "0.1", "0.1"},          {0.2f, "0.2", "0.2"},
        {1e-7f, "1e-07", "0.0000001"}, {1e7f, "1e+07", "10000000"},
        {-0.0f, "-0", "-0"},           {std::numeric_limits<float>::infinity(), "inf", "inf"},
    };
    for (const Case& c : cases) {
        // The shorter spelling wins here: "1e+07" takes five characters and "10000000" eight. The
        // plain form must write out the zeros instead.
        EXPECT_EQ(text::format("{}", text::shortest(c.value)), c.shortest);
        EXPECT_EQ(text::format("{}", text::shortestPlain(c.value)), c.plain);
    }
}

// A float must say its form, and a pattern must have one place per argument: neither of
// these builds.
static_assert(!text::detail::Argument<double>);
static_assert(!text::detail::Argument<float>);
static_assert(!text::detail::Argument<bool>);
static_assert(!text::detail::Argument<char>);
static_assert(text::detail::placesIn("a {} b {}") == 2);
// A brace without its partner gives -1, which cannot be mistaken for a number of places.
static_assert(text::detail::placesIn("a { b") == -1);
static_assert(text::detail::placesIn("a } b") == -1);

TEST(TextFormat, PlacesAreFilledInOrder) {
    const std::string name = "part.stl";
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas of the template argument list.
    EXPECT_EQ((text::format<int, int, text::Fixed<3>, text::Fixed<3>>(
                  "Fatia: {} de {}  Altura: {} de {} [mm]", 2, 10, text::fixed<3>(0.2f),
                  text::fixed<3>(2.0))),
              "Fatia: 2 de 10  Altura: 0.200 de 2.000 [mm]");
    EXPECT_EQ((text::format("{}{}: \"{}\"", name, "!", std::string_view("x"))), "part.stl!: \"x\"");
    EXPECT_EQ(text::format("no places"), "no places");
    EXPECT_EQ(text::format("{} at the start", 1), "1 at the start");
}

} // namespace
} // namespace vek
