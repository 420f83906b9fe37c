// Analyze / M Regress on an L8 as the user meets it: the response-type question, the table
// on the screen and on paper, the refusals, runs without data, and the worksheet after it.
#include <gtest/gtest.h>

#include "core/state.h"
#include "regression/regression_model.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::RunOptions;
using kalvemont_test::RunResult;
using kalvemont_test::script_file;
using vantor::design;
using vantor::regression_model;
using vantor::sheet;
using vantor_test::bells;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::l8_worksheet;
using vantor_test::run_vantor;

// L8, three factors, Y1 8, Y2 9, Ybar 10, Yprd 11, SD 12, S/N 13.
constexpr int kBar = 10, kPrd = 11, kSd = 12, kSn = 13;

const std::string kL8 = script_file("vantor/l8_responses.keys");

bool message(const RunResult& r, const std::string& text) { return drew_text(r, 14, 199, 7, text); }

// Term q of the table in the left column.
bool table_line(const RunResult& r, int q, const std::string& text) { return drew_text(r, 5, 23 + 10 * q, 7, text); }

const char* const kL8Lines[] = {
    "Cnst 15.9218 71.1700         0.00000", "  A  -0.8906 -3.9810 1.00000 0.00406",
    "  B  2.42188 10.8256 1.00000 0.00000", " -AB 0.89063 3.98105 1.00000 0.00406",
    "  C  -1.4531 -6.4954 1.00000 0.00019", " -AC 1.01563 4.53980 1.00000 0.00190",
    " -BC 3.20313 14.3178 1.00000 0.00000", " ABC -2.2656 -10.127 1.00000 0.00001",
};

TEST(VantorRegressionCommand, MeanModelOfAnL8OnTheScreenAndOnPaper) {
    const auto r = run_vantor(kL8 + "/amm<Enter>y<Enter>n<Enter>");
    EXPECT_TRUE(message(r, "Enter Response Type, Mean or SD (M or S): "));
    EXPECT_TRUE(drew_text(r, 358, 199, 7, "m_"));
    EXPECT_TRUE(message(r, "Working..."));
    EXPECT_TRUE(message(r, "          Working..."));
    EXPECT_EQ(count_text(r, "Working..."), 12);  // before and after the question, the fit, each run
    EXPECT_TRUE(drew_text(r, 10, 10, 7, "Regression Output for Yi, Coded"));
    EXPECT_TRUE(drew_text(r, 290, 10, 7, "  Rsq = 0.984827   F = 74.17909"));
    EXPECT_TRUE(
        drew_text(r, 5, 22, 7, "Effct  Coeff     t     tol  P(2 tail)   Effct  Coeff     t     tol  P(2 tail)"));
    for (int q = 1; q <= 8; ++q) EXPECT_TRUE(table_line(r, q, kL8Lines[q - 1])) << q;
    EXPECT_TRUE(message(r, "Print the table? (Y or N):"));
    EXPECT_TRUE(message(r, "Model/Predict? (Y or N):"));
    EXPECT_EQ(bells(r), 0);
    EXPECT_EQ(r.printer,
              "     Regression Output for Yi, Coded  Rsq = 0.984827   F = 74.17909\r\n"
              "\r\n"
              "Efct Coeff      t     tol  P(2 tail)\r\n"
              "\r\n"
              "Cnst 15.9218 71.1700         0.00000\r\n"
              "A    -0.8906 -3.9810 1.00000 0.00406\r\n"
              "B    2.42188 10.8256 1.00000 0.00000\r\n"
              "-AB  0.89063 3.98105 1.00000 0.00406\r\n"
              "C    -1.4531 -6.4954 1.00000 0.00019\r\n"
              "-AC  1.01563 4.53980 1.00000 0.00190\r\n"
              "-BC  3.20313 14.3178 1.00000 0.00000\r\n"
              "ABC  -2.2656 -10.127 1.00000 0.00001\r\n");
    // The model stays for the predictor: eight runs of two observations, 8 and 8 df.
    EXPECT_EQ(regression_model.term_count, 8);
    EXPECT_EQ(regression_model.term_names[4], "-AB");
    EXPECT_EQ(regression_model.used_runs, 8);
    EXPECT_EQ(regression_model.df_error, 8);
    EXPECT_EQ(regression_model.response_kind, vantor::ResponseKind::Mean);
    // The worksheet again, recalculated (S/N and grand mean too) and the marker gone; an
    // array design's predicted column is not the regression's.
    EXPECT_FALSE(design.recalc_pending);
    EXPECT_DOUBLE_EQ(sheet.cells[4][kBar].value, 18.75);
    EXPECT_NEAR(sheet.cells[1][kSd].value, 1.414214, 1e-6);
    EXPECT_TRUE(sheet.cells[1][kSn].filled);
    EXPECT_DOUBLE_EQ(sheet.cells[9][kBar].value, 15.921875);
    EXPECT_FALSE(sheet.cells[1][kPrd].filled);
    EXPECT_EQ(r.screen.count(20, 2, 27, 9, 7), 0);
    EXPECT_EQ(r.screen.at(319, 100), 10);  // the frame and the divider
    EXPECT_EQ(r.screen.at(40, 100), 10);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Menus);
    EXPECT_EQ(vantor::menus.menu_item, 6);
    EXPECT_EQ(r.screen.at(8 + 92 * 5 - 4, 185), 12);    // M Regress highlighted
    EXPECT_GT(r.screen.count(43, 92, 90, 101, 12), 0);  // the cursor box on run 8
}

