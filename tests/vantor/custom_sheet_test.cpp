// The custom worksheet of main menu 5 as the user meets it: the empty sheet, a design built
// from the L-8 template with two responses and Mean, Dev and S/N columns, a change and F9,
// each graph, the regression of a column on a range of columns against custom_reference.py,
// importing at the cursor, the worksheet commands and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/column_rules.h"
#include "core/state.h"
#include "custom/custom_graph.h"
#include "formats/design_file.h"
#include "regression/regression_model.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::RunResult;
using kalvemont_test::ScratchFolder;
using kalvemont_test::script_file;
using kalvemont_test::write_file;
using vantor::design;
using vantor::sheet;
using vantor::view;
using vantor_test::bells;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::menu_choice;
using vantor_test::run_vantor;
using vantor_test::to_main_menu;

const std::string kOpen = to_main_menu() + menu_choice("5");
// custom_l8.keys, then Y1 of run 1 becomes 16 and Y1 of run 5 is deleted: "*", not yet F9.
const std::string kRoad = script_file("vantor/custom_l8.keys");
std::string right(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "<Right>";
    return s;
}
const std::string kChanged = kRoad + "<F1>" + right(7) + "16<Down><Down><Down><Down><Del>";

bool message(const RunResult& r, const std::string& text) { return drew_text(r, 14, 199, 7, text); }

// The graph chosen with its questions, the key after "Graph mode switched ...", then Draw.
std::string graph(const std::string& choice) { return "/g" + choice + "<wait 100>x<wait 100>d"; }

bool marker_shown(const RunResult& r) { return r.screen.count(20, 2, 27, 9, 7) > 0; }

TEST(VantorCustomSheet, OpensEmptyOverTheWholeWidth) {
    auto r = run_vantor(kOpen);
    EXPECT_EQ(design.family, vantor::DesignFamily::Custom);
    EXPECT_TRUE(design.sheet_in_use);
    EXPECT_EQ(design.last_col, 126);
    EXPECT_EQ(design.label_pos[1].row, -1);
    EXPECT_TRUE(view.full_width);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Cursor);
    for (int c = 1; c <= vantor::kSheetCols; ++c) {
        EXPECT_EQ(sheet.formats[c].width, 7) << c;
        EXPECT_EQ(sheet.formats[c].decimals, sheet.formats[c].width) << c;
        EXPECT_TRUE(sheet.formats[c].label.empty()) << c;
        for (int row = 1; row <= vantor::kSheetRows; ++row) ASSERT_FALSE(sheet.cells[row][c].filled);
    }
    EXPECT_TRUE(drew_text(r, 14, 190, 7, "Input values, \" / \" for menus, or F5 for <HELP>"));
    EXPECT_TRUE(drew_text(r, 4, 175, 7, " 17"));  // row numbers and the whole width of columns
    EXPECT_EQ(r.screen.at(600, 20), 10);          // the header line across the right half
    // The sheet's own help box, and "/" its main bar (record 1).
    r = run_vantor(kOpen + "<F5>");
    EXPECT_TRUE(drew_text(r, 52, 68, 7, "        Numbers go into any cell, Del clears one, Ctrl+T imports"));
    EXPECT_TRUE(drew_text(r, 52, 88, 7, "        F9 recomputes Col Stats (* in UL)"));
    r = run_vantor(kOpen + "/");
    EXPECT_EQ(vantor::menus.menu_id, vantor::kMenuCustomBar);
    EXPECT_TRUE(drew_text(r, 8, 190, 7, "Worksheet"));
    EXPECT_TRUE(drew_text(r, 560, 190, 7, "Main Menu"));
    r = run_vantor(kOpen + "/w");
    EXPECT_TRUE(drew_text(r, 284, 190, 7, "Erase All"));
    r = run_vantor(kOpen + "/a");
    EXPECT_TRUE(drew_text(r, 100, 190, 7, "TFact Des"));
    r = run_vantor(kOpen + "/at");
    EXPECT_TRUE(drew_text(r, 560, 190, 7, "L-27"));
    r = run_vantor(kOpen + "/ac");
    EXPECT_TRUE(drew_text(r, 376, 190, 7, "Var"));
    r = run_vantor(kOpen + "/g");
    EXPECT_TRUE(drew_text(r, 284, 190, 7, "Draw"));
    // Esc backs up one menu at a time: Col Stats, Analyze, the main bar, the sheet.
    run_vantor(kOpen + "/ac<Esc>");
    EXPECT_EQ(vantor::menus.menu_id, vantor::kMenuCustomAnalyze);
    run_vantor(kOpen + "/ac<Esc><Esc><Esc>");
    EXPECT_EQ(vantor::menus.menu_id, vantor::kMenuNone);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Cursor);
}

