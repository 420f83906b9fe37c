// F9: run means, standard deviations, signal-to-noise ratios in the three modes and the
// grand mean; the refusal while responses are missing; central composite recalculation and
// the predictions of a prediction equation.
#include <gtest/gtest.h>

#include <cmath>

#include "core/sheet_layout.h"
#include "core/state.h"
#include "design/arrays.h"
#include "vantor_run.h"
#include "worksheet/recalculation.h"

namespace {

using vantor::design;
using vantor::sheet;
using vantor_test::bells;
using vantor_test::drew_text;
using vantor_test::l8_worksheet;
using vantor_test::run_vantor;

// L8, three factors, one type of two replicates: Y1 8, Y2 9, Ybar 10, Yprd 11, SD 12, S/N 13.
constexpr int kBar = 10, kSd = 12, kSn = 13;

// Two replicates typed into every run, then F9.
std::string two_replicates(const std::string& y1, const std::string& y2) {
    std::string s = l8_worksheet(2);
    for (int run = 1; run <= 8; ++run) s += y1 + "<Right>" + y2 + "<Left><Down>";
    return s;
}

// Analyze / S/N Mode / the digit, the key after the message, and the menus closed.
std::string sn_mode(int mode) { return "/AS" + std::to_string(mode) + "x<Esc><Esc>"; }

const vantor::Cell& at(int row, int col) { return sheet.cells[row][col]; }

TEST(VantorRecalculation, MeansDeviationsAndTheThreeSignalToNoiseModes) {
    struct Case {
        int mode;
        double sn;
    };
    for (const Case c : {Case{2, 17.8176}, Case{1, -20.8636}, Case{3, 20.7200}}) {
        const std::string mode = c.mode == 2 ? "" : sn_mode(c.mode);
        const auto r = run_vantor(two_replicates("10", "12") + mode + "<F9>");
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(bells(r), 0);
        EXPECT_EQ(design.sn_mode, static_cast<vantor::SnMode>(c.mode));
        for (int run = 1; run <= 8; ++run) {
            EXPECT_DOUBLE_EQ(at(run, kBar).value, 11);
            EXPECT_NEAR(at(run, kSd).value, 1.414214, 1e-6);
            EXPECT_NEAR(at(run, kSn).value, c.sn, 5e-5);
            EXPECT_TRUE(at(run, kSn).filled);
        }
        EXPECT_DOUBLE_EQ(at(9, kBar).value, 11);  // the grand mean
        EXPECT_TRUE(at(9, kBar).filled);
        EXPECT_FALSE(at(1, 11).filled);  // no prediction equation yet
        EXPECT_FALSE(design.recalc_pending);
    }
    // The screen: Ybar 11, SD 1.414, nominal S/N 17.82 in run 1, the marker cleared.
    const auto r = run_vantor(two_replicates("10", "12") + "<F9>");
    EXPECT_TRUE(drew_text(r, 45 + 2 * 46 + 24, 31, 7, "11"));
    EXPECT_TRUE(drew_text(r, 45 + 4 * 46, 31, 7, "1.414"));
    EXPECT_TRUE(drew_text(r, 45 + 5 * 46, 31, 7, "17.82"));
    EXPECT_EQ(r.screen.count(20, 2, 27, 9, 7), 0);
}

TEST(VantorRecalculation, EqualReplicatesKeepTheRatioAndGetATinyDeviation) {
    const auto r = run_vantor(two_replicates("5", "5") + "<F9>");
    for (int run = 1; run <= 8; ++run) {
        EXPECT_EQ(at(run, kSd).value, vantor::kTiny);
        EXPECT_TRUE(at(run, kSd).filled);
        EXPECT_FALSE(at(run, kSn).filled);
    }
    EXPECT_TRUE(drew_text(r, 45 + 4 * 46 + 32, 31, 7, "0"));
}

TEST(VantorRecalculation, AResponseOfZeroInLargerTheBetterGivesAVeryLowFiniteRatio) {
    run_vantor(two_replicates("0", "10") + sn_mode(3) + "<F9>");
    // (1 / 1e-9 + 1 / 100) / 2 under -10 log10: about -87.
    EXPECT_NEAR(at(1, kSn).value, -10 * std::log10((1e9 + 0.01) / 2), 1e-4);
    EXPECT_TRUE(std::isfinite(at(1, kSn).value));
}

TEST(VantorRecalculation, OneMissingResponseRefusesEverything) {
    std::string s = two_replicates("10", "12");
    s += "<Up><Del><F9>x";  // run 8, Y1 emptied
    const auto r = run_vantor(s);
    EXPECT_EQ(bells(r), 1);
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Must complete entry of responses! <any key to cont...>"));
    for (int run = 1; run <= 9; ++run) EXPECT_FALSE(at(run, kBar).filled);
    EXPECT_TRUE(design.recalc_pending);
    EXPECT_GT(r.screen.count(20, 2, 27, 9, 7), 0);  // still pending: the marker stays
}

TEST(VantorRecalculation, OneReplicateWritesOnlyTheMeans) {
    std::string s = l8_worksheet(1);
    for (int run = 1; run <= 8; ++run) s += std::to_string(run) + "<Down>";
    run_vantor(s + "<F9>");
    // Y1 8, Ybar 9, Yprd 10, SD 11, S/N 12.
    for (int run = 1; run <= 8; ++run) {
        EXPECT_DOUBLE_EQ(at(run, 9).value, run);
        EXPECT_FALSE(at(run, 11).filled);
        EXPECT_FALSE(at(run, 12).filled);
    }
    EXPECT_DOUBLE_EQ(at(9, 9).value, 4.5);
}

TEST(VantorRecalculation, TheFactorialVariantWritesNoRatios) {
    std::string s = vantor_test::to_main_menu() + vantor_test::menu_choice("2") + vantor_test::menu_choice("2") +
                    "3<Enter>" + vantor_test::responses_and_default_levels(2, 6);
    for (int run = 1; run <= 8; ++run) s += "10<Right>12<Left><Down>";
    run_vantor(s + "<F9>");
    EXPECT_TRUE(design.factorial_variant);
    EXPECT_EQ(design.last_col, 12);
    for (int run = 1; run <= 8; ++run) {
        EXPECT_NEAR(at(run, kSd).value, 1.414214, 1e-6);
        EXPECT_FALSE(at(run, kSn).filled);
    }
}

// A central composite worksheet set up by hand: two runs, three replicates in 3..5.
TEST(VantorRecalculation, CentralCompositeLeavesEmptyCellsOut) {
    vantor::initialize_state();
    vantor::reset_worksheet();
    design.family = vantor::DesignFamily::CentralComposite;
    vantor::view.focus = vantor::SheetFocus::Cursor;
    design.array_cols = 2;
    design.run_count = 2;
    design.type_count = 1;
    design.replicates[1] = 3;
    vantor::lay_out_columns();
    sheet.cells[1][3] = {4, 1};
    sheet.cells[1][5] = {6, 1};
    design.recalc_pending = true;
    vantor::recalc_ccd();
    EXPECT_FALSE(design.recalc_pending);
    EXPECT_DOUBLE_EQ(at(1, 6).value, 5);
    EXPECT_NEAR(at(1, 8).value, 1.414214, 1e-6);
    EXPECT_DOUBLE_EQ(at(2, 6).value, 0);
    EXPECT_TRUE(at(2, 6).filled);
    EXPECT_DOUBLE_EQ(at(2, 8).value, 0);
    EXPECT_TRUE(at(2, 8).filled);
}

// An L8 (Taguchi) with factors A, B, C on columns 1, 2, 4 at levels 100/200, 1/3 and 0/10,
// grand mean 50, and an equation with A, C and the interaction column 5 (AC).
void prediction_design() {
    vantor::initialize_state();
    vantor::reset_worksheet();
    design.array_cols = 7;
    design.run_count = 8;
    design.type_count = 1;
    design.current_type = 1;
    design.replicates[1] = 2;
    vantor::lay_out_columns();
    vantor::fill_coded_matrix(2, false);
    const double low[8] = {0, 100, 1, 0, 0, 0, 0, 0}, high[8] = {0, 200, 3, 0, 10, 0, 0, 0};
    for (int run = 1; run <= 8; ++run)
        for (int c : {1, 2, 4}) sheet.cells[run][c] = {design.coded[run][c] < 0 ? low[c] : high[c], 1};
    sheet.cells[9][10] = {50, 1};
    design.pred_terms[1] = {2, 1};
    design.pred_terms[4] = {-3, 1};
    design.pred_terms[5] = {0.5, 1};
    design.pred_terms[2] = {100, 0};  // not in the model
}

TEST(VantorPrediction, EveryRunAndTheSettingsOfThePredictionRow) {
    prediction_design();
    sheet.cells[11][1] = {150, 1};  // A in the middle: coded 0
    sheet.cells[11][2] = {vantor::kNotInModel, 1};
    sheet.cells[11][4] = {10, 1};  // C high
    vantor::predict();
    for (int run = 1; run <= 8; ++run) {
        const double a = design.coded[run][1], c = design.coded[run][4];
        EXPECT_NEAR(sheet.cells[run][11].value, 50 + 2 * a - 3 * c + 0.5 * a * c, 1e-12) << run;
        EXPECT_TRUE(sheet.cells[run][11].filled);
    }
    EXPECT_NEAR(sheet.cells[11][8].value, 50 + 0 - 3 + 0, 1e-12);
    EXPECT_TRUE(sheet.cells[11][8].filled);
}

// An interaction in the equation whose base factor is not: the base factor's prediction-row
// cell holds the marker of a term outside the model, which is no setting. The interaction
// takes that factor at its centre (coded 0) instead of the marker's coded value, while the
// runs take it at their own levels.
TEST(VantorPrediction, AMarkedBaseFactorCountsAsItsCentreInAnInteraction) {
    prediction_design();
    design.pred_terms[3] = {4, 1};  // AB
    sheet.cells[11][1] = {200, 1};  // A high
    sheet.cells[11][2] = {vantor::kNotInModel, 1};
    sheet.cells[11][4] = {0, 1};  // C low
    vantor::predict();
    EXPECT_NEAR(sheet.cells[11][8].value, 50 + 2 * 1 - 3 * -1 + 0.5 * (1 * -1) + 4 * (1 * 0), 1e-12);
    for (int run = 1; run <= 8; ++run) {
        const double a = design.coded[run][1], b = design.coded[run][2], c = design.coded[run][4];
        EXPECT_NEAR(sheet.cells[run][11].value, 50 + 2 * a - 3 * c + 0.5 * a * c + 4 * a * b, 1e-12) << run;
    }
    // A factor's centre: halfway between the low and high values of its runs.
    EXPECT_DOUBLE_EQ(vantor::centre_setting(1), 150);
    EXPECT_DOUBLE_EQ(vantor::centre_setting(2), 2);
    EXPECT_DOUBLE_EQ(vantor::centre_setting(4), 5);
}

TEST(VantorPrediction, EditableCellsOfThePredictionRow) {
    prediction_design();
    sheet.cells[11][2] = {vantor::kNotInModel, 1};
    EXPECT_TRUE(vantor::is_pred_cell(1, 11));   // a factor column
    EXPECT_FALSE(vantor::is_pred_cell(2, 11));  // a term outside the model
    EXPECT_FALSE(vantor::is_pred_cell(3, 11));  // no level values
    EXPECT_FALSE(vantor::is_pred_cell(8, 11));  // not an array column
    EXPECT_FALSE(vantor::is_pred_cell(1, 10));
    design.family = vantor::DesignFamily::CentralComposite;
    vantor::view.focus = vantor::SheetFocus::Cursor;
    EXPECT_FALSE(vantor::is_pred_cell(1, 11));
}

}  // namespace