TEST(VantorRegressionCommand, SixteenTermsContinueInTheRightHandColumn) {
    // Five factors on 16 runs, E on the ABCD column; the numbers from regression_reference.py.
    const auto r = run_vantor(script_file("vantor/l16_responses.keys") + "/amm<Enter>y<Enter>n<Enter>");
    EXPECT_TRUE(drew_text(r, 290, 10, 7, "  Rsq = 0.521728   F = 1.163584"));
    const char* const left[] = {
        "Cnst 18.1843 12.8727         0.00000", "  A  -1.9656 -1.3914 1.00000 0.18313",
        "  B  -0.1656 -0.1172 1.00000 0.90812", " AB  1.12187 0.79418 1.00000 0.43871",
        "  C  -0.4843 -0.3428 1.00000 0.73615", " AC  2.20312 1.55959 1.00000 0.13841",
        " BC  0.31563 0.22343 1.00000 0.82603", " ABC 0.04063 0.02876 1.00000 0.97741",
        "  D  1.22188 0.86497 1.00000 0.39984", " AD  2.74688 1.94451 1.00000 0.06963",
        " BD  0.93438 0.66144 1.00000 0.51774", " ABD -0.0281 -0.0199 1.00000 0.98436",
        " CD  -0.1718 -0.1216 1.00000 0.90468", " ACD 0.71562 0.50659 1.00000 0.61935",
        " BCD 3.74062 2.64799 1.00000 0.01754",
    };
    for (int q = 1; q <= 15; ++q) EXPECT_TRUE(table_line(r, q, left[q - 1])) << q;
    // Term 16, factor E, heads the right-hand column.
    EXPECT_TRUE(drew_text(r, 320, 33, 7, "  E  -0.2093 -0.1482 1.00000 0.88402"));
    EXPECT_EQ(count_text(r, "-0.2093"), 1);
    EXPECT_NE(r.printer.find("\r\nBCD  3.74062 2.64799 1.00000 0.01754\r\nE    -0.2093 -0.1482 1.00000 0.88402\r\n"),
              std::string::npos);
    EXPECT_EQ(regression_model.term_count, 16);
    EXPECT_EQ(regression_model.df_model, 15);
    EXPECT_EQ(regression_model.df_error, 16);
    EXPECT_NEAR(regression_model.mse, 63.8565625, 1e-9);
    EXPECT_NEAR(regression_model.coefficients[15], 3.740625, 1e-12);
    EXPECT_NEAR(regression_model.p_values[15], 0.0175409486924, 1e-12);
    EXPECT_NEAR(regression_model.p_values[10], 0.0696289211204, 1e-12);
}