TEST(VantorCustomSheet, EveryCellTakesANumberAndDel) {
    // The bottom-right corner, the far corner of the sheet: row 50, column 126.
    run_vantor(kOpen + "<F2>-2.5<Enter>");
    EXPECT_EQ(view.top_row + view.cur_row - 1, 50);
    EXPECT_EQ(view.left_col + view.cur_col - 1, 126);
    EXPECT_EQ(sheet.cells[50][126].value, -2.5);
    EXPECT_TRUE(sheet.cells[50][126].filled);
    EXPECT_TRUE(design.recalc_pending);
    run_vantor(kOpen + "7<Down>8<Up><Del>");
    EXPECT_FALSE(sheet.cells[1][1].filled);
    EXPECT_EQ(sheet.cells[2][1].value, 8);
    // Ctrl+R belongs to the response blocks of the designs: nothing here.
    run_vantor(kOpen + "<C-R>");
    EXPECT_FALSE(sheet.cells[1][1].filled);
}

// 11.2 typed into column 1 is 11.2, not 11; a digit the column has no room for says how to
// widen it, in the custom worksheet only; a custom file saved with narrow columns keeps them.
TEST(VantorCustomSheet, ColumnsTakeWhatIsTypedAndAFullFieldSaysSo) {
    const std::string kFull = "Field full: Worksheet / Col Width widens the column";
    auto r = run_vantor(kOpen + "11.2<Enter>");
    EXPECT_EQ(sheet.cells[1][1].value, 11.2);
    EXPECT_TRUE(r.trace_has("\"11.2\""));
    EXPECT_EQ(bells(r), 0);
    EXPECT_EQ(count_text(r, "Field full"), 0);
    // The eighth digit of a seven-wide column: the bell and the hint after "1234567_".
    r = run_vantor(kOpen + "12345678<Enter>");
    EXPECT_EQ(bells(r), 1);
    EXPECT_TRUE(drew_text(r, 14 + 8 * 10, 199, 7, kFull));
    EXPECT_EQ(sheet.cells[1][1].value, 1234567);
    // Narrowed to 3 by Col Width, the field is full after "11."; the next key clears the hint.
    r = run_vantor(kOpen + "/wc1<Enter>3<Enter>n<Enter><Esc><Esc>11.2<Enter>");
    EXPECT_EQ(sheet.formats[1].width, 3);
    EXPECT_TRUE(drew_text(r, 14 + 8 * 6, 199, 7, kFull));
    EXPECT_EQ(sheet.cells[1][1].value, 11);
    // The array worksheets keep their widths and only ring the bell.
    r = run_vantor(vantor_test::l8_worksheet(1) + "123456<Enter>");
    EXPECT_EQ(sheet.formats[1].width, 5);
    EXPECT_EQ(sheet.formats[8].width, 5);
    EXPECT_EQ(bells(r), 1);
    EXPECT_EQ(count_text(r, "Field full"), 0);
    EXPECT_EQ(sheet.cells[1][8].value, 12345);

    ScratchFolder folder;
    run_vantor(kOpen + "4.5<Enter>/fscust.des<Enter>");
    formats::DesignFile file;
    ASSERT_TRUE(formats::decode_design_file(kalvemont_test::read_file("cust.des"), file));
    EXPECT_EQ(file.formats[1].width, 7);
    EXPECT_EQ(file.formats[126].decimals, 7);
    for (int c = 1; c <= vantor::kSheetCols; ++c) file.formats[c].width = file.formats[c].decimals = c <= 4 ? 3 : 5;
    write_file("old.des", formats::encode_design_file(file));
    run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>old.des<Enter>");
    EXPECT_EQ(design.family, vantor::DesignFamily::Custom);
    for (int c = 1; c <= vantor::kSheetCols; ++c) EXPECT_EQ(sheet.formats[c].width, c <= 4 ? 3 : 5) << c;
    EXPECT_EQ(sheet.cells[1][1].value, 4.5);
}

