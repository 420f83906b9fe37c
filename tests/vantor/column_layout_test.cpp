// The layout rules: response columns from the design record, summary-label positions and
// how many worksheet columns fit in the window.
#include <gtest/gtest.h>

#include <vector>

#include "core/sheet_layout.h"
#include "core/state.h"
#include "worksheet/sheet_geometry.h"

namespace {

using namespace vantor;

// The columns one response type takes: replicates from first to last, then one column each for
// bar, prd, sd and sn.
struct TypeColumns {
    int first, last, bar, prd, sd, sn;
};

// One design and the layout it must give. expected holds one entry per type, in type order, so its
// size matches that of replicates. what is printed when a check fails.
struct LayoutCase {
    const char* what;
    int k;
    std::vector<int> replicates;
    bool factorial;
    std::vector<TypeColumns> expected;
    int last_col;
};

// Starts each case from a fresh state, then fills in only the inputs of the column layout. The
// caller still has to call lay_out_columns(), and to set run_count or level_count where a check
// depends on them.
void set_design(int k, const std::vector<int>& replicates, bool factorial) {
    initialize_state();
    reset_worksheet();
    design.array_cols = static_cast<int16_t>(k);
    design.type_count = static_cast<int16_t>(replicates.size());
    // Types count from 1 in the design record, so replicates[0] belongs to type 1.
    for (size_t t = 0; t < replicates.size(); ++t) design.replicates[t + 1] = static_cast<int16_t>(replicates[t]);
    design.factorial_variant = factorial;
}

TEST(VantorColumnLayout, ResponseColumnsFollowTheArrayWithoutGaps) {
    // Each type starts right after the one before. With 4 array columns and two types of 2, type 1
    // has replicates in 5..6 and summaries in 7..10, so type 2 starts at 11. The factorial variant
    // still gives sn column 14, but last_col stops at 13.
    const LayoutCase cases[] = {
        {"L8, one type of 3", 7, {3}, false, {{8, 10, 11, 12, 13, 14}}, 14},
        {"L8 factorial, one type of 3", 7, {3}, true, {{8, 10, 11, 12, 13, 14}}, 13},
        {"4 columns, two types of 2", 4, {2, 2}, false, {{5, 6, 7, 8, 9, 10}, {11, 12, 13, 14, 15, 16}}, 16},
        {"L16, 80 replicates", 15, {80}, false, {{16, 95, 96, 97, 98, 99}}, 99},
        {"L16, two types of 40", 15, {40, 40}, false, {{16, 55, 56, 57, 58, 59}, {60, 99, 100, 101, 102, 103}}, 103},
        {"L16, four types of 20",
         15,
         {20, 20, 20, 20},
         false,
         {{16, 35, 36, 37, 38, 39}, {40, 59, 60, 61, 62, 63}, {64, 83, 84, 85, 86, 87}, {88, 107, 108, 109, 110, 111}},
         111},
    };
    for (const LayoutCase& c : cases) {
        set_design(c.k, c.replicates, c.factorial);
        lay_out_columns();
        for (size_t t = 0; t < c.expected.size(); ++t) {
            const int i = int(t) + 1;
            const TypeColumns got{design.first_rep_col[i], design.last_rep_col[i], design.bar_col[i],
                                  design.prd_col[i],       design.sd_col[i],       design.sn_col[i]};
            EXPECT_EQ(got.first, c.expected[t].first) << c.what;
            EXPECT_EQ(got.last, c.expected[t].last) << c.what;
            EXPECT_EQ(got.bar, c.expected[t].bar) << c.what;
            EXPECT_EQ(got.prd, c.expected[t].prd) << c.what;
            EXPECT_EQ(got.sd, c.expected[t].sd) << c.what;
            EXPECT_EQ(got.sn, c.expected[t].sn) << c.what;
        }
        // Unused types must read 0. The two-type case puts type 2 at column 11, and the one-type
        // case after it must not see that value.
        for (int t = int(c.expected.size()) + 1; t <= kMaxTypes; ++t) EXPECT_EQ(design.first_rep_col[t], 0) << c.what;
        EXPECT_EQ(design.last_col, c.last_col) << c.what;
        EXPECT_LE(design.last_col, kSheetCols) << c.what;
    }
}

TEST(VantorColumnLayout, ResetLeavesEveryCellBlankWithInitialFormats) {
    initialize_state();
    // Dirty a cell and a format first, so that the reset has something to clear.
    sheet.cells[3][7] = Cell{5.0, 1};
    sheet.formats[2] = ColumnFormat{8, 2, "X"};
    reset_worksheet();
    for (int r = 1; r <= kSheetRows; ++r)
        for (int c = 1; c <= kSheetCols; ++c) ASSERT_FALSE(sheet.cells[r][c].filled);
    for (int c = 1; c <= kSheetCols; ++c) {
        EXPECT_EQ(sheet.formats[c].width, c <= 4 ? 3 : 5);
        EXPECT_EQ(sheet.formats[c].decimals, sheet.formats[c].width);
        EXPECT_EQ(sheet.formats[c].label, "");
    }
    EXPECT_EQ(design.last_col, 100);
    EXPECT_EQ(design.label_pos[1].row, -1);
    EXPECT_EQ(design.bit_of[1], 1u);
    // Entry n holds bit n - 1, so entry 32 is the top bit of an unsigned 32-bit value.
    EXPECT_EQ(design.bit_of[32], 0x80000000u);
}

TEST(VantorColumnLayout, SummaryLabelPositions) {
    set_design(7, {2}, false);
    design.run_count = 8;
    design.level_count = 2;
    set_label_positions();
    const LabelPos expected[kLabelCount] = {{13, 8}, {14, 8}, {16, 8}, {17, 8},  {19, 8}, {20, 8},
                                            {10, 3}, {10, 4}, {10, 8}, {16, 10}, {9, 11}, {9, 9}};
    for (int k = 1; k <= kLabelCount; ++k) {
        EXPECT_EQ(design.label_pos[k].row, expected[k - 1].row) << "label " << k;
        EXPECT_EQ(design.label_pos[k].col, expected[k - 1].col) << "label " << k;
    }
}

// Switches the texts both ways, because the second call has to bring back what the first one
// emptied or shortened.
TEST(VantorColumnLayout, FactorialVariantEmptiesTheStatisticLabels) {
    initialize_state();
    use_variant_texts(true);
    EXPECT_EQ(design.label_text[5], "");
    EXPECT_EQ(design.label_text[6], "");
    EXPECT_EQ(menus.menu_table[11].count, 5);
    EXPECT_EQ(menus.menu_table[7].items[4], "BarD/2 big");
    use_variant_texts(false);
    EXPECT_EQ(design.label_text[5], "S/N L");
    EXPECT_EQ(menus.menu_table[11].count, 6);
    EXPECT_EQ(menus.menu_table[5].widths[7], 9);  // "Main Menu"
}

struct FitCase {
    const char* what;
    bool full_width;
    int left_col;
    int last_col;
    int first_four_width;
    int visible;
    int gap;
};

TEST(VantorColumnLayout, ColumnsThatFitAndTheGapBetweenThem) {
    // The gap is the spare width shared out in whole pixels: (597 - 581) / 15 gives 1, and (277 -
    // 258) / 6 gives 3. The sheet's end limits the count before this division, so 7 columns get
    // (597 - 301) / 7 = 42. last_col limits it afterwards: the fourth case shows 3 columns but
    // keeps the gap of 3 worked out for 6.
    const FitCase cases[] = {
        {"full width, 3 + 5", true, 1, 100, 3, 15, 1},  // 4 x 27 + 11 x 43 = 581 < 597
        {"full width, all 5", true, 5, 100, 3, 13, 2},  // 13 x 43 = 559
        {"half width, all 5", false, 8, 100, 5, 6, 3},  // 6 x 43 = 258 < 277
        {"half width capped by last_col", false, 8, 10, 5, 3, 3},
        {"full width capped at the sheet's end", true, 120, 126, 5, 7, 42},
    };
    for (const FitCase& c : cases) {
        initialize_state();
        reset_worksheet();
        // Has to follow reset_worksheet(), which puts the first four widths back to 3.
        for (int col = 1; col <= 4; ++col) sheet.formats[col].width = static_cast<uint8_t>(c.first_four_width);
        view.full_width = c.full_width;
        view.left_col = static_cast<int16_t>(c.left_col);
        design.last_col = static_cast<int16_t>(c.last_col);
        EXPECT_EQ(visible_columns(), c.visible) << c.what;
        EXPECT_EQ(view.col_gap, c.gap) << c.what;
        // The last pixel of the last visible column. column_x() takes a position in the window,
        // while formats takes a worksheet column: with left_col 120 and 7 visible, position 7 is
        // column 126.
        const int last = column_x(c.visible) + 8 * sheet.formats[c.left_col + c.visible - 1].width - 1;
        EXPECT_LE(last, sheet_right()) << c.what;
    }
    // Columns are 8 x width + col_gap + 3 apart from x = 45.
    view.left_col = 5;
    view.full_width = true;
    design.last_col = 100;
    // Called for its effect on view.col_gap, which column_x() uses; the gap is 2 here, as in the
    // second case above.
    visible_columns();
    EXPECT_EQ(column_x(1), 45);
    EXPECT_EQ(column_x(2), 45 + 40 + 2 + 3);
}

TEST(VantorColumnLayout, EditableCells) {
    set_design(7, {2}, false);
    design.run_count = 8;
    lay_out_columns();
    // The arguments are column, row and type, the reverse of the row-first order in sheet.cells.
    // One type of 2 after 7 array columns has its replicates in columns 8 and 9.
    EXPECT_TRUE(in_replicate_block(8, 1, 1));
    EXPECT_TRUE(in_replicate_block(9, 8, 1));
    EXPECT_FALSE(in_replicate_block(10, 1, 1));  // Ybar
    EXPECT_FALSE(in_replicate_block(8, 9, 1));   // below the runs
    // A level value in run 1 is enough to make column 2 count as one with levels.
    sheet.cells[1][2] = Cell{-1, 1};
    EXPECT_TRUE(is_pred_cell(2, 11));
    EXPECT_FALSE(is_pred_cell(3, 11));  // no level values in column 3
    // The mark goes into the tested cell itself, so the same call that was true above now turns
    // false.
    sheet.cells[11][2] = Cell{kNotInModel, 1};
    EXPECT_FALSE(is_pred_cell(2, 11));
    EXPECT_FALSE(is_pred_cell(2, 10));
}

}  // namespace