TEST(VantorRegressionCommand, PValuesOfThreeHundredErrorDegreesOfFreedom) {
    // The L16 with twenty replicates: 320 responses, 304 error degrees of freedom. The t,
    // tolerance and p fields of every term as regression_reference.py works them out (the
    // coefficients end in exact halves at the fifth decimal, so they are left to the others).
    const auto r = run_vantor(script_file("vantor/l16_twenty_replicates.keys") + "/amm<Enter>y<Enter>n<Enter>");
    ASSERT_EQ(regression_model.df_error, 304);
    EXPECT_EQ(regression_model.used_runs, 16);
    EXPECT_TRUE(drew_text(r, 290, 10, 7, "  Rsq = 0.864061   F = 128.8200"));
    struct Line {
        const char* label;
        const char* rest;  // after the coefficient
    };
    const Line lines[] = {
        {"Cnst", "184.627         0.00000"}, {"  A ", "0.85903 1.00000 0.39100"}, {"  B ", "-0.6471 1.00000 0.51803"},
        {" AB ", "3.55065 1.00000 0.00045"}, {"  C ", "2.39955 1.00000 0.01702"}, {" AC ", "1.79823 1.00000 0.07313"},
        {" BC ", "0.38370 1.00000 0.70147"}, {" ABC", "0.36652 1.00000 0.71423"}, {"  D ", "-0.6414 1.00000 0.52174"},
        {" AD ", "1.32290 1.00000 0.18686"}, {" BD ", "1.24845 1.00000 0.21283"}, {" ABD", "4.64447 1.00000 0.00001"},
        {" CD ", "1.20264 1.00000 0.23005"}, {" ACD", "13.3149 1.00000 0.00000"}, {" BCD", "41.2791 1.00000 0.00000"},
        {"  E ", "1.12819 1.00000 0.26013"},
    };
    for (int q = 1; q <= 16; ++q) {
        const Line& line = lines[q - 1];
        const int x = q <= 15 ? 5 : 320, y = 23 + 10 * (q <= 15 ? q : q - 15);
        const std::string head = "text " + std::to_string(x) + " " + std::to_string(y) + " 7 \"" + line.label + " ";
        const std::string tail = std::string(" ") + line.rest + "\"";
        int found = 0;
        for (const std::string& l : r.trace)
            found += l.size() == head.size() + 7 + tail.size() && l.rfind(head, 0) == 0 &&
                     l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
        EXPECT_EQ(found, 1) << q << ": " << line.label << " ... " << line.rest;
        // The printed table has the same fields.
        EXPECT_NE(r.printer.find(std::string(" ") + line.rest + "\r\n"), std::string::npos) << q;
    }
    // Far in the tail, to the same digits as the reference (relative).
    for (const auto& [q, p] :
         {std::pair{12, 5.08196284682202e-06}, {14, 3.51516620940828e-32}, {15, 1.18403545355478e-126}})
        EXPECT_NEAR(regression_model.p_values[q], p, 1e-11 * p) << q;
}

TEST(VantorRegressionCommand, TheTableFillsTheScreenAboveTheMenus) {
    const auto r = run_vantor(kL8 + "/amm<Enter>");  // ends at the print question
    EXPECT_EQ(r.screen.at(319, 100), 0);             // divider, row numbers and cells cleared
    EXPECT_EQ(r.screen.at(40, 100), 0);
    EXPECT_GT(r.screen.count(5, 25, 300, 112, 7), 500);  // eight lines of the table
    EXPECT_EQ(r.screen.count(5, 114, 638, 177, 7), 0);
    EXPECT_EQ(r.screen.count(320, 25, 638, 177, 7), 0);  // no right-hand column
    EXPECT_EQ(r.screen.at(0, 100), 10);                  // the border stays
}