TEST(VantorCustomSheet, TheL8RoadWithMeanDevAndSnColumns) {
    const auto r = run_vantor(kRoad);
    EXPECT_EQ(bells(r), 0);
    // The L-8 in Taguchi's level numbers, labelled with its design names.
    const int l8[8][7] = {{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 2, 2}, {1, 2, 2, 1, 1, 2, 2}, {1, 2, 2, 2, 2, 1, 1},
                          {2, 1, 2, 1, 2, 1, 2}, {2, 1, 2, 2, 1, 2, 1}, {2, 2, 1, 1, 2, 2, 1}, {2, 2, 1, 2, 1, 1, 2}};
    for (int row = 1; row <= 8; ++row)
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(sheet.cells[row][c].value, l8[row - 1][c - 1]) << row << "," << c;
    const char* const labels[] = {"A", "B", "-AB", "C", "-AC", "-BC", "ABC", "", "", "Mean", "Dev", "S/N"};
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(sheet.formats[c].label, labels[c - 1]) << c;
    // Mean, deviation and nominal-the-best ratio of columns 8 and 9 (custom_reference.py).
    const double expected[8][3] = {{13, 1.414213562, 19.26856709},    {14, 1.414213562, 19.91226076},
                                   {21.5, 0.7071067812, 29.65906915}, {18.75, 0.3535533906, 34.49092531},
                                   {10.5, 0.7071067812, 23.43408594}, {16.5, 0.7071067812, 27.35997884},
                                   {24.5, 0.7071067812, 30.79362164}, {8.625, 0.5303300859, 24.22425676}};
    for (int row = 1; row <= 8; ++row)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(sheet.cells[row][10 + k].value, expected[row - 1][k], 1e-8) << row;
    for (int c = 10; c <= 12; ++c) EXPECT_FALSE(sheet.cells[9][c].filled) << c;
    EXPECT_EQ(vantor::column_rules.count, 3);
    EXPECT_TRUE(message(r, "Enter first source column number : 9"));
    EXPECT_TRUE(message(r, "Enter result column number : 10"));
    EXPECT_TRUE(message(r, "Enter mode <1 - smaller, 2 - nominal, 3 - larger> : 2"));
    // On the screen: "Mean" over column 10, 21.5 in it, the deviation in general format.
    EXPECT_TRUE(r.trace_has("\"Mean\""));
    EXPECT_TRUE(r.trace_has("\"21.5\""));
    // The deviation, in general format, once its column is scrolled into view.
    EXPECT_TRUE(run_vantor(kRoad + right(3)).trace_has("\"0.70711\""));
}

TEST(VantorCustomSheet, AChangedSourceMarksTheSheetAndF9RecomputesEveryRule) {
    auto r = run_vantor(kChanged);
    EXPECT_TRUE(marker_shown(r));
    EXPECT_EQ(sheet.cells[1][8].value, 16);
    EXPECT_FALSE(sheet.cells[5][8].filled);
    EXPECT_EQ(sheet.cells[1][10].value, 13);  // not yet
    r = run_vantor(kChanged + "<F9>");
    EXPECT_FALSE(marker_shown(r));
    EXPECT_FALSE(design.recalc_pending);
    EXPECT_EQ(sheet.cells[1][10].value, 15);
    EXPECT_NEAR(sheet.cells[1][12].value, 20.51152522, 1e-8);
    // Run 5 has one value left: its mean, but no deviation and no nominal ratio.
    EXPECT_EQ(sheet.cells[5][10].value, 11);
    EXPECT_FALSE(sheet.cells[5][11].filled);
    EXPECT_FALSE(sheet.cells[5][12].filled);
    EXPECT_NEAR(sheet.cells[8][11].value, 0.5303300859, 1e-8);
    // Smaller-the-better asked for a new ratio column: one value is enough.
    run_vantor(kChanged + "<F9>/acs1<wait 100>x8<Enter>9<Enter>13<Enter>");
    EXPECT_EQ(design.sn_mode, vantor::SnMode::SmallerTheBetter);
    EXPECT_NEAR(sheet.cells[5][13].value, -20.8278537, 1e-7);
    EXPECT_NEAR(sheet.cells[1][13].value, -23.54108439, 1e-7);
    EXPECT_NEAR(sheet.cells[1][12].value, 20.51152522, 1e-8);  // the older rule keeps its mode
}

