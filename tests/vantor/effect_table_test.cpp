// The effect table: level means of Ybar, ln(SD) and S/N (D/2 in the factorial variant) per
// design column, the graph scale, and the effect rows written below the runs. Expected
// values for the L8 come from an independent computation of the typical road's data; the
// L9 and L18 ones are worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/effect_table.h"
#include "core/sheet_layout.h"
#include "core/state.h"
#include "effects_fixture.h"

namespace {

using vantor::design;
using vantor::effect_table;
using vantor::graph_scale;
using vantor::sheet;

using vantor_test::kRoadBar;
using vantor_test::kRoadSd;
using vantor_test::kRoadSn;
using vantor_test::kSentinel;
using vantor_test::summary_design;

double cell(int row, int col) { return sheet.cells[row][col].value; }

TEST(VantorEffectTable, TwoLevelL8MeansLogDeviationsAndRatiosInTheirRows) {
    summary_design(2, false, 2, kRoadBar, kRoadSd, kRoadSn);
    vantor::build_effect_table();
    // [column] low, high of each statistic.
    const double expected[8][3][2] = {
        {},
        {{16.8125, 15.03125}, {-0.173287, -0.418494}, {25.832706, 26.452986}},
        {{13.5, 18.34375}, {0, -0.591781}, {22.493723, 29.791968}},
        {{15.03125, 16.8125}, {-0.071921, -0.519860}, {23.549677, 28.736015}},
        {{17.375, 14.46875}, {-0.173287, -0.418494}, {25.788836, 26.496855}},
        {{14.90625, 16.9375}, {-0.245207, -0.346574}, {25.127968, 27.157723}},
        {{12.71875, 19.125}, {-0.418494, -0.173287}, {25.354459, 26.931233}},
        {{18.1875, 13.65625}, {-0.346574, -0.245207}, {27.978273, 24.307418}},
    };
    for (int c = 1; c <= 7; ++c)
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(effect_table.entry[c][1][k], expected[c][k - 1][0], 1e-6) << c << " stat " << k;
            EXPECT_NEAR(effect_table.entry[c][3][k], expected[c][k - 1][1], 1e-6) << c << " stat " << k;
            // Rows N+5/N+6, N+8/N+9, N+11/N+12 in the column of the design column.
            EXPECT_EQ(cell(13 + 3 * (k - 1), c), effect_table.entry[c][1][k]) << c << " stat " << k;
            EXPECT_EQ(cell(14 + 3 * (k - 1), c), effect_table.entry[c][3][k]) << c << " stat " << k;
            EXPECT_TRUE(sheet.cells[14 + 3 * (k - 1)][c].filled);
        }
    // The separating rows N+7 and N+10 keep what they held, and nothing is written beyond.
    for (int row : {15, 18, 21})
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(cell(row, c), kSentinel) << row << "," << c;
    EXPECT_EQ(cell(13, 8), 0);
    // The scale: the extremes of the entries drawn.
    EXPECT_DOUBLE_EQ(graph_scale.max[1], 19.125);
    EXPECT_DOUBLE_EQ(graph_scale.min[1], 12.71875);
    EXPECT_NEAR(graph_scale.max[2], 0, 1e-12);
    EXPECT_NEAR(graph_scale.min[2], -0.591781, 1e-6);
    EXPECT_NEAR(graph_scale.max[3], 29.791968, 1e-6);
    EXPECT_NEAR(graph_scale.min[3], 22.493723, 1e-6);
}

TEST(VantorEffectTable, FactorialVariantHasHalfEffectsAndNoRatioRows) {
    summary_design(2, true, 2, kRoadBar, kRoadSd, kRoadSn);
    for (int c = 1; c <= 7; ++c) effect_table.entry[c][2][3] = effect_table.entry[c][3][3] = 77;
    vantor::build_effect_table();
    // D/2 = |high - low| / 2 of the means over the factorial columns (A, B, AB, C, ...).
    const double half[8] = {0, 0.890625, 2.421875, 0.890625, 1.453125, 1.015625, 3.203125, 2.265625};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_DOUBLE_EQ(effect_table.entry[c][1][3], half[c]) << c;
        EXPECT_DOUBLE_EQ(effect_table.entry[c][1][3],
                         std::fabs(effect_table.entry[c][3][1] - effect_table.entry[c][1][1]) / 2);
        EXPECT_EQ(effect_table.entry[c][2][3], 77);
        EXPECT_EQ(effect_table.entry[c][3][3], 77);
        for (int row : {19, 20}) EXPECT_EQ(cell(row, c), kSentinel) << row << "," << c;
        EXPECT_TRUE(sheet.cells[17][c].filled);  // the Ln(S) rows are still written
    }
    EXPECT_DOUBLE_EQ(effect_table.entry[1][1][1], 16.8125);   // A low: runs 1-4 in standard order
    EXPECT_DOUBLE_EQ(effect_table.entry[3][3][1], 15.03125);  // AB high: runs 1, 2, 7, 8 (A and B alike)
    EXPECT_DOUBLE_EQ(graph_scale.max[3], 3.203125);
    EXPECT_EQ(graph_scale.min[3], 0);
}

