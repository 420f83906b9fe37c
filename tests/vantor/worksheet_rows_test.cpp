// The rows below the runs of an array design's worksheet: the grand mean, the equation's
// labels, the prediction row, the effect rows and the summary labels, for two- and
// three-level designs.
#include <gtest/gtest.h>

#include <array>

#include "core/state.h"
#include "core/worksheet_rows.h"

namespace {

using vantor::kHighLevel;
using vantor::kLabelCount;
using vantor::kLnSStat;
using vantor::kLowLevel;
using vantor::kMeanStat;
using vantor::kMiddleLevel;
using vantor::kThirdStat;
using vantor::WorksheetRows;

// The expected rows follow from the run count: the grand mean is at runs + 1, the equation's
// labels at runs + 2, the prediction at runs + 3 and the first effect row at runs + 5. They are
// written out as literals so that the test does not repeat the arithmetic it checks.
struct RowsCase {
    const char* name;
    WorksheetRows rows;
    int grand_mean, equation, prediction;
    // Index 0 is unused in both dimensions. Each statistic takes one row per level and then a
    // blank row, so blocks start levels + 1 rows apart: for L9 at 14, 18 and 22, for L8 at 13, 16
    // and 19.
    int effect[4][4];  // [statistic][level]; 0 where a two-level design has no middle row
    // The Taguchi figure ends with the third statistic's block, the factorial one with the
    // second's: 24 and 20 for L9.
    int last_taguchi, last_factorial;
    // Labels 1 to 6 are the low and high rows of the three statistics in turn, 7 to 9 share the
    // equation row, 10 repeats the second statistic's low row, and 11 and 12 share the grand mean
    // row.
    std::array<int, kLabelCount> labels;  // labels 1..12
};

// clang-format off
const RowsCase kCases[] = {
    {"L4", {4, 2}, 5, 6, 7, {{}, {0, 9, 0, 10}, {0, 12, 0, 13}, {0, 15, 0, 16}}, 16, 13,
     {9, 10, 12, 13, 15, 16, 6, 6, 6, 12, 5, 5}},
    {"L8", {8, 2}, 9, 10, 11, {{}, {0, 13, 0, 14}, {0, 16, 0, 17}, {0, 19, 0, 20}}, 20, 17,
     {13, 14, 16, 17, 19, 20, 10, 10, 10, 16, 9, 9}},
    {"L16", {16, 2}, 17, 18, 19, {{}, {0, 21, 0, 22}, {0, 24, 0, 25}, {0, 27, 0, 28}}, 28, 25,
     {21, 22, 24, 25, 27, 28, 18, 18, 18, 24, 17, 17}},
    {"L9", {9, 3}, 10, 11, 12, {{}, {0, 14, 15, 16}, {0, 18, 19, 20}, {0, 22, 23, 24}}, 24, 20,
     {14, 16, 18, 20, 22, 24, 11, 11, 11, 18, 10, 10}},
    {"L18", {18, 3}, 19, 20, 21, {{}, {0, 23, 24, 25}, {0, 27, 28, 29}, {0, 31, 32, 33}}, 33, 29,
     {23, 25, 27, 29, 31, 33, 20, 20, 20, 27, 19, 19}},
    {"L27", {27, 3}, 28, 29, 30, {{}, {0, 32, 33, 34}, {0, 36, 37, 38}, {0, 40, 41, 42}}, 42, 38,
     {32, 34, 36, 38, 40, 42, 29, 29, 29, 36, 28, 28}},
};
// clang-format on

TEST(VantorWorksheetRows, RowsOfTwoAndThreeLevelDesigns) {
    for (const RowsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const WorksheetRows& r = c.rows;
        EXPECT_EQ(r.has_middle_level(), r.levels == 3);
        EXPECT_EQ(r.grand_mean_row(), c.grand_mean);
        EXPECT_EQ(r.equation_label_row(), c.equation);
        EXPECT_EQ(r.prediction_row(), c.prediction);
        for (int stat = kMeanStat; stat <= kThirdStat; ++stat)
            for (int level = kLowLevel; level <= kHighLevel; ++level) {
                // The table's 0 is only a filler, so a two-level design is not asked for a middle
                // row.
                if (level == kMiddleLevel && !r.has_middle_level()) continue;
                EXPECT_EQ(r.effect_row(stat, level), c.effect[stat][level])
                    << "statistic " << stat << " level " << level;
            }
        EXPECT_EQ(r.last_effect_row(false), c.last_taguchi);
        EXPECT_EQ(r.last_effect_row(true), c.last_factorial);
        const std::array<int, kLabelCount + 1> labels = r.label_rows();
        // The returned array is indexed from 1, the expected one from 0.
        for (int k = 1; k <= kLabelCount; ++k) EXPECT_EQ(labels[k], c.labels[k - 1]) << "label " << k;
    }
}

TEST(VantorWorksheetRows, ComeFromTheDesignInTheWorksheet) {
    vantor::initialize_state();
    vantor::design.run_count = 9;
    vantor::design.level_count = 3;
    EXPECT_EQ(vantor::worksheet_rows().effect_row(kLnSStat, kHighLevel), 20);
    EXPECT_EQ(vantor::prediction_row(), 12);
    // The design changes without another initialize_state(), so rows remembered from the nine-run
    // design would fail here: the high row moves from 20 to 17.
    vantor::design.run_count = 8;
    vantor::design.level_count = 2;
    EXPECT_EQ(vantor::worksheet_rows().effect_row(kLnSStat, kHighLevel), 17);
    EXPECT_EQ(vantor::prediction_row(), 11);
}

}  // namespace