TEST(VantorCustomSheet, EachGraphInTheRightHalf) {
    // Bar: the means by row; the sheet goes to the left half.
    auto r = run_vantor(kRoad + graph("b10<Enter>"));
    EXPECT_FALSE(view.full_width);
    EXPECT_TRUE(drew_text(r, 326, 10, 11, "Bar graph of Mean"));
    EXPECT_TRUE(drew_text(r, 321, 24, 7, "24.50"));
    EXPECT_TRUE(drew_text(r, 321, 150, 7, "0.000"));
    EXPECT_TRUE(message(r, "Select the Draw option to view graphs..."));
    // Eight slots of 33 pixels over 366..630; run 7 (24.5) reaches the top, run 8 (8.625)
    // stands 44 pixels high on the base at 146.
    EXPECT_EQ(r.screen.at(581, 21), 14);
    EXPECT_EQ(r.screen.at(581, 146), 14);
    EXPECT_EQ(r.screen.at(614, 105), 14);
    EXPECT_EQ(r.screen.at(614, 98), 0);
    EXPECT_EQ(r.screen.at(361, 100), 11);  // the axes
    EXPECT_EQ(r.screen.at(500, 150), 11);
    EXPECT_GT(r.screen.count(41, 21, 318, 100, 7), 300);  // the worksheet in the left half

    // Line: three columns in three colours with a legend.
    r = run_vantor(kRoad + graph("l8<Enter>9<Enter>10<Enter><Enter>"));
    EXPECT_TRUE(drew_text(r, 340, 177, 11, "C8"));
    EXPECT_TRUE(drew_text(r, 418, 177, 14, "C9"));
    EXPECT_TRUE(drew_text(r, 496, 177, 13, "Mean"));
    EXPECT_TRUE(drew_text(r, 321, 24, 7, "25.00"));
    EXPECT_TRUE(drew_text(r, 321, 150, 7, "8.250"));
    for (int color : {11, 14, 13}) EXPECT_GT(r.screen.count(362, 14, 638, 149, color), 150) << color;
    EXPECT_EQ(vantor::custom_graph.column_count, 3);

    // Regress on one factor: the points, the line, its equation and R squared
    // (custom_reference.py: column 8 on column 1 after the change, seven rows).
    r = run_vantor(kChanged + graph("r8<Enter>1<Enter><Enter>"));
    EXPECT_TRUE(drew_text(r, 326, 10, 11, "Regression of C8 on A"));
    EXPECT_TRUE(drew_text(r, 322, 168, 7, "C8 = 19 - 1 A"));
    EXPECT_TRUE(drew_text(r, 322, 177, 7, "R squared = 0.010733"));
    EXPECT_TRUE(drew_text(r, 346, 159, 7, "1.000"));
    EXPECT_TRUE(drew_text(r, 597, 159, 7, "2.000"));
    // The line from (1, 18) to (2, 17) over y 9..25: from pixel row 146 - 9 / 16 x 126 = 75.
    EXPECT_EQ(r.screen.at(368, 75), 11);
    EXPECT_GT(r.screen.count(362, 14, 638, 149, 14), 30);  // the points
}

TEST(VantorCustomSheet, MultipleRegressionAgainstTheReference) {
    const auto r = run_vantor(kChanged + graph("r8<Enter>1<Enter>3<Enter>") + "y<Enter>");
    const vantor::RegressionModel& m = vantor::regression_model;
    ASSERT_EQ(m.term_count, 4);
    EXPECT_EQ(m.used_runs, 7);
    EXPECT_FALSE(m.run_used[5]);
    // custom_reference.py, column 8 on columns 1..3.
    const double coef[] = {11.5, -1, 2.5, 2.5};
    const double t[] = {0.90714903262, -0.189974276058, 0.474935690146, 0.474935690146};
    const double p[] = {0.431203742199, 0.86145694252, 0.667267249053, 0.667267249053};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_NEAR(m.coefficients[j], coef[j - 1], 1e-10) << j;
        EXPECT_NEAR(m.t[j], t[j - 1], 1e-9) << j;
        EXPECT_NEAR(m.p_values[j], p[j - 1], 1e-6) << j;
        if (j > 1) {
            EXPECT_NEAR(m.tolerances[j], 0.933333333333, 1e-10) << j;
        }
    }
    EXPECT_NEAR(m.rsq, 0.167262969589, 1e-10);
    EXPECT_NEAR(m.f, 0.200859291085, 1e-9);
    EXPECT_EQ(m.df_error, 3);
    // The table over the screen, the rows it used, and on paper.
    EXPECT_TRUE(drew_text(r, 10, 10, 7, "Regression of C8, Uncoded"));
    EXPECT_TRUE(drew_text(r, 290, 10, 7, "  Rsq = 0.167263   F = 0.200859"));
    EXPECT_TRUE(drew_text(r, 546, 10, 7, "Rows = 7"));
    EXPECT_TRUE(drew_text(r, 5, 33, 7, "Cnst 11.5000 0.90715         0.43120"));
    EXPECT_TRUE(drew_text(r, 5, 43, 7, "  A  -1.0000 -0.1899 0.93333 0.86146"));
    EXPECT_TRUE(drew_text(r, 5, 63, 7, " -AB 2.50000 0.47494 0.93333 0.66727"));
    EXPECT_NE(r.printer.find("     Regression of C8, Uncoded  Rsq = 0.167263   F = 0.200859   Rows = 7"),
              std::string::npos);
    EXPECT_NE(r.printer.find("B    2.50000 0.47494 0.93333 0.66727"), std::string::npos);
    // Back to the worksheet in the half it was in.
    EXPECT_TRUE(view.full_width);
    EXPECT_GT(r.screen.count(41, 21, 638, 177, 7), 300);
}

