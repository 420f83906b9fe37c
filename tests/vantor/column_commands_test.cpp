// The Worksheet menu's column commands: the width and format rules, the global question,
// and the label of a design or replicate column.
#include <gtest/gtest.h>

#include "core/state.h"
#include "vantor_run.h"
#include "worksheet/column_commands.h"

namespace {

using vantor::ColumnFormat;
using vantor::design;
using vantor::sheet;
using vantor::view;
using vantor_test::bells;
using vantor_test::bells_after;
using vantor_test::drew_text;
using vantor_test::l8_worksheet;
using vantor_test::run_vantor;

TEST(VantorColumnRules, WidthAndFormat) {
    struct Case {
        int width, decimals, new_width, want_width, want_decimals;
    };
    const Case widths[] = {
        {5, 5, 3, 3, 3},                   // general stays general
        {5, 4, 3, 3, 3},                   // more decimals than the width: general
        {5, 2, 8, 8, 2},                   // fixed decimals kept
        {3, 3, 8, 8, 8}, {8, 3, 3, 3, 3},  // decimals equal to the new width: general
    };
    for (const Case& c : widths) {
        ColumnFormat f{static_cast<uint8_t>(c.width), static_cast<uint8_t>(c.decimals), "x"};
        vantor::apply_width(f, c.new_width);
        EXPECT_EQ(f.width, c.want_width) << c.width << "/" << c.decimals << " -> " << c.new_width;
        EXPECT_EQ(f.decimals, c.want_decimals) << c.width << "/" << c.decimals << " -> " << c.new_width;
        EXPECT_EQ(f.label, "x");
    }
    ColumnFormat f{5, 2, ""};
    vantor::apply_format(f, 0);
    EXPECT_EQ(f.decimals, 5);
    vantor::apply_format(f, 7);  // wider than the column: shown as asterisks
    EXPECT_EQ(f.decimals, 7);
    EXPECT_EQ(f.width, 5);
}

// L8 with two replicates; the cursor on Y1 (column 8), 12.34 typed into it.
const std::string kSheet = l8_worksheet(2) + "12.34<Enter>";

TEST(VantorColumnCommands, WidthOfOneColumnOrOfAll) {
    auto r = run_vantor(kSheet + "/wc<Enter>3<Enter>n<Enter>");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Enter column number : 8"));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Enter new width (1-8) : _"));
    EXPECT_TRUE(drew_text(r, 206, 199, 7, "5"));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Would you like this to be a global change? <Y or N>"));
    EXPECT_EQ(sheet.formats[8].width, 3);
    EXPECT_EQ(sheet.formats[8].decimals, 3);
    EXPECT_EQ(sheet.formats[9].width, 5);
    EXPECT_TRUE(drew_text(r, 45 + 8 * 1, 31, 7, "12"));  // "12.3" does not fit 3
    r = run_vantor(kSheet + "/wc9<Enter>4<Enter>y<Enter>");
    for (int c = 1; c <= design.last_col; ++c) EXPECT_EQ(sheet.formats[c].width, 4) << c;
    EXPECT_EQ(sheet.formats[design.last_col + 1].width, 5);
    // Refused answers: the bell for a letter or 9, none for a blank or Esc.
    r = run_vantor(kSheet + "/wc<Enter>9<Enter>" + "c<Enter> <Enter>" + "c<Enter><Esc>" + "c<Esc>");
    EXPECT_EQ(bells_after(r, "Input responses"), 1);
    EXPECT_EQ(sheet.formats[8].width, 5);
}

TEST(VantorColumnCommands, WiderColumnsKeepTheCursorInTheWindow) {
    const auto r = run_vantor(kSheet + "<End>/wc<Enter>8<Enter>y<Enter>");
    EXPECT_EQ(view.cur_col, 4);  // four columns of width 8 fit the half screen
    EXPECT_EQ(r.screen.at(45 + 3 * (64 + 3 + 2) - 2, 9 * 17 + 12), 12);
}

TEST(VantorColumnCommands, FormatFixedOrGeneral) {
    auto r = run_vantor(kSheet + "/wf<Enter>2<Enter>n<Enter>");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Enter format (G, 1-5 dec. places) : _"));
    EXPECT_TRUE(drew_text(r, 302, 199, 7, "G"));
    EXPECT_EQ(sheet.formats[8].decimals, 2);
    EXPECT_TRUE(drew_text(r, 45, 31, 7, "12.34"));
    r = run_vantor(kSheet + "/wf<Enter>2<Enter>n<Enter>f<Enter>6<Enter>");
    EXPECT_TRUE(drew_text(r, 302, 199, 7, "2"));
    EXPECT_EQ(bells_after(r, "Enter format"), 1);  // 6 decimals in a column of width 5
    // Global: three decimals everywhere, then general everywhere at each column's width.
    r = run_vantor(kSheet + "/wc1<Enter>3<Enter>n<Enter>f<Enter>3<Enter>y<Enter>");
    for (int c = 1; c <= design.last_col; ++c) EXPECT_EQ(sheet.formats[c].decimals, 3) << c;
    r = run_vantor(kSheet + "/wc1<Enter>3<Enter>n<Enter>f<Enter>3<Enter>y<Enter>f<Enter>g<Enter>y<Enter>");
    EXPECT_EQ(sheet.formats[1].width, 3);
    for (int c = 1; c <= design.last_col; ++c) EXPECT_EQ(sheet.formats[c].decimals, sheet.formats[c].width) << c;
}

TEST(VantorColumnCommands, LabelsOfDesignAndReplicateColumnsOnly) {
    auto r = run_vantor(kSheet + "/wl<Enter>Temp<Enter>");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Enter col label : _"));
    EXPECT_EQ(sheet.formats[8].label, "Temp");
    EXPECT_TRUE(drew_text(r, 45 + 4, 19, 7, "Temp"));
    r = run_vantor(kSheet + "/wl1<Enter>Pressure<Enter>");
    EXPECT_EQ(sheet.formats[1].label, "Press");  // as many characters as the column is wide
    r = run_vantor(kSheet + "<Right><Right>/wl");
    EXPECT_EQ(bells_after(r, "Label Col"), 1);
    EXPECT_FALSE(r.trace_has("Enter col label"));
    r = run_vantor(kSheet + "/wl<Enter><Esc>");
    EXPECT_EQ(sheet.formats[8].label, "Y1");
}

}  // namespace
