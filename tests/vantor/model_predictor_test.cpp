// The model predictor as the user meets it after M Regress: the terms by p value with their
// settings, typed settings and the m column, the prediction on F2, alias names on F1, the
// table on paper, the cursor across both halves, central composite and deviation models,
// and names written by other programs.
#include <gtest/gtest.h>

#include "core/state.h"
#include "core/text_format.h"
#include "design/design_file_contents.h"
#include "regression/predictor_state.h"
#include "regression/regression_model.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::RunOptions;
using kalvemont_test::RunResult;
using kalvemont_test::script_file;
using vantor::design;
using vantor::predictor;
using vantor::regression_model;
using vantor_test::bells;
using vantor_test::bells_after;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::menu_choice;
using vantor_test::run_vantor;
using vantor_test::to_main_menu;

// Rows by p value: 1 -BC, 2 B, 3 ABC, 4 C, 5 -AC, 6 A, 7 -AB.
const std::string kPredictor = script_file("vantor/predictor_l8.keys");

// The fitted model of the L8 (worked out apart, with exact fractions): constant 1019/64;
// A -57/64, B 155/64, -AB 57/64, C -93/64, -AC 65/64, -BC 205/64, ABC -145/64.
double l8_prediction(double a, double b, double c, bool with_bc = true) {
    return (1019 - 57 * a + 155 * b + 57 * -a * b - 93 * c + 65 * -a * c + (with_bc ? 205 * -b * c : 0) -
            145 * a * b * c) /
           64;
}

bool shows_prediction(const RunResult& r, double y) { return drew_text(r, 184, 167, 4, vantor::fit_real(y, 10)); }

TEST(VantorModelPredictor, TheTermsByPValueWithTheSettingsOfTheDesign) {
    const auto r = run_vantor(kPredictor);
    EXPECT_TRUE(drew_text(r, 6, 10, 7, "                          Vantor Regression Predictor"));
    EXPECT_TRUE(
        drew_text(r, 7, 20, 7, "Effct Coef   p2t    Hi     Low    Exp m Effct Coef   p2t    Hi     Low    Exp m"));
    const char* const names[] = {"-BC   3.203 0.000", "B     2.422 0.000", "ABC   -2.26 0.000", "C     -1.45 0.000",
                                 "-AC   1.016 0.002", "A     -0.89 0.004", "-AB   0.891 0.004"};
    for (int row = 1; row <= 7; ++row) EXPECT_TRUE(drew_text(r, 7, 8 * row + 23, 7, names[row - 1])) << row;
    // Main effects between the levels of their factors; the other terms only their m.
    EXPECT_TRUE(drew_text(r, 151, 39, 4, "3.0000 1.0000 2.0000*"));
    EXPECT_TRUE(drew_text(r, 151, 55, 4, "40.000 20.000 30.000*"));
    EXPECT_TRUE(drew_text(r, 151, 71, 4, "200.00 100.00 150.00*"));
    EXPECT_TRUE(drew_text(r, 311, 31, 4, "*"));
    EXPECT_TRUE(
        drew_text(r, 16, 145, 4, "F1 - Alias     F2 - Recalc    F3 - Print    F4 - Contour & Interaction Plots"));
    EXPECT_TRUE(
        drew_text(r, 16, 155, 4, "F5 - Response Surface Plot                                         F6 - Done"));
    EXPECT_TRUE(drew_text(r, 112, 167, 4, "Ypred = "));
    EXPECT_TRUE(drew_text(r, 346, 167, 4, "Input Value : "));
    EXPECT_TRUE(
        drew_text(r, 12, 179, 7, "Enter levels or experimental settings for main effects. Select the effects to"));
    EXPECT_TRUE(
        drew_text(r, 4, 188, 7, "include in your model by modifying the m column (* - in, C - contr, \" \" - out)."));
    // The frame, and the cursor under Hi of the first row.
    EXPECT_EQ(r.screen.at(0, 100), 10);
    EXPECT_EQ(r.screen.at(320, 100), 10);
    EXPECT_EQ(r.screen.at(320, 136), 0);
    EXPECT_EQ(r.screen.at(100, 21), 10);
    EXPECT_EQ(r.screen.at(100, 135), 10);
    EXPECT_EQ(r.screen.count(151, 30, 198, 30, 7), 48);
    EXPECT_EQ(r.screen.count(199, 30, 318, 30, 7), 0);
}