TEST(VantorCustomSheet, TooFewValuesAndSingularFitsGetAMessage) {
    struct Case {
        std::string keys;
        std::string message;
    };
    const Case cases[] = {
        {graph("b13<Enter>"), "Column 13 has fewer than two values! Any key to cont..."},
        {graph("l8<Enter>13<Enter><Enter>"), "Column 13 has fewer than two values! Any key to cont..."},
        {graph("r8<Enter>13<Enter><Enter>"),
         "Fewer than two rows hold the response and the factors! Any key to cont..."},
        {graph("r8<Enter>8<Enter>9<Enter>"), "The response can't be a factor column! Any key to cont..."},
        {graph("r8<Enter>9<Enter>36<Enter>"), "Too many terms for regression! Any key to cont..."},
        {"/gd", "Choose Bar, Line or Regress first! Any key to cont..."},
    };
    for (const Case& c : cases) {
        const auto r = run_vantor(kRoad + c.keys);
        EXPECT_TRUE(message(r, c.message)) << c.keys;
        EXPECT_TRUE(view.full_width) << c.keys;  // no graph: the sheet stays as it was
        EXPECT_EQ(r.status, 3) << c.keys;
    }
    // A factor column with one value in the rows of the response: no line.
    auto r = run_vantor(kRoad + "<F1>" + right(12) + "5<Down>5<Down>5<Down>" + graph("r8<Enter>13<Enter><Enter>"));
    EXPECT_TRUE(message(r, "Singular fit: the factor does not vary! Any key to cont..."));
    EXPECT_TRUE(view.full_width);
    // Columns 13 and 14 both copy column 1 (a sum and a mean of it): the fit on 13..14
    // leaves the copy out, says so, and is the line of column 8 on column 1.
    const std::string twins = "/aca1<Enter>1<Enter>13<Enter>m1<Enter>1<Enter>14<Enter><Esc><Esc><Esc>";
    r = run_vantor(kRoad + twins + graph("r8<Enter>13<Enter>14<Enter>") + "<wait 100>x");
    EXPECT_TRUE(message(r, "Some terms are confounded and were left out of the fit! Any key to cont..."));
    const vantor::RegressionModel& m = vantor::regression_model;
    EXPECT_TRUE(m.confounded[3]);
    EXPECT_EQ(m.coefficients[3], 0);
    EXPECT_NEAR(m.coefficients[1], 18.75, 1e-10);
    EXPECT_NEAR(m.coefficients[2], -1.75, 1e-10);
    EXPECT_EQ(m.used_runs, 8);
}

TEST(VantorCustomSheet, TemplatesFromTheCursorsColumnWithinTheSheet) {
    // From column 121 the L-8 would end at 127: refused, nothing laid; from 120 it fits.
    const std::string to_121 = "<F2>" + std::string("<Left><Left><Left><Left><Left>");
    auto r = run_vantor(kOpen + to_121 + "/at2");
    EXPECT_EQ(view.left_col + view.cur_col - 1, 121);
    EXPECT_TRUE(message(r, "Template would pass column 126! Any key to cont..."));
    for (int c = 115; c <= 126; ++c) EXPECT_FALSE(sheet.cells[1][c].filled) << c;
    run_vantor(kOpen + to_121 + "<Left>/at2");
    EXPECT_EQ(sheet.cells[8][126].value, 2);  // ABC of run 8
    EXPECT_EQ(sheet.formats[126].label, "ABC");
    EXPECT_FALSE(sheet.cells[1][119].filled);
    // Over filled cells only after a yes: the L-4 over the L-8's first three columns.
    r = run_vantor(kRoad + "<F1>/at1n<Enter>");
    EXPECT_TRUE(message(r, "OK to cover filled cells? <Y or N> "));
    EXPECT_EQ(sheet.formats[3].label, "-AB");
    EXPECT_EQ(sheet.cells[2][3].value, 1);
    run_vantor(kRoad + "<F1>/at1y<Enter>");
    EXPECT_EQ(sheet.cells[2][3].value, 2);  // the L4's -AB column: 1 2 2 1
    EXPECT_EQ(sheet.cells[5][3].value, 2);  // run 5 keeps the L-8's value
    // Enter takes the highlighted template: Right, Enter is the L-8.
    run_vantor(kOpen + "/at<Right><Enter>");
    EXPECT_EQ(sheet.cells[8][7].value, 2);
    EXPECT_FALSE(sheet.cells[9][1].filled);
}