TEST(VantorRegressionCommand, AnyAnswerButSFitsTheMeanModel) {
    for (const char* answer : {"<Esc>", "<Enter>", "x<Enter>", "M<Enter>"}) {
        const auto r = run_vantor(kL8 + "/am" + answer + "n<Enter>n<Enter>");
        EXPECT_TRUE(drew_text(r, 10, 10, 7, "Regression Output for Yi, Coded")) << answer;
        EXPECT_EQ(regression_model.df_error, 8) << answer;
    }
}

TEST(VantorRegressionCommand, TheTitleNamesTheCurrentResponseType) {
    // Two types, one replicate of Y and two of X; X filled by Ctrl+R and regressed.
    const std::string two_types = vantor_test::to_main_menu() + vantor_test::menu_choice("1") +
                                  vantor_test::menu_choice("2") + "3<Enter>2<Enter>1<Enter>2<Enter>" +
                                  "<Enter><Enter><Enter><Enter><Enter><Enter>";
    const auto r = run_vantor(two_types + "/ar2x<Esc><Esc><C-R>/amm<Enter>");
    EXPECT_TRUE(drew_text(r, 10, 10, 7, "Regression Output for Xi, Coded"));
    EXPECT_EQ(regression_model.used_runs, 8);
    EXPECT_EQ(regression_model.df_error, 8);  // the two replicates of X
    EXPECT_TRUE(sheet.cells[1][15].filled);   // Xbar
}

TEST(VantorRegressionCommand, DeviationModelOfAnL8HasEightObservations) {
    const auto r = run_vantor(kL8 + "/ams<Enter>y<Enter>n<Enter>");
    EXPECT_TRUE(drew_text(r, 10, 10, 7, "Regression Output for Std Dev, Coded"));
    // Eight run deviations for eight terms: no error degrees of freedom.
    EXPECT_EQ(regression_model.response_kind, vantor::ResponseKind::Deviation);
    EXPECT_EQ(regression_model.used_runs, 8);
    EXPECT_EQ(regression_model.df_error, 0);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(regression_model.obs_count[k], 1);
    EXPECT_TRUE(drew_text(r, 290, 10, 7, "  Rsq = 1.000000   F = ********"));
    // Mean of the eight deviations: 4 x 0.707107 + 2 x 1.414214 + 0.353553 + 0.530330.
    EXPECT_TRUE(table_line(r, 1, "Cnst 0.81759 *******         *******"));
    EXPECT_TRUE(r.printer.find("     Regression Output for Std Dev, Coded  Rsq = 1.000000   F = ********\r\n") == 0);
    // An array design keeps its S/N column; only central composite designs put the fitted
    // deviations there.
    EXPECT_NEAR(sheet.cells[1][kSn].value, 19.268567, 1e-6);  // 10 log10(13 x 13 / 2)
}

TEST(VantorRegressionCommand, RefusalsLeaveTheWorksheetAndItsPendingRecalculation) {
    // One replicate: no deviations to fit. The typed responses were never recalculated and
    // still are not.
    std::string one = l8_worksheet(1);
    for (int run = 1; run <= 8; ++run) one += std::to_string(run) + "<Down>";
    auto r = run_vantor(one + "/ams<Enter>x");
    EXPECT_TRUE(message(r, "Can't regress SD with one replicant! Any Key to continue..."));
    EXPECT_EQ(count_text(r, "Regression Output"), 0);
    EXPECT_TRUE(design.recalc_pending);
    EXPECT_GT(r.screen.count(20, 2, 27, 9, 7), 0);
    EXPECT_FALSE(sheet.cells[1][9].filled);  // no mean written
    // No responses at all.
    r = run_vantor(l8_worksheet(2) + "/amx");
    EXPECT_TRUE(message(r, "Need at least one response! <any key to cont...>"));
    EXPECT_EQ(bells(r), 1);
    EXPECT_EQ(count_text(r, "Enter Response Type"), 0);
    EXPECT_TRUE(design.recalc_pending);
    EXPECT_GT(r.screen.count(20, 2, 27, 9, 7), 0);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Menus);
}

