// The pieces of the custom worksheet on plain data: the column rules and their order, the
// data file read line by line and whether its block fits at the cursor, and the array
// templates in level numbers. (The column statistics are tested in tests/experiments.)
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/column_rules.h"
#include "core/data_text.h"
#include "core/state.h"
#include "custom/cursor_import.h"
#include "custom/templates.h"
#include "design/arrays.h"

namespace {

using vantor::ColumnRule;
using vantor::ColumnStat;
using vantor::sheet;
using vantor::SnMode;

class VantorCustomRules : public ::testing::Test {
protected:
    void SetUp() override {
        vantor::initialize_state();
        vantor::reset_worksheet();
    }
    static void put(int row, int col, double v) { sheet.cells[row][col] = vantor::Cell{v, true}; }
};

TEST_F(VantorCustomRules, AResultCellPerRowBlankWhereTooFewAndRulesInTheirOrder) {
    put(1, 2, 4);
    put(1, 3, 6);
    put(2, 3, 7);                                // one value: a mean, no deviation
    put(3, 9, 1);                                // outside the sources
    sheet.cells[2][5] = vantor::Cell{99, true};  // left from before: the rule blanks it
    vantor::remember_column_rule(ColumnRule{ColumnStat::Dev, 2, 3, 5, SnMode::NominalTheBest});
    vantor::remember_column_rule(ColumnRule{ColumnStat::Mean, 2, 3, 4, SnMode::NominalTheBest});
    // A later rule may take an earlier one's results: the sum of the mean and the deviation.
    vantor::remember_column_rule(ColumnRule{ColumnStat::Add, 4, 5, 6, SnMode::NominalTheBest});
    vantor::recompute_column_rules();
    EXPECT_EQ(sheet.cells[1][4].value, 5);
    EXPECT_NEAR(sheet.cells[1][5].value, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(sheet.cells[1][6].value, 5 + std::sqrt(2.0), 1e-12);
    EXPECT_EQ(sheet.cells[2][4].value, 7);
    EXPECT_FALSE(sheet.cells[2][5].filled);
    EXPECT_EQ(sheet.cells[2][6].value, 7);
    for (int c = 4; c <= 6; ++c) EXPECT_FALSE(sheet.cells[3][c].filled) << c;
    // A new rule for a result column replaces the old one and goes last.
    vantor::remember_column_rule(ColumnRule{ColumnStat::Variance, 2, 3, 5, SnMode::NominalTheBest});
    ASSERT_EQ(vantor::column_rules.count, 3);
    EXPECT_EQ(vantor::column_rules.rules[0].result, 4);
    EXPECT_EQ(vantor::column_rules.rules[1].result, 6);
    EXPECT_EQ(vantor::column_rules.rules[2].result, 5);
    EXPECT_EQ(vantor::column_rules.rules[2].stat, ColumnStat::Variance);
    // Every return to the main menu forgets them.
    vantor::reset_worksheet();
    EXPECT_EQ(vantor::column_rules.count, 0);
}

TEST_F(VantorCustomRules, OnlySoundRulesAreKeptOrApplied) {
    const ColumnRule unsound[] = {
        {ColumnStat::Mean, 2, 4, 3, SnMode::NominalTheBest},  // result among the sources
        {ColumnStat::Mean, 2, 4, 2, SnMode::NominalTheBest},
        {ColumnStat::Mean, 0, 4, 6, SnMode::NominalTheBest},  // outside the worksheet
        {ColumnStat::Mean, 2, 127, 1, SnMode::NominalTheBest},
        {ColumnStat::Mean, 2, 4, 127, SnMode::NominalTheBest},
        {ColumnStat::Mean, 5, 4, 6, SnMode::NominalTheBest},  // last before first
        {ColumnStat(6), 2, 4, 6, SnMode::NominalTheBest},     // no such statistic
        {ColumnStat::SignalToNoise, 2, 4, 6, SnMode(4)},
    };
    put(1, 2, 1);
    for (const ColumnRule& r : unsound) {
        EXPECT_FALSE(vantor::rule_is_sound(r)) << r.first << " " << r.last << " " << r.result;
        vantor::apply_column_rule(r);
    }
    for (int c = 1; c <= vantor::kSheetCols; ++c) {
        if (c != 2) {
            EXPECT_FALSE(sheet.cells[1][c].filled) << c;
        }
    }
    EXPECT_TRUE(vantor::rule_is_sound(ColumnRule{ColumnStat::Mean, 1, 125, 126, SnMode::NominalTheBest}));
}

TEST(VantorDataRows, EveryLineARowEveryNumberAColumn) {
    using vantor::DataRow;
    const std::optional<double> none;
    std::vector<DataRow> rows;
    EXPECT_EQ(vantor::parse_data_rows("1 2\t3\r\n4 5\n\n-6.5e1\n", rows), vantor::DataBlock::Complete);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (DataRow{1, 2, 3}));
    EXPECT_EQ(rows[1], (DataRow{4, 5}));
    EXPECT_TRUE(rows[2].empty());
    EXPECT_EQ(rows[3], (DataRow{-65}));
    // No line end after the last line; a DOS end-of-file character ends the text.
    EXPECT_EQ(vantor::parse_data_rows("  7  8", rows), vantor::DataBlock::Complete);
    EXPECT_EQ(rows, (std::vector<DataRow>{{7, 8}}));
    EXPECT_EQ(vantor::parse_data_rows("1\n2\x1a"
                                      "3 x\n",
                                      rows),
              vantor::DataBlock::Complete);
    EXPECT_EQ(rows, (std::vector<DataRow>{{1}, {2}}));
    EXPECT_EQ(vantor::parse_data_rows("", rows), vantor::DataBlock::Complete);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(vantor::parse_data_rows("1 2\n3 x 4\n", rows), vantor::DataBlock::NotANumber);
    // A spreadsheet's export: its header line skipped, an empty field leaves its cell.
    bool header = false;
    EXPECT_EQ(vantor::parse_data_rows("Temp;Time;Yield\n1,5;;\"3\"\n;2;\n", rows, &header),
              vantor::DataBlock::Complete);
    EXPECT_TRUE(header);
    EXPECT_EQ(rows, (std::vector<DataRow>{{1.5, none, 3}, {none, 2}}));
    EXPECT_EQ(vantor::parse_data_rows("1,2\n3,,4\n", rows, &header), vantor::DataBlock::Complete);
    EXPECT_FALSE(header);
    EXPECT_EQ(rows, (std::vector<DataRow>{{1, 2}, {3, none, 4}}));
}

TEST(VantorDataRows, ABlockFitsWhenItsNumbersEndInsideTheWorksheet) {
    using vantor::BlockFit;
    using vantor::DataRow;
    const std::optional<double> none;
    const std::vector<DataRow> three_by_two = {{1, 2}, {3, 4}, {5, 6}};
    EXPECT_EQ(vantor::block_fit(three_by_two, 48, 125), BlockFit::Fits);
    EXPECT_EQ(vantor::block_fit(three_by_two, 49, 1), BlockFit::TooManyRows);
    EXPECT_EQ(vantor::block_fit(three_by_two, 1, 126), BlockFit::TooManyColumns);
    // Empty lines and empty fields at the end put nothing past the sheet.
    EXPECT_EQ(vantor::block_fit({{1}, {}, {}}, 50, 1), BlockFit::Fits);
    EXPECT_EQ(vantor::block_fit({{1}, {none, none}}, 50, 1), BlockFit::Fits);
    EXPECT_EQ(vantor::block_fit({{1, none}}, 1, 126), BlockFit::Fits);
    EXPECT_EQ(vantor::block_fit({{1}, {}, {2}}, 49, 1), BlockFit::TooManyRows);
}

TEST(VantorTemplates, TheArraysInTaguchisLevelNumbers) {
    vantor::initialize_state();
    vantor::reset_worksheet();
    // The L-8 of custom_reference.py from column 3 on.
    const int l8[8][7] = {{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 2, 2}, {1, 2, 2, 1, 1, 2, 2}, {1, 2, 2, 2, 2, 1, 1},
                          {2, 1, 2, 1, 2, 1, 2}, {2, 1, 2, 2, 1, 2, 1}, {2, 2, 1, 1, 2, 2, 1}, {2, 2, 1, 2, 1, 1, 2}};
    vantor::lay_template(vantor::kL8, 3);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(sheet.cells[r][c + 2].value, l8[r - 1][c - 1]) << r << "," << c;
    EXPECT_FALSE(sheet.cells[9][3].filled);
    EXPECT_FALSE(sheet.cells[1][2].filled);
    EXPECT_FALSE(sheet.cells[1][10].filled);
    const char* const names[] = {"A", "B", "-AB", "C", "-AC", "-BC", "ABC"};
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(sheet.formats[c + 2].label, names[c - 1]);
    EXPECT_TRUE(vantor::design.recalc_pending);

    // Three levels 1, 2, 3, but the first column of the L18 has two.
    vantor::lay_template(vantor::kL18, 100);
    EXPECT_EQ(sheet.cells[1][102].value, 1);   // column 3 of "--------": run 1
    EXPECT_EQ(sheet.cells[2][102].value, 2);   // "--000000"
    EXPECT_EQ(sheet.cells[3][102].value, 3);   // "--++++++"
    EXPECT_EQ(sheet.cells[3][100].value, 1);   // column 1: two levels
    EXPECT_EQ(sheet.cells[10][100].value, 2);  // "+--++00-": A high, level 2
    EXPECT_EQ(sheet.cells[18][107].value, 1);
    // The L-27 fits from column 114 (to 126), not from 115.
    EXPECT_TRUE(vantor::template_fits(vantor::kL27, 114));
    EXPECT_FALSE(vantor::template_fits(vantor::kL27, 115));
    vantor::lay_template(vantor::kL27, 115);
    EXPECT_FALSE(sheet.cells[1][115].filled);
}

}  // namespace