TEST(VantorCustomSheet, CtrlTImportsLinesAsRowsFromTheCursor) {
    ScratchFolder folder;
    write_file("blk.dat", "1 2 3\n4 5\n\n6\n");
    write_file("long.dat", "1\n2\n3\n");
    write_file("wide.dat", "1 2 3\n");
    write_file("text.dat", "1 2\nthree\n");
    // Row 2, column 3: a row per line, an empty line leaves its row as it was.
    const std::string at_2_3 = "<Down><Right><Right>";
    auto r = run_vantor(kOpen + "<Down><Down><Down><Right><Right>9" + "<Up><Up>" + "<C-T>blk.dat<Enter>");
    EXPECT_TRUE(message(r, "Enter filename to load from: "));
    EXPECT_FALSE(message(r, "OK to overwrite spreadsheet? <Y or N> "));  // nothing is covered
    // Row 4 keeps the 9 typed before: its line is empty.
    const double expected[3][3] = {{1, 2, 3}, {4, 5, -1}, {9, -1, -1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const vantor::Cell& cell = sheet.cells[2 + i][3 + j];
            EXPECT_EQ(cell.filled, expected[i][j] >= 0) << i << "," << j;
            if (expected[i][j] >= 0) {
                EXPECT_EQ(cell.value, expected[i][j]);
            }
        }
    EXPECT_EQ(sheet.cells[5][3].value, 6);
    EXPECT_TRUE(design.recalc_pending);
    // Covering filled cells is asked; no leaves the sheet as it was.
    r = run_vantor(kOpen + at_2_3 + "7<Enter><C-T>blk.dat<Enter>n<Enter>");
    EXPECT_TRUE(message(r, "OK to overwrite spreadsheet? <Y or N> "));
    EXPECT_EQ(sheet.cells[2][3].value, 7);
    EXPECT_FALSE(sheet.cells[2][4].filled);
    // A spreadsheet's export: the header line skipped (and said so), an empty field leaves
    // its cell, so the 7 stays and is not asked about.
    write_file("sheet.csv", "Temp,Time,Yield\n1,,3\n");
    r = run_vantor(kOpen + at_2_3 + "<Right>7<Left><C-T>sheet.csv<Enter>");
    EXPECT_TRUE(message(r, "Header line skipped... Any key to cont..."));
    EXPECT_FALSE(message(r, "OK to overwrite spreadsheet? <Y or N> "));
    EXPECT_EQ(sheet.cells[2][3].value, 1);
    EXPECT_EQ(sheet.cells[2][4].value, 7);
    EXPECT_EQ(sheet.cells[2][5].value, 3);
    EXPECT_FALSE(sheet.cells[3][3].filled);
    // Files that do not fit from the cursor, or hold text, change nothing.
    struct Case {
        std::string keys;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"<F2><Up>", "long.dat", "Data file would pass row 50! Any key to cont..."},
        {"<F2><Left>", "wide.dat", "Data file line would pass column 126! Any key to cont..."},
        {"", "text.dat", "Data file holds text that is not a number! Any key to cont..."},
    };
    for (const Case& c : cases) {
        r = run_vantor(kOpen + c.keys + "<C-T>" + c.file + "<Enter>");
        EXPECT_TRUE(message(r, c.message)) << c.file;
        int filled = 0;
        for (int row = 1; row <= vantor::kSheetRows; ++row)
            for (int col = 1; col <= vantor::kSheetCols; ++col) filled += sheet.cells[row][col].filled;
        EXPECT_EQ(filled, 0) << c.file;
    }
}

