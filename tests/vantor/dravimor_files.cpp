/*
 * Plays a key script that opens the file in a headless run, then reads the globals design, sheet
 * and view which that run leaves behind. Cells are counted by what their column stands for:
 * factor, response or neither. The means are checked last, and they depend on the F9 that ends the
 * script.
 */
#include "dravimor_files.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/state.h"
#include "vantor_run.h"

namespace vantor_test {

void expect_dravimor_l8(const std::string& file_name, int factors, int replications) {
    using vantor::design;
    using vantor::sheet;
    const auto r = run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>" + file_name + "<Enter><F9>");
    EXPECT_EQ(bells(r), 0);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Cursor);
    EXPECT_EQ(design.run_count, 8);
    EXPECT_EQ(design.array_cols, 7);
    EXPECT_EQ(design.assigned_factors, factors);
    EXPECT_EQ(design.replicates[1], replications);
    EXPECT_EQ(design.last_col, 7 + replications + 4);
    // Listed in factor order: three factors take columns 1, 2 and 4, and five add 7 and 6. More
    // than five would run the search below past the end of this array.
    const int factor_cols[] = {1, 2, 4, 7, 6};
    int factor_cells = 0, responses = 0, other = 0;
    for (int run = 1; run <= 8; ++run)
        for (int c = 1; c <= 7 + replications; ++c) {
            if (!sheet.cells[run][c].filled) continue;
            if (c > 7)
                ++responses;
            else if (std::find(factor_cols, factor_cols + factors, c) != factor_cols + factors)
                ++factor_cells;
            else
                ++other;
        }
    EXPECT_EQ(factor_cells, 8 * factors);
    EXPECT_EQ(responses, 8 * replications);
    EXPECT_EQ(other, 0);
    // Factor A: low (0) in runs 1 to 4, high (10) in runs 5 to 8.
    EXPECT_EQ(sheet.cells[1][1].value, 0);
    EXPECT_EQ(sheet.cells[8][1].value, 10);
    EXPECT_EQ(sheet.formats[7 + replications].label, "Y" + std::to_string(replications));
    // F9 found every response: means in every run and the grand mean.
    const int bar = 7 + replications + 1;
    // Row 9, just after the eight runs, holds the grand mean.
    for (int run = 1; run <= 9; ++run) EXPECT_TRUE(sheet.cells[run][bar].filled) << run;
    EXPECT_FALSE(design.recalc_pending);
    EXPECT_TRUE(drew_text(r, 14, 190, 7, "Input responses (Yi), \" / \" for menus, or F5 for <HELP>"));
}

}  // namespace vantor_test