TEST(VantorModelPredictor, TypedSettingsAndTheirPrediction) {
    // A's Exp 175 (coded 0.5), B's Exp 1.5 (-0.5), C's Exp 40 (1), the last ended by Right.
    const std::string settings =
        "<Down><Down><Down><Down><Down><Right><Right>175<Enter><Up><Up><Up><Up>1.5<Enter>"
        "<Down><Down>40<Right><F2>";
    auto r = run_vantor(kPredictor + settings);
    EXPECT_TRUE(drew_text(r, 458, 167, 4, "1"));  // the first character typed
    EXPECT_TRUE(drew_text(r, 263, 71, 4, "175.00"));
    EXPECT_TRUE(drew_text(r, 263, 39, 4, "1.5000"));
    EXPECT_TRUE(drew_text(r, 263, 55, 4, "40.000"));
    EXPECT_TRUE(shows_prediction(r, l8_prediction(0.5, -0.5, 1)));  // 14.6953125
    EXPECT_EQ(predictor.col, 4);                                    // Right carried out after the value
    EXPECT_EQ(r.screen.count(311, 54, 318, 54, 7), 8);
    EXPECT_EQ(r.screen.count(263, 54, 310, 54, 7), 0);
    EXPECT_EQ(bells(r), 0);
    // -BC taken out of the model: the prediction without it.
    r = run_vantor(kPredictor + settings + "<Up><Up><Up> <F2>");
    EXPECT_TRUE(shows_prediction(r, l8_prediction(0.5, -0.5, 1, false)));  // 13.09375
    EXPECT_EQ(predictor.rows[7].m, ' ');
    EXPECT_EQ(r.screen.count(311, 23, 318, 30, 4), 0);
    // Not a number: the bell, and the setting as it was.
    r = run_vantor(kPredictor + "<Down><Down><Down>1-2<Enter><F2>");
    EXPECT_EQ(bells(r), 1);
    EXPECT_DOUBLE_EQ(predictor.rows[5].hi, 40);
    EXPECT_TRUE(shows_prediction(r, l8_prediction(0, 0, 0)));
    // Esc in the field, and keys that do nothing here: digits on an interaction or in the m
    // column, m keys in the settings, F7.
    r = run_vantor(kPredictor + "<Down>5<Esc>" + "<Up>5<Right><Right><Right>7*<Left>C<F7>");
    EXPECT_DOUBLE_EQ(predictor.rows[3].hi, 3);
    EXPECT_EQ(bells(r), 4);
}

TEST(VantorModelPredictor, TheMColumnTakesTwoMainEffectsForThePlots) {
    // C on B and c on A; a third mark and a mark on an interaction ring the bell.
    const auto r = run_vantor(kPredictor +
                              "<Right><Right><Right><Down>C<Down><Down><Down><Down>c<Down>C<Up><Up>C"
                              "<Up><Up><Up><Up><Up>C");
    EXPECT_EQ(predictor.rows[3].m, 'C');
    EXPECT_EQ(predictor.rows[2].m, 'C');
    EXPECT_EQ(predictor.rows[4].m, '*');
    EXPECT_EQ(predictor.rows[7].m, '*');
    EXPECT_EQ(bells(r), 3);
    EXPECT_TRUE(drew_text(r, 311, 39, 4, "C"));
    EXPECT_TRUE(drew_text(r, 311, 71, 4, "C"));
    // The mark of the cursor's row is drawn again after the refusal.
    EXPECT_EQ(r.screen.count(311, 30, 318, 30, 7), 8);
}

TEST(VantorModelPredictor, TheTableOnPaper) {
    const auto r = run_vantor(kPredictor + "<Down><Down><Down><Down><Down><Right><Right>175<Enter><F3>y<Enter>");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Print the table? (Y or N):"));
    EXPECT_EQ(r.printer,
              "           Model Results\r\n"
              "\r\n"
              "Effct Coeff  p2t    Hi    Low    Expr \r\n"
              "\r\n"
              "Const 15.92\r\n"
              "-BC   3.203 0.000                     *\r\n"
              "B     2.422 0.000 3.0000 1.0000 2.0000*\r\n"
              "ABC   -2.26 0.000                     *\r\n"
              "C     -1.45 0.000 40.000 20.000 30.000*\r\n"
              "-AC   1.016 0.002                     *\r\n"
              "A     -0.89 0.004 200.00 100.00 175.00*\r\n"
              "-AB   0.891 0.004                     *\r\n"
              "\r\n"
              "Ypred =      15.48\r\n");  // 15.921875 - 0.890625 / 2
    // The instructions again after the question.
    EXPECT_EQ(count_text(r, "Enter levels or experimental settings"), 2);
    // N prints nothing; a printer off line is waited for until Esc.
    auto n = run_vantor(kPredictor + "<F3>n<Enter>");
    EXPECT_EQ(n.printer, "");
    RunOptions offline;
    offline.printer_status = "offline";
    n = run_vantor(kPredictor + "<F3>y<Enter>x<Esc><F2>", offline);
    EXPECT_EQ(count_text(n, "Printer not ready!  Please fix and hit any key to cont. (Esc to abort)"), 2);
    EXPECT_EQ(n.printer, "");
    EXPECT_TRUE(shows_prediction(n, l8_prediction(0, 0, 0)));
}