TEST(VantorEffectTable, OneReplicateWritesZerosForLogDeviationsAndRatios) {
    summary_design(2, false, 1, kRoadBar, nullptr, nullptr);
    vantor::build_effect_table();
    for (int c = 1; c <= 7; ++c) {
        for (int row : {16, 17, 19, 20}) {
            EXPECT_EQ(cell(row, c), 0) << row << "," << c;
            EXPECT_TRUE(sheet.cells[row][c].filled);
        }
        EXPECT_EQ(effect_table.entry[c][2][2], 0);
    }
    EXPECT_EQ(graph_scale.max[2], 0);
    EXPECT_EQ(graph_scale.min[2], 0);
}

// L9: Ybar of run r is r, ln(SD) is r too, S/N is 10 r. Column 1 is a = (r - 1) div 3, so
// its levels hold runs 1-3, 4-6 and 7-9; column 2 is b = (r - 1) mod 3; columns 3 and 4
// (a + b and 2a + b) have the same mean 5 at every level.
TEST(VantorEffectTable, ThreeLevelL9HasMiddleRowsAndSeparators) {
    double bar[9], sd[9], sn[9];
    for (int r = 1; r <= 9; ++r) bar[r - 1] = r, sd[r - 1] = std::exp(r), sn[r - 1] = 10 * r;
    summary_design(3, false, 2, bar, sd, sn);
    vantor::build_effect_table();
    const double means[5][3] = {{}, {2, 5, 8}, {4, 5, 6}, {5, 5, 5}, {5, 5, 5}};
    for (int c = 1; c <= 4; ++c)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(effect_table.entry[c][j][1], means[c][j - 1], 1e-12) << c << "," << j;
            EXPECT_NEAR(effect_table.entry[c][j][2], means[c][j - 1], 1e-12) << c << "," << j;
            EXPECT_NEAR(effect_table.entry[c][j][3], 10 * means[c][j - 1], 1e-12) << c << "," << j;
            // Rows N+5..N+7, N+9..N+11, N+13..N+15.
            EXPECT_EQ(cell(13 + j, c), effect_table.entry[c][j][1]);
            EXPECT_EQ(cell(17 + j, c), effect_table.entry[c][j][2]);
            EXPECT_EQ(cell(21 + j, c), effect_table.entry[c][j][3]);
        }
    for (int row : {17, 21, 25})
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(cell(row, c), kSentinel) << row << "," << c;
    EXPECT_NEAR(graph_scale.max[1], 8, 1e-12);
    EXPECT_NEAR(graph_scale.min[1], 2, 1e-12);
    EXPECT_NEAR(graph_scale.max[3], 80, 1e-12);
    EXPECT_NEAR(graph_scale.min[3], 20, 1e-12);
}

// L18: the first column has two levels, the others three. Ybar of run r is r.
TEST(VantorEffectTable, The18RunArraysFirstColumnHasNoMiddleMean) {
    double bar[18], sd[18], sn[18];
    for (int r = 1; r <= 18; ++r) bar[r - 1] = r, sd[r - 1] = 1, sn[r - 1] = r;
    summary_design(6, false, 2, bar, sd, sn);
    EXPECT_FALSE(vantor::has_middle_level(1));
    EXPECT_TRUE(vantor::has_middle_level(2));
    vantor::build_effect_table();
    EXPECT_DOUBLE_EQ(effect_table.entry[1][1][1], 5);
    EXPECT_DOUBLE_EQ(effect_table.entry[1][3][1], 14);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(effect_table.entry[1][2][k], vantor::kNoMiddleLevel);
    EXPECT_EQ(cell(24, 1), 999999999999.0);  // the middle row N+6 of Ybar
    EXPECT_EQ(cell(28, 1), 999999999999.0);  // and of Ln(S)
    // Column 2: runs 1-3 and 10-12 low, 4-6 and 13-15 middle, 7-9 and 16-18 high.
    EXPECT_DOUBLE_EQ(cell(23, 2), 6.5);
    EXPECT_DOUBLE_EQ(cell(24, 2), 9.5);
    EXPECT_DOUBLE_EQ(cell(25, 2), 12.5);
    // The scale ignores the mark.
    EXPECT_LE(graph_scale.max[1], 18);
}

// A design file may claim three levels for an eight-run array: the middle level has no run.
// Its mean is then the mean over all runs, a number, so the graphs and rows show no effect.
TEST(VantorEffectTable, ALevelWithoutRunsTakesTheMeanOfAllRuns) {
    summary_design(2, false, 2, kRoadBar, kRoadSd, kRoadSn);
    design.level_count = 3;
    vantor::build_effect_table();
    double all = 0;
    for (double v : kRoadBar) all += v;
    for (int c = 1; c <= 7; ++c) {
        EXPECT_DOUBLE_EQ(effect_table.entry[c][2][1], all / 8) << c;
        EXPECT_TRUE(std::isfinite(effect_table.entry[c][2][2])) << c;
        EXPECT_EQ(cell(14, c), effect_table.entry[c][2][1]);
    }
}

TEST(VantorEffectTable, ReplicatesCompleteLooksAtTheCurrentTypeOnly) {
    summary_design(2, false, 2, kRoadBar, kRoadSd, kRoadSn);
    design.type_count = 2;
    design.replicates[2] = 2;
    vantor::lay_out_columns();
    EXPECT_TRUE(vantor::replicates_complete());  // the X block is empty
    sheet.cells[8][9].filled = false;
    EXPECT_FALSE(vantor::replicates_complete());
    sheet.cells[8][9].filled = true;
    design.current_type = 2;
    EXPECT_FALSE(vantor::replicates_complete());
    design.run_count = 0;
    EXPECT_TRUE(vantor::replicates_complete());
}

}  // namespace
