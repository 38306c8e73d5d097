/*
 * Pins the deposition table from two sides: chosen rows are compared with written-out values, and
 * loops over classes, kinds and widths check rules that the whole table must keep. The column list
 * feeds those loops with ranges, parity and direction, so a change of table values may need a
 * change there as well. Further tests fix the raft rows, the height steps and how thicknesses and
 * widths are turned into table indices.
 */
#include "output/DepositionTable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace vek {
namespace {

constexpr PathKind KINDS[] = {PathKind::Contour, PathKind::Raster};

// Columns that carry a value written to the PD line, with their ranges and steps.
struct Column {
    // Position in the seven-value row. Columns 1 and 3 are not listed, as they hold 79 and 60 in
    // every row and are checked apart.
    int index;
    int lo, hi;
    int unit;      // the values step by this (2 for the odd and even columns)
    int parity;    // required remainder mod 2, or -1
    int direction; // +1 never shrinks with the width index, -1 never rises
};
constexpr Column COLUMNS[] = {
    {0, 5, 10, 1, -1, +1},    {2, 11, 33, 2, 1, +1},   {4, 56, 162, 2, 0, +1},
    {5, -87, -45, 1, -1, -1}, {6, 151, 185, 2, 1, +1},
};

// One expected row for a run of width indices, both ends included; the two constant columns are
// filled in by the test.
struct TellingRow {
    int cls;
    PathKind kind;
    int fromWidth, toWidth;
    int c0, c2, c4, c5, c6;
};

TEST(DepositionTable, TellingRowsHoldTheirValues) {
    // Classes 1 and 2 are given by their ends alone, since the even-step test below covers the
    // contour rows between.
    const std::vector<TellingRow> rows = {
        {0, PathKind::Contour, 0, 7, 5, 11, 56, -45, 151},
        {0, PathKind::Contour, 8, 15, 6, 15, 90, -58, 159},
        {0, PathKind::Contour, 16, 27, 7, 21, 112, -66, 165},
        {0, PathKind::Raster, 0, 7, 5, 11, 56, -45, 151},
        {0, PathKind::Raster, 8, 15, 6, 15, 90, -60, 159},
        {0, PathKind::Raster, 16, 27, 7, 21, 112, -68, 165},
        {1, PathKind::Contour, 0, 0, 5, 11, 64, -48, 151},
        {1, PathKind::Contour, 27, 27, 9, 27, 142, -77, 177},
        {1, PathKind::Raster, 27, 27, 9, 27, 142, -79, 177},
        {2, PathKind::Contour, 0, 1, 6, 15, 82, -55, 157},
        {2, PathKind::Contour, 26, 27, 10, 33, 162, -85, 185},
        {2, PathKind::Raster, 26, 27, 10, 33, 162, -87, 185},
        {3, PathKind::Contour, 0, 7, 6, 15, 90, -58, 159},
        {3, PathKind::Contour, 8, 15, 8, 25, 128, -72, 171},
        {3, PathKind::Contour, 16, 27, 9, 31, 152, -80, 181},
        {3, PathKind::Raster, 0, 7, 6, 15, 90, -60, 159},
        {3, PathKind::Raster, 8, 15, 8, 25, 128, -74, 171},
        {3, PathKind::Raster, 16, 27, 9, 31, 152, -82, 181},
    };
    for (const TellingRow& t : rows)
        for (int w = t.fromWidth; w <= t.toWidth; ++w)
            EXPECT_EQ(depositionRow(t.cls, t.kind, w),
                      (DepositionRow{t.c0, 79, t.c2, 60, t.c4, t.c5, t.c6}))
                << "class " << t.cls << " kind " << static_cast<int>(t.kind) << " width " << w;
}

TEST(DepositionTable, EveryRowStaysInItsColumnRanges) {
    for (int cls = 0; cls < THICKNESS_CLASSES; ++cls)
        for (PathKind kind : KINDS)
            for (int w = 0; w < WIDTH_INDICES; ++w) {
                const DepositionRow& row = depositionRow(cls, kind, w);
                EXPECT_EQ(row[1], 79);
                EXPECT_EQ(row[3], 60);
                for (const Column& c : COLUMNS) {
                    const int v = row[c.index];
                    EXPECT_GE(v, c.lo) << cls << "/" << w << " c" << c.index;
                    EXPECT_LE(v, c.hi) << cls << "/" << w << " c" << c.index;
                    if (c.parity >= 0) {
                        EXPECT_EQ(std::abs(v) % 2, c.parity) << "c" << c.index;
                    }
                }
            }
}

TEST(DepositionTable, ColumnsMoveOneWayWithTheWidth) {
    for (int cls = 0; cls < THICKNESS_CLASSES; ++cls)
        for (PathKind kind : KINDS)
            for (int w = 1; w < WIDTH_INDICES; ++w)
                for (const Column& c : COLUMNS) {
                    // Multiplying by the direction lets one test serve both: from -45 to -58 the
                    // step is -13, and times -1 gives 13. Equal neighbours give 0 and pass.
                    const int step = depositionRow(cls, kind, w)[c.index] -
                                     depositionRow(cls, kind, w - 1)[c.index];
                    EXPECT_GE(step * c.direction, 0)
                        << "class " << cls << " width " << w << " c" << c.index;
                }
}

TEST(DepositionTable, RasterRowIsTheContourRowWithLowerFlowRate) {
    int lowerByTwo = 0, equal = 0, other = 0;
    for (int cls = 0; cls < THICKNESS_CLASSES; ++cls)
        for (int w = 0; w < WIDTH_INDICES; ++w) {
            const DepositionRow& contour = depositionRow(cls, PathKind::Contour, w);
            DepositionRow raster = depositionRow(cls, PathKind::Raster, w);
            const bool narrowSame = (cls == 0 && w <= 7) || ((cls == 1 || cls == 2) && w == 0);
            if (raster == contour) {
                ++equal;
                EXPECT_TRUE(narrowSame) << "class " << cls << " width " << w;
                continue;
            }
            // Together with the check above, this makes the set exact: rows are equal there and
            // nowhere else.
            EXPECT_FALSE(narrowSame) << "class " << cls << " width " << w;
            // Class 0 at width 8 has -60 for rasters and -58 for contours, so adding 2 makes the
            // rows equal.
            raster[5] += 2;
            if (raster == contour)
                ++lowerByTwo;
            else
                ++other;
        }
    // The ten equal rows are widths 0 to 7 of class 0 plus width 0 of classes 1 and 2. The three
    // counts add up to 112, four classes by 28 widths.
    EXPECT_EQ(equal, 10);
    EXPECT_EQ(lowerByTwo, 98);
    EXPECT_EQ(other, 4);
}

TEST(DepositionTable, ClassesZeroAndThreeChangeOnlyBetweenWidthGroups) {
    for (int cls : {0, 3})
        for (PathKind kind : KINDS) {
            std::set<DepositionRow> distinct;
            for (int w = 0; w < WIDTH_INDICES; ++w) {
                distinct.insert(depositionRow(cls, kind, w));
                const bool groupStart = w == 0 || w == 8 || w == 16;
                if (!groupStart) {
                    EXPECT_EQ(depositionRow(cls, kind, w), depositionRow(cls, kind, w - 1));
                }
            }
            // Rows are constant inside a group, so three distinct rows mean that no two groups
            // share one.
            EXPECT_EQ(distinct.size(), 3u);
        }
}

// Classes 1 and 2 step evenly between their ends: within the ramp, no step of a column
// exceeds another by more than one unit, and the contour row changes at every width
// index of the ramp.
TEST(DepositionTable, ClassesOneAndTwoStepEvenly) {
    struct Ramp {
        int cls, from, to;
    };
    // Class 2 holds the same row at widths 0 and 1, and again at 26 and 27, so its ramp runs from
    // 1 to 26.
    for (const Ramp& r : {Ramp{1, 0, 27}, Ramp{2, 1, 26}}) {
        for (int w = r.from + 1; w <= r.to; ++w)
            EXPECT_NE(depositionRow(r.cls, PathKind::Contour, w),
                      depositionRow(r.cls, PathKind::Contour, w - 1))
                << "class " << r.cls << " width " << w;
        for (const Column& c : COLUMNS) {
            int smallest = 1000, largest = -1000;
            for (int w = r.from + 1; w <= r.to; ++w) {
                // Steps are counted in the column's own direction and unit. In class 1, column 4
                // goes from 64 to 142, which is 39 units of 2 over 27 steps, so each step must be
                // 1 or 2 units.
                const int step = (depositionRow(r.cls, PathKind::Contour, w)[c.index] -
                                  depositionRow(r.cls, PathKind::Contour, w - 1)[c.index]) *
                                 c.direction / c.unit;
                smallest = std::min(smallest, step);
                largest = std::max(largest, step);
            }
            EXPECT_LE(largest - smallest, 1) << "class " << r.cls << " c" << c.index;
        }
    }
}

TEST(DepositionTable, RaftRowsAndZSteps) {
    const std::vector<DepositionRow> raft = {
        {10, 79, 35, 60, 164, -86, 185}, {8, 79, 21, 60, 118, -70, 167},
        {8, 79, 21, 60, 118, -70, 167},  {8, 79, 21, 60, 118, -70, 167},
        {7, 79, 21, 60, 112, -66, 165},
    };
    for (int r = 0; r < RAFT_LAYERS; ++r)
        EXPECT_EQ(raftRow(r), raft[r]) << r;
    // Index 5 lies past the five listed rows and is expected to give the last one.
    EXPECT_EQ(raftRow(5), raft[4]);
    const std::vector<int> raftSteps = {100, 80, 60, 52, 52};
    for (int r = 0; r < RAFT_LAYERS; ++r)
        EXPECT_EQ(raftZStep(r), raftSteps[r]);
    EXPECT_EQ(raftZStep(7), 52);
    const std::vector<int> layerSteps = {12, 14, 20, 24};
    for (int c = 0; c < THICKNESS_CLASSES; ++c)
        EXPECT_EQ(layerZStep(c), layerSteps[c]);
}

TEST(DepositionTable, ThicknessClasses) {
    struct Case {
        float t;
        int previous, expected;
    };
    // 0.165 returns the class that came before, 2 or 3, and NaN does the same, while 0.1 gives 0
    // even after 3. Zero and negative values give 0, and a huge one gives 3.
    const std::vector<Case> cases = {
        {0.1f, 3, 0},   {0.1778f, 0, 1}, {0.254f, 0, 2},        {0.3302f, 0, 3},
        {0.165f, 2, 2}, {0.165f, 3, 3},  {0.216f, 0, 0},        {0.278f, 1, 1},
        {0.0f, 2, 0},   {-1.0f, 2, 0},   {std::nanf(""), 2, 2}, {1e30f, 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thicknessClass(c.t, c.previous), c.expected) << c.t << " after " << c.previous;
}

TEST(DepositionTable, WidthIndices) {
    // Widths outside the range are held at the ends, 0 and 27, but NaN and 2e8 give 8. So does
    // 0.318, although 0.32 gives 1.
    const std::vector<std::pair<float, int>> cases = {
        {0.2f, 0},  {0.0f, 0},  {-1.0f, 0},  {0.318f, 8},        {0.32f, 1},
        {0.35f, 2}, {0.5f, 8},  {0.88f, 23}, {0.95f, 26},        {0.97f, 27},
        {5.0f, 27}, {1e8f, 27}, {2e8f, 8},   {std::nanf(""), 8},
    };
    for (const auto& [w, expected] : cases)
        EXPECT_EQ(widthIndex(w), expected) << w;
}

} // namespace
} // namespace vek