std::string keys(const std::string& key, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += key;
    return s;
}

TEST(VantorModelPredictor, TheCursorAcrossBothHalves) {
    // L16 with four factors: sixteen terms, rows 1..14 on the left and row 15 on the right.
    const std::string open = to_main_menu() + menu_choice("1") + menu_choice("5") + "4<Enter>1<Enter>2<Enter>" +
                             keys("<Enter>", 8) + "<C-R>/amm<Enter>n<Enter>y<Enter>";
    // Right from the m column of row 1 goes to row 15; Left from there comes back.
    auto r = run_vantor(open + keys("<Right>", 4));
    EXPECT_EQ(regression_model.term_count, 16);
    EXPECT_EQ(predictor.row, 15);
    EXPECT_EQ(predictor.col, 1);
    EXPECT_EQ(r.screen.count(151 + 319, 30, 198 + 319, 30, 7), 48);
    EXPECT_EQ(r.screen.count(311, 30, 318, 30, 7), 0);
    r = run_vantor(open + keys("<Right>", 4) + "<Left>");
    EXPECT_EQ(predictor.row, 1);
    EXPECT_EQ(predictor.col, 4);
    // From row 2 there is no row 16: nothing moves. Down stops at row 15, Up at row 1, Left
    // at column 1 of the left half.
    r = run_vantor(open + "<Down>" + keys("<Right>", 5));
    EXPECT_EQ(predictor.row, 2);
    EXPECT_EQ(predictor.col, 4);
    r = run_vantor(open + keys("<Down>", 20));
    EXPECT_EQ(predictor.row, 15);
    EXPECT_EQ(r.screen.count(151 + 319, 30, 198 + 319, 30, 7), 48);
    r = run_vantor(open + "<Down><Up><Up><Left>");
    EXPECT_EQ(predictor.row, 1);
    EXPECT_EQ(predictor.col, 1);
    EXPECT_EQ(bells(r), 0);
}

// L8 with four factors, D on the ABC column (defining word ABCD), two replicates filled by
// Ctrl+R; the predictor's first row is then -BC, the third -AB, the second A.
std::string l8_fraction(const std::string& variant) {
    return to_main_menu() + menu_choice(variant) + menu_choice("2") + "4<Enter>7<Enter>n<Enter>1<Enter>2<Enter>" +
           keys("<Enter>", 8) + "<C-R>/amm<Enter>n<Enter>y<Enter>";
}

TEST(VantorModelPredictor, AliasNamesOfInteractionColumns) {
    // -BC is aliased with -AD: one choice, after the name at (2, 180).
    auto r = run_vantor(l8_fraction("1") + "<F1>1<Enter>");
    EXPECT_EQ(vantor::design.col_info[6].name, "-AD");
    EXPECT_TRUE(drew_text(r, 2, 180, 7, "-BC ="));
    EXPECT_TRUE(drew_text(r, 42, 180, 7, "  1:-AD"));
    EXPECT_EQ(count_text(r, " 2:"), 0);
    EXPECT_TRUE(drew_text(r, 2, 192, 7, "Enter your choice: "));
    EXPECT_TRUE(drew_text(r, 7, 31, 7, "-AD  "));
    EXPECT_EQ(bells(r), 0);
    EXPECT_EQ(count_text(r, "Enter levels or experimental settings"), 2);
    // The new name is what the prediction takes: A and D at Hi make -AD -1.
    const std::string a_and_d_high = "<Down><Right><Right>1<Enter><Down><Down><Down><Down>1<Enter><F2>";
    r = run_vantor(l8_fraction("1") + "<F1>1<Enter>" + a_and_d_high);
    // Terms: 2 A, 3 B, 4 -AB, 5 C, 6 -AC, 7 -BC (now -AD), 8 D; B and C at their centres.
    const double* b = regression_model.coefficients;
    EXPECT_TRUE(shows_prediction(r, b[1] + b[2] + b[8] - b[7]));
    // A choice that is not offered rings the bell and is asked again; Esc keeps the name.
    r = run_vantor(l8_fraction("1") + "<F1>2<Enter><BS>x<Enter><BS><Esc>");
    EXPECT_EQ(vantor::design.col_info[6].name, "-BC");
    EXPECT_EQ(bells(r), 2);
    // The factorial variant: AB with CD.
    r = run_vantor(l8_fraction("2") + "<Down><Down><F1>1<Enter>");
    EXPECT_TRUE(drew_text(r, 34, 180, 7, "  1:CD"));
    EXPECT_EQ(vantor::design.col_info[3].name, "CD");
    // Main effects and full factorials have no aliases to offer: the bell.
    r = run_vantor(l8_fraction("1") + "<Down><F1>");
    EXPECT_EQ(bells(r), 1);
    EXPECT_EQ(count_text(r, "Enter your choice"), 0);
    r = run_vantor(kPredictor + "<F1>");
    EXPECT_EQ(bells(r), 1);
}