TEST(VantorRegressionCommand, DeviationsThatAreAllZeroAskAgain) {
    std::string same = l8_worksheet(2);
    for (int run = 1; run <= 8; ++run) same += "5<Right>5<Left><Down>";
    const auto r = run_vantor(same + "/ams<Enter>xm<Enter>n<Enter>n<Enter>");
    EXPECT_TRUE(message(r, "All Standard Devs can't be 0... Any Key to Cont..."));
    EXPECT_EQ(count_text(r, "Enter Response Type, Mean or SD (M or S): "), 2);
    // The mean model of responses that do not vary: nothing to explain.
    EXPECT_TRUE(drew_text(r, 10, 10, 7, "Regression Output for Yi, Coded"));
    EXPECT_TRUE(drew_text(r, 290, 10, 7, "  Rsq = 0.000000   F = 0.000000"));
    EXPECT_TRUE(table_line(r, 2, "  A  0.00000 0.00000 1.00000 1.00000"));
    EXPECT_EQ(regression_model.obs_count[1], 2);  // the question asked again counts anew
    EXPECT_EQ(regression_model.df_error, 8);
}

TEST(VantorRegressionCommand, RunsWithoutDataAreLeftOut) {
    // Responses in runs 1 to 5 only: three of the eight terms cannot be told from the others.
    std::string five = l8_worksheet(2);
    const char* const runs[] = {"12<Right>14", "15<Right>13", "22<Right>21", "19<Right>18.5", "10<Right>11"};
    for (const char* run : runs) five += std::string(run) + "<Left><Down>";
    const auto r = run_vantor(five + "/amm<Enter>xn<Enter>n<Enter>");
    EXPECT_EQ(bells(r), 0);
    EXPECT_EQ(count_text(r, "Must complete entry"), 0);
    EXPECT_TRUE(message(r, "Some terms are confounded and were left out of the fit! Any key to cont..."));
    EXPECT_EQ(regression_model.used_runs, 5);
    EXPECT_EQ(regression_model.df_model, 4);
    EXPECT_EQ(regression_model.df_error, 5);
    int left_out = 0;
    for (int q = 1; q <= 8; ++q) left_out += regression_model.confounded[q];
    EXPECT_EQ(left_out, 3);
    EXPECT_TRUE(table_line(r, 8, " ABC 0.00000 ******* 0.00000 *******"));
    // The runs with data get their means; the others have empty cells, and the worksheet
    // is still to be recalculated (F9 would ask for the missing responses).
    EXPECT_DOUBLE_EQ(sheet.cells[5][kBar].value, 10.5);
    for (int run = 6; run <= 8; ++run) {
        EXPECT_FALSE(sheet.cells[run][kBar].filled) << run;
        EXPECT_FALSE(sheet.cells[run][kPrd].filled) << run;
    }
    EXPECT_TRUE(design.recalc_pending);
    EXPECT_GT(r.screen.count(20, 2, 27, 9, 7), 0);
}

TEST(VantorRegressionCommand, PrinterNotReadyAndThePredictor) {
    RunOptions offline;
    offline.printer_status = "offline";
    auto r = run_vantor(kL8 + "/amm<Enter>y<Enter>x<Esc>n<Enter>", offline);
    EXPECT_EQ(count_text(r, "Printer not ready!  Please fix and hit any key to cont. (Esc to abort)"), 2);
    EXPECT_EQ(bells(r), 2);
    EXPECT_EQ(r.printer, "");
    EXPECT_TRUE(message(r, "Model/Predict? (Y or N):"));
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Menus);
    // The predictor, and the worksheet again after it.
    r = run_vantor(kL8 + "/amm<Enter>n<Enter>y<Enter><F6>");
    EXPECT_TRUE(drew_text(r, 6, 10, 7, "                          Vantor Regression Predictor"));
    EXPECT_EQ(r.screen.at(319, 100), 10);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Menus);
}

}  // namespace