TEST(VantorCustomSheet, WorksheetCommandsOnAnyColumn) {
    // Label Col on a column past where a design's labels would stop.
    auto r = run_vantor(kRoad + "/wl11<Enter>Range<Enter>");
    EXPECT_EQ(sheet.formats[11].label, "Range");
    EXPECT_EQ(bells(r), 0);
    run_vantor(kRoad + "/wc10<Enter>8<Enter>n<Enter>");
    EXPECT_EQ(sheet.formats[10].width, 8);
    // Erase All after a yes: no cell, no label, no rule left; a no keeps everything.
    r = run_vantor(kRoad + "/wen<Enter>");
    EXPECT_TRUE(message(r, "OK to erase the whole spread sheet? <Y or N> "));
    EXPECT_EQ(vantor::column_rules.count, 3);
    r = run_vantor(kRoad + "/wey<Enter><Esc><Esc>12<Enter><F9>");
    EXPECT_EQ(vantor::column_rules.count, 0);
    int filled = 0;
    for (int row = 1; row <= vantor::kSheetRows; ++row)
        for (int col = 1; col <= vantor::kSheetCols; ++col) filled += sheet.cells[row][col].filled;
    EXPECT_EQ(filled, 1);  // the 12 typed after
    for (int c = 1; c <= 12; ++c) EXPECT_TRUE(sheet.formats[c].label.empty()) << c;
    // A result column among its sources is refused.
    r = run_vantor(kRoad + "/acm8<Enter>9<Enter>9<Enter>");
    EXPECT_TRUE(message(r, "The result column can't be a source column! Any key to cont..."));
    EXPECT_EQ(vantor::column_rules.count, 3);
}

TEST(VantorCustomSheet, PrintAndDisplayAsInTheDesignWorksheets) {
    auto r = run_vantor(kRoad + "/p<wait 100>x");
    EXPECT_NE(r.printer.find("Page: 1"), std::string::npos);
    EXPECT_NE(r.printer.find("  Mean"), std::string::npos);
    // Seven characters a column: the array's seven columns make the first group.
    EXPECT_NE(r.printer.find("  1|         1        1        1        1        1        1        1\r\n"),
              std::string::npos);
    EXPECT_NE(r.printer.find("  8|         9     8.25    8.625  0.53033  24.2243\r\n"), std::string::npos);
    r = run_vantor(kRoad + "/dy<Enter>");
    EXPECT_FALSE(view.full_width);
    r = run_vantor(kRoad + "/dy<Enter>dy<Enter>");
    EXPECT_TRUE(view.full_width);
    // Leaving for the main menu, and choice 5 again: an empty worksheet, no rules.
    run_vantor(kRoad + "/my<Enter>" + menu_choice("5"));
    EXPECT_EQ(design.family, vantor::DesignFamily::Custom);
    EXPECT_EQ(vantor::column_rules.count, 0);
    EXPECT_FALSE(sheet.cells[1][1].filled);
}

// Every cell of the worksheet and every column's format as text, to compare two sheets.
std::string sheet_text() {
    std::string s;
    for (int row = 1; row <= vantor::kSheetRows; ++row)
        for (int c = 1; c <= vantor::kSheetCols; ++c)
            if (sheet.cells[row][c].filled)
                s += std::to_string(row) + "," + std::to_string(c) + "=" + std::to_string(sheet.cells[row][c].value) +
                     "\n";
    for (int c = 1; c <= vantor::kSheetCols; ++c)
        s += std::to_string(sheet.formats[c].width) + std::to_string(sheet.formats[c].decimals) +
             sheet.formats[c].label + ";";
    return s;
}

TEST(VantorCustomSheet, SavedAndLoadedWithItsRulesSoF9StillRecomputes) {
    ScratchFolder folder;
    run_vantor(kRoad + "/wc11<Enter>7<Enter>n<Enter><Esc>" + "/fscust.des<Enter>");
    const std::string saved = sheet_text();
    formats::DesignFile file;
    ASSERT_TRUE(formats::decode_design_file(kalvemont_test::read_file("cust.des"), file));
    EXPECT_EQ(file.kind, formats::kKindCustom);
    EXPECT_EQ(file.run_count, 50);
    EXPECT_EQ(file.sn_mode, 2);
    EXPECT_EQ(file.cells.size(), 8u * 12u);
    ASSERT_EQ(file.rules.size(), 3u);
    EXPECT_EQ(file.rules[0].statistic, 2);  // Mean of 8..9 into 10
    EXPECT_EQ(file.rules[0].first, 8);
    EXPECT_EQ(file.rules[0].last, 9);
    EXPECT_EQ(file.rules[0].result, 10);
    EXPECT_EQ(file.rules[2].statistic, 4);  // S/N, nominal-the-best
    EXPECT_EQ(file.rules[2].sn_mode, 2);
    EXPECT_EQ(file.formats[11].width, 7);
    EXPECT_EQ(file.formats[12].label, "S/N");

    // Main menu 6 opens it as a custom worksheet, the same cells, recalculation pending.
    auto r = run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>cust.des<Enter>");
    EXPECT_EQ(design.family, vantor::DesignFamily::Custom);
    EXPECT_TRUE(view.full_width);
    EXPECT_EQ(design.last_col, 126);
    EXPECT_EQ(sheet_text(), saved);
    EXPECT_EQ(vantor::column_rules.count, 3);
    EXPECT_TRUE(design.recalc_pending);
    EXPECT_TRUE(marker_shown(r));
    EXPECT_TRUE(drew_text(r, 14, 190, 7, "Input values, \" / \" for menus, or F5 for <HELP>"));
    // The rules came with it: a changed response and F9.
    run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>cust.des<Enter>" + right(7) + "16<Enter><F9>");
    EXPECT_EQ(sheet.cells[1][10].value, 15);
    EXPECT_NEAR(sheet.cells[1][12].value, 20.51152522, 1e-8);
    // Files / Load from the custom worksheet asks before overwriting it.
    r = run_vantor(kOpen + "/flcust.des<Enter>y<Enter>");
    EXPECT_TRUE(message(r, "OK to overwrite spreadsheet? <Y or N> "));
    EXPECT_EQ(sheet_text(), saved);
    EXPECT_EQ(vantor::menus.menu_id, vantor::kMenuFiles);  // the menus stay as they were
}