TEST(VantorModelPredictor, CentralCompositeAndDeviationModels) {
    // A central composite model: main effects in coded units, the squares and the
    // interaction by their letters.
    auto r = run_vantor(script_file("vantor/ccd_responses.keys") + "/am<Enter>n<Enter>y<Enter>");
    EXPECT_EQ(regression_model.term_count, 6);
    EXPECT_EQ(count_text(r, "1.0000 -1.000 0.0000*"), 2);
    for (const char* name : {"AA   ", "BB   ", "AB   "}) EXPECT_EQ(count_text(r, name), 1) << name;
    EXPECT_TRUE(drew_text(r, 112, 167, 4, "Ypred = "));
    // The deviation model of the L8: eight deviations for eight terms leave no p values, so
    // the terms keep their order.
    r = run_vantor(script_file("vantor/l8_responses.keys") + "/ams<Enter>n<Enter>y<Enter>");
    EXPECT_TRUE(drew_text(r, 112, 167, 4, "Spred = "));
    EXPECT_TRUE(drew_text(r, 7, 31, 7, "A     -0.15 *****"));
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(predictor.order[d], d);
}

// Names that other programs write into design files: a blank after an interaction's
// letters, main effects with names of their own. The predictor evaluates them (it used to
// end the program with "Bad effect definition...").
TEST(VantorModelPredictor, NamesFromOtherWriters) {
    kalvemont_test::ScratchFolder folder;
    // The 4-run factorial, y = 10 + 5A + 2B + AB with replicates 0.5 either side: rows A, B, AB.
    run_vantor(to_main_menu() + menu_choice("2") + menu_choice("1") + "2<Enter>1<Enter>2<Enter>" + keys("<Enter>", 4) +
               "3.5<Right>4.5<Left><Down>5.5<Right>6.5<Left><Down>11.5<Right>12.5<Left><Down>17.5<Right>18.5<Enter>");
    kalvemont_test::write_file("plain.des", formats::encode_design_file(vantor::worksheet_design_file()));
    design.col_info[3].name = "AB ";
    kalvemont_test::write_file("blank.des", formats::encode_design_file(vantor::worksheet_design_file()));
    // A at Hi, B at Low: 10 + 5 - 2 - 1; the contour levels run from 4 to 18.
    const std::string predict =
        "/amm<Enter>n<Enter>y<Enter><Right><Right>1<Enter><Down>-1<Enter><F2>"
        "<Right>C<Up>C<F4>x";
    for (const char* file : {"plain.des", "blank.des"}) {
        const auto r = run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>" + file + "<Enter>" + predict);
        EXPECT_EQ(r.status, 3) << file;
        EXPECT_TRUE(shows_prediction(r, 12)) << file;
        EXPECT_TRUE(drew_text(r, 462, 71, 1, "1 4.0000")) << file;
        EXPECT_TRUE(drew_text(r, 462, 31, 5, "5 18.000")) << file;
        EXPECT_EQ(count_text(r, "Bad effect definition"), 0) << file;
    }
    // A central composite design whose main effects are named Temp and Press.
    run_vantor(script_file("vantor/ccd_responses.keys"));
    design.main_effects_only = true;
    design.col_info[1].name = "Temp";
    design.col_info[2].name = "Press";
    kalvemont_test::write_file("named.des", formats::encode_design_file(vantor::worksheet_design_file()));
    const auto r = run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>named.des<Enter>" +
                              "/am<Enter>n<Enter>y<Enter><Right><Right>1<Enter><Down>1<Enter><F2><Right>C<Up>C<F5>");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(regression_model.term_count, 3);
    EXPECT_TRUE(count_text(r, "Temp ") >= 1 && count_text(r, "Press") >= 1);
    const double* b = regression_model.coefficients;
    EXPECT_TRUE(shows_prediction(r, b[1] + b[2] + b[3]));
    EXPECT_TRUE(r.trace_has("mode VGAHI"));
    EXPECT_EQ(r.screen.height, 480);
}

}  // namespace