TEST(VantorCustomSheet, AnotherKindFromTheCustomSheetOpensItsOwnWorksheet) {
    ScratchFolder folder;
    run_vantor(vantor_test::l8_worksheet(2) + "/fsl8.des<Enter>");
    run_vantor(kRoad + "/fscust.des<Enter>");
    auto r = run_vantor(kRoad + "/fll8.des<Enter>y<Enter>");
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(design.run_count, 8);
    EXPECT_FALSE(view.full_width);
    EXPECT_EQ(vantor::menus.menu_id, vantor::kMenuNone);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Cursor);
    EXPECT_EQ(vantor::column_rules.count, 0);
    EXPECT_TRUE(drew_text(r, 14, 190, 7, "Input responses (Yi), \" / \" for menus, or F5 for <HELP>"));
    EXPECT_EQ(sheet.formats[10].label, "Ybar");
    // ... and its keys are the array worksheet's again: "/" its main bar, F9 its means.
    run_vantor(kRoad + "/fll8.des<Enter>y<Enter>/");
    EXPECT_EQ(vantor::menus.menu_id, vantor::kMenuMainBar);
    // A custom worksheet's file inside an array worksheet is of the wrong kind.
    r = run_vantor(vantor_test::l8_worksheet(2) + "/flcust.des<Enter>y<Enter>x");
    EXPECT_TRUE(message(r, "Invalid file type... Any key to cont!"));
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
}

// Every damaged file of kind 3 is refused in the custom worksheet, which stays as it was.
TEST(VantorCustomSheet, DamagedCustomFilesLeaveTheWorksheetUnchanged) {
    ScratchFolder folder;
    run_vantor(kRoad + "/fscust.des<Enter>");
    const std::string good = kalvemont_test::read_file("cust.des");
    const size_t rules_at = 17 + 44 + 126 * 11;
    const size_t cells_start = rules_at + 1 + 3 * 5;
    std::vector<std::string> damaged;
    for (size_t n = 0; n < good.size(); n += (n < rules_at ? 97 : n < cells_start ? 1 : 61))
        if (n < cells_start || (n - cells_start) % 8 != 0) damaged.push_back(good.substr(0, n));
    const std::pair<size_t, int> patches[] = {
        {8, 49},
        {11, 1},
        {14, 1},
        {rules_at, 4},
        {rules_at + 1, 9},
        {rules_at + 4, 9},
        {rules_at + 9, 10},
        {rules_at + 5, 0},
        {cells_start, 51},
        {cells_start + 1, 127},
    };
    for (const auto& [at, value] : patches) {
        std::string s = good;
        s[at] = static_cast<char>(value);
        damaged.push_back(s);
    }
    std::filesystem::create_directory("d");
    std::string script = kRoad + "/f";
    for (size_t i = 0; i < damaged.size(); ++i) {
        const std::string name = "d/" + std::to_string(i) + ".des";
        write_file(name, damaged[i]);
        script += "l" + name + "<Enter>y<Enter>x";
    }
    run_vantor(kRoad + "/fl<Esc>");
    const std::string before = vantor_test::state_dump();
    const auto r = run_vantor(script);
    EXPECT_EQ(count_text(r, "Invalid file type... Any key to cont!"), static_cast<int>(damaged.size()));
    EXPECT_EQ(vantor_test::state_dump(), before);
    EXPECT_EQ(vantor::column_rules.count, 3);
}

}  // namespace
