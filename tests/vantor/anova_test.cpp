// Analyze / Ybar Anova and Ln(S)Analy: the ranking of effects with their F ratios (numbers of
// the typical road from an independent computation), the Pareto chart, the line that makes
// the prediction equation, F9 with it, and the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/effect_ranking.h"
#include "analysis/effect_table.h"
#include "analysis/pareto_selection.h"
#include "core/state.h"
#include "effects_fixture.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::RunResult;
using kalvemont_test::script_file;
using vantor::design;
using vantor::sheet;
using vantor_test::drew_text;
using vantor_test::menu_choice;
using vantor_test::run_vantor;
using vantor_test::to_main_menu;

std::string road() { return script_file("vantor/typical_road.keys") + "<F9>"; }

std::string repeat(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key;
    return s;
}

bool message(const RunResult& r, const std::string& text) { return drew_text(r, 14, 199, 7, text); }

// Text baseline of the chart row of place p with seven columns: the largest effect at 85.
int row_y(int place) { return 85 - 9 * (place - 1); }

TEST(VantorEffectRanking, TypicalRoadEffectsFRatiosAndOrder) {
    using vantor_test::summary_design;
    summary_design(2, false, 2, vantor_test::kRoadBar, vantor_test::kRoadSd, vantor_test::kRoadSn);
    vantor::build_effect_table();
    const vantor::EffectRanking r = vantor::rank_effects(vantor::AnalysisKind::MeanAnova);
    EXPECT_EQ(r.mode, vantor::ChartMode::FRatio);
    ASSERT_EQ(r.count, 7);
    // e = high - low mean of Ybar; MSE = mean of the run variances = 0.80078125; F = 4 e^2 / MSE.
    const double half[8] = {0, -0.890625, 2.421875, 0.890625, -1.453125, 1.015625, 3.203125, -2.265625};
    const double f[8] = {0, 15.848780, 117.195122, 15.848780, 42.190244, 20.609756, 205.0, 102.560976};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_DOUBLE_EQ(r.effect[i] / 2, half[i]) << i;
        EXPECT_NEAR(r.f_ratio[i], f[i], 1e-6) << i;
    }
    // Largest first; columns 1 and 3 have equal effects and keep their column order.
    const int order[8] = {0, 6, 2, 7, 4, 5, 1, 3};
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(r.order[p], order[p]) << p;
    EXPECT_NEAR(r.vmax, 205, 1e-9);

    // Ln(S): the effects on ln(SD), no F ratios, charted by their size.
    const vantor::EffectRanking d = vantor::rank_effects(vantor::AnalysisKind::Deviation);
    EXPECT_EQ(d.mode, vantor::ChartMode::HalfEffect);
    EXPECT_NEAR(d.effect[2], -0.591781, 1e-6);
    EXPECT_NEAR(d.effect[7], 0.101366, 1e-6);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(d.f_ratio[i], 0);
    EXPECT_EQ(d.order[1], 2);
    EXPECT_NEAR(d.vmax, 0.591781, 1e-6);
}

TEST(VantorEffectRanking, EqualEffectsKeepColumnOrderAndAFlatChartHasATinyScale) {
    using vantor_test::summary_design;
    summary_design(1, false, 1, vantor_test::kRoadBar, nullptr, nullptr);
    // L4, effects written straight into rows N+5 and N+6: 1, -1 and 5.
    const double low[4] = {0, 0, 1, 0}, high[4] = {0, 1, 0, 5};
    for (int c = 1; c <= 3; ++c) sheet.cells[9][c] = {low[c], 1}, sheet.cells[10][c] = {high[c], 1};
    vantor::EffectRanking r = vantor::rank_effects(vantor::AnalysisKind::MeanAnova);
    EXPECT_EQ(r.mode, vantor::ChartMode::HalfEffect);  // one replicate: no F ratios
    EXPECT_EQ(r.order[1], 3);
    EXPECT_EQ(r.order[2], 1);
    EXPECT_EQ(r.order[3], 2);
    EXPECT_EQ(r.vmax, 5);
    for (int c = 1; c <= 3; ++c) sheet.cells[9][c] = sheet.cells[10][c] = {2, 1};
    r = vantor::rank_effects(vantor::AnalysisKind::MeanAnova);
    EXPECT_EQ(r.vmax, 1.0e-9);
    EXPECT_EQ(vantor::line_threshold(1, r.vmax), 0);
    EXPECT_DOUBLE_EQ(vantor::line_threshold(2, 96), 1.51);
}

TEST(VantorPareto, TypicalRoadChartLineAndPredictionEquation) {
    const auto r = run_vantor(road() + "/ay" + repeat("<Right>", 30) + "<Enter><F9>");
    EXPECT_TRUE(message(r, "Generating anova data... "));
    // Headings.
    EXPECT_TRUE(drew_text(r, 340, 14, 7, "F"));
    EXPECT_TRUE(drew_text(r, 344, 18, 7, "e"));
    EXPECT_TRUE(drew_text(r, 403, 19, 7, "2"));
    EXPECT_TRUE(drew_text(r, 440, 10, 7, "Ybar"));
    EXPECT_TRUE(drew_text(r, 440, 19, 7, "Pareto"));
    EXPECT_TRUE(drew_text(r, 539, 10, 7, "User"));
    EXPECT_TRUE(drew_text(r, 536, 19, 7, "Label"));
    EXPECT_TRUE(drew_text(r, 580, 10, 7, "Des"));
    EXPECT_TRUE(drew_text(r, 577, 19, 7, "Fact"));
    EXPECT_TRUE(drew_text(r, 613, 10, 7, "Col"));
    EXPECT_TRUE(drew_text(r, 621, 19, 7, "#"));
    // Rows: BC (column 6, no factor) largest at the bottom, -AB (column 3) at the top.
    EXPECT_TRUE(drew_text(r, 321, row_y(1), 7, "205.000"));
    EXPECT_TRUE(drew_text(r, 378, row_y(1), 7, "3.20313"));
    EXPECT_TRUE(drew_text(r, 536, row_y(1), 7, "*"));
    EXPECT_TRUE(drew_text(r, 577, row_y(1), 7, "-BC"));
    EXPECT_TRUE(drew_text(r, 614, row_y(1), 7, " 6"));
    EXPECT_TRUE(drew_text(r, 378, row_y(3), 7, "-2.2656"));
    EXPECT_TRUE(drew_text(r, 536, row_y(3), 7, "D"));
    EXPECT_TRUE(drew_text(r, 577, row_y(3), 7, "ABC"));
    EXPECT_TRUE(drew_text(r, 321, row_y(7), 7, "15.8487"));
    EXPECT_TRUE(drew_text(r, 577, row_y(7), 7, "-AB"));
    EXPECT_TRUE(drew_text(r, 614, row_y(7), 7, " 3"));
    EXPECT_EQ(row_y(7), 31);
    // The instructions, the line's value at its first position and after 30 steps right.
    EXPECT_TRUE(drew_text(r, 332, 168, 7, "Use    &    to select the significant"));
    EXPECT_TRUE(drew_text(r, 332, 178, 7, "factors for the pred. eq, then 'Enter'"));
    EXPECT_TRUE(drew_text(r, 14, 199, 12, "See instructions under graph!"));
    EXPECT_TRUE(drew_text(r, 332, 199, 7, "F value of line is ="));
    EXPECT_TRUE(drew_text(r, 500, 199, 9, "0.00000"));
    EXPECT_TRUE(drew_text(r, 500, 199, 9, "65.1515"));  // (31 - 0.49) / 96 x 205

    const auto& s = r.screen;
    // Frame, bars and the line at x 465 on every row.
    EXPECT_EQ(s.at(377, 100), 3);
    EXPECT_EQ(s.at(600, 157), 3);
    EXPECT_EQ(s.at(530, row_y(1) - 5), 12);  // BC's bar ends at 530 (the full length)
    EXPECT_EQ(s.at(500, row_y(1) - 10), 12);
    EXPECT_EQ(s.at(500, row_y(1) - 1), 12);
    EXPECT_EQ(s.at(442, row_y(7) - 5), 12);  // -AB's short bar ends at 442: redrawn after the line passed
    EXPECT_EQ(s.at(443, row_y(7) - 5), 0);
    for (int p = 1; p <= 7; ++p) {
        EXPECT_EQ(s.at(465, row_y(p) - 5), 9) << p;
        EXPECT_EQ(s.at(464, row_y(p) - 5), 0) << p;
    }
    // After Enter the instructions are gone, the "*" is up, then F9.
    EXPECT_EQ(s.count(332, 158, 638, 177, 0), (638 - 332 + 1) * 20);

    // The equation: columns whose F reaches 65.15 (BC, B, D), and with BC its base factors
    // B and C. BC is sign-flipped in the Taguchi L8.
    const struct {
        int col;
        bool in;
        double coef;
    } terms[] = {{1, false, 0}, {2, true, 2.421875},  {3, false, 0},       {4, true, -1.453125},
                 {5, false, 0}, {6, true, -3.203125}, {7, true, -2.265625}};
    for (const auto& t : terms) {
        EXPECT_EQ(design.pred_terms[t.col].in_model, t.in) << t.col;
        if (t.in) {
            EXPECT_DOUBLE_EQ(design.pred_terms[t.col].coef, t.coef) << t.col;
        }
    }
    // The prediction row: factors of the equation at their centres, the rest marked.
    const double settings[8] = {
        0, vantor::kNotInModel, 2, vantor::kNotInModel, 0, vantor::kNotInModel, vantor::kNotInModel, 25.25};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(sheet.cells[11][c].value, settings[c]) << c;
        EXPECT_TRUE(sheet.cells[11][c].filled) << c;
    }
    EXPECT_TRUE(design.pred_ready);
    // F9: the predicted column and the prediction at the centre (the grand mean).
    const double predicted[8] = {14.015625, 12.984375, 20.734375, 15.953125, 9.484375, 17.515625, 25.265625, 11.421875};
    for (int run = 1; run <= 8; ++run) EXPECT_NEAR(sheet.cells[run][11].value, predicted[run - 1], 1e-9) << run;
    EXPECT_NEAR(sheet.cells[11][8].value, 15.921875, 1e-9);
    EXPECT_FALSE(design.recalc_pending);

    std::vector<std::string> analysis;
    bool on = false;
    for (const std::string& line : r.trace) {
        on = on || line.find("Generating anova data") != std::string::npos;
        if (on) analysis.push_back(line);
    }
    std::string trace;
    for (const std::string& line : analysis) trace += line + "\n";
    kalvemont_test::expect_golden(trace, "vantor/anova_road.trace");
}

// The factors of the equation can be set in the prediction row: B high (3) with C at its
// centre adds B's half effect, and BC (B x C) adds nothing.
TEST(VantorPareto, TypedSettingsArePredictedByF9) {
    const std::string typed = road() + "/ay" + repeat("<Right>", 30) + "<Enter><Esc><Esc><Home>" + repeat("<Left>", 6) +
                              repeat("<Down>", 10) + "3<Enter>";
    for (const char* recalculation : {"<F9>", "/gd"}) {  // the graphs recalculate as F9 does
        run_vantor(typed + recalculation);
        EXPECT_EQ(sheet.cells[11][2].value, 3);
        EXPECT_TRUE(design.pred_ready);
        EXPECT_NEAR(sheet.cells[11][8].value, 15.921875 + 2.421875, 1e-9) << recalculation;
    }
}

// A factor on a product column (C on column 3 of the L4) is a factor like the others: its
// own half effect, its centre in the prediction row, no base factors.
TEST(VantorPareto, AFactorOnAProductColumnKeepsItsSign) {
    run_vantor(to_main_menu() + menu_choice("1") + menu_choice("1") + "3<Enter>n<Enter>" +
               vantor_test::responses_and_default_levels(2, 6) + "<C-R><F9>/ay<Enter>");
    const double e3 = sheet.cells[10][3].value - sheet.cells[9][3].value;
    EXPECT_DOUBLE_EQ(design.pred_terms[3].coef, e3 / 2);
    EXPECT_EQ(sheet.cells[7][3].value, 0);
    EXPECT_EQ(sheet.formats[3].label, "C");
}

TEST(VantorPareto, EnterAtTheFirstPositionTakesEveryColumn) {
    const auto r = run_vantor(road() + "/ay<Enter>");
    for (int c = 1; c <= 7; ++c) EXPECT_TRUE(design.pred_terms[c].in_model) << c;
    // Factors at their centres, interaction columns marked; "*" for the recalculation.
    const double settings[8] = {0, 175, 2, vantor::kNotInModel, 0, vantor::kNotInModel, vantor::kNotInModel, 25.25};
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(sheet.cells[11][c].value, settings[c]) << c;
    EXPECT_TRUE(design.recalc_pending);
    EXPECT_TRUE(drew_text(r, 20, 9, 7, "*"));
    // Left at the first position does nothing; the line cannot pass 95.
    const auto far = run_vantor(road() + "/ay<Left>" + repeat("<Right>", 100) + "<Enter>");
    EXPECT_TRUE(drew_text(far, 500, 199, 9, "201.818"));  // (95 - 0.49) / 96 x 205
    // Only BC reaches it, and brings its base factors B and C.
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(design.pred_terms[c].in_model, c == 2 || c == 4 || c == 6) << c;
}

TEST(VantorPareto, OneReplicateChartsHalfEffects) {
    std::string s = vantor_test::l8_worksheet(1);
    for (const char* y : {"12", "15", "22", "19", "10", "17", "25", "9"}) s += std::string(y) + "<Down>";
    const auto r = run_vantor(s + "<F9>/ay" + repeat("<Right>", 30));
    EXPECT_TRUE(drew_text(r, 316, 199, 7, "D/2 value of line is ="));
    EXPECT_FALSE(r.trace_has("F value of line is ="));
    for (int p = 1; p <= 7; ++p) EXPECT_TRUE(drew_text(r, 321, row_y(p), 7, "0.00000")) << p;
    EXPECT_TRUE(drew_text(r, 378, row_y(1), 7, "3.62500"));  // BC, effect 7.25
    EXPECT_TRUE(drew_text(r, 500, 199, 9, "1.15207"));       // half of (30.51 / 96) x 7.25
}

TEST(VantorPareto, FactorialNamesAndNoSignFlip) {
    const auto r = run_vantor(to_main_menu() + menu_choice("2") + menu_choice("2") + "3<Enter>" +
                              vantor_test::responses_and_default_levels(2, 6) + "<C-R><F9>/ay<Enter>");
    const char* const names[8] = {"", "A", "B", "AB", "C", "AC", "BC", "ABC"};
    int found = 0;
    for (int c = 1; c <= 7; ++c)
        for (int p = 1; p <= 7; ++p) found += drew_text(r, 577, row_y(p), 7, names[c]);
    EXPECT_EQ(found, 7);
    const double e3 = sheet.cells[14][3].value - sheet.cells[13][3].value;
    EXPECT_DOUBLE_EQ(design.pred_terms[3].coef, e3 / 2);
    EXPECT_TRUE(design.pred_terms[3].in_model);
}

TEST(VantorPareto, AFlatChartSelectsOnlyAtTheFirstPosition) {
    std::string s = vantor_test::l8_worksheet(2);
    for (int run = 1; run <= 8; ++run) s += "5<Right>5<Left><Down>";
    auto r = run_vantor(s + "<F9>/ay");
    EXPECT_EQ(r.screen.count(435, 22, 530, 156, 12), 0);  // no bars
    EXPECT_TRUE(drew_text(r, 321, row_y(1), 7, "0.00000"));
    r = run_vantor(s + "<F9>/ay<Enter>");
    for (int c = 1; c <= 7; ++c) EXPECT_TRUE(design.pred_terms[c].in_model) << c;
    r = run_vantor(s + "<F9>/ay<Right><Enter>");
    for (int c = 1; c <= 7; ++c) EXPECT_FALSE(design.pred_terms[c].in_model) << c;
}

// Replicates equal within every run: the deviations are 1e-9, ln(SD) is ln(1e-9) at every
// level and the pooled variance 1e-18, so the F ratios are far too long for their field.
TEST(VantorPareto, EqualReplicatesInEveryRunGiveFRatiosOfAsterisks) {
    std::string s = vantor_test::l8_worksheet(2);
    for (const char* y : {"1", "2", "3", "4", "5", "6", "7", "9"}) s += std::string(y) + "<Right>" + y + "<Left><Down>";
    const auto r = run_vantor(s + "<F9>/ay");
    for (int p = 1; p <= 7; ++p) EXPECT_TRUE(drew_text(r, 321, row_y(p), 7, "*******")) << p;
    EXPECT_TRUE(drew_text(r, 378, row_y(1), 7, "2.12500"));  // A: runs 5-8 (6.75) against 1-4 (2.5)
    for (int c = 1; c <= 7; ++c) {
        EXPECT_NEAR(sheet.cells[16][c].value, std::log(1e-9), 1e-12) << c;
        EXPECT_NEAR(sheet.cells[17][c].value, std::log(1e-9), 1e-12) << c;
    }
    EXPECT_GT(r.screen.count(435, 22, 530, 156, 12), 100);  // the bars are drawn all the same
}

TEST(VantorPareto, LogDeviationAnalysisShowsTheChartOnly) {
    const auto r = run_vantor(road() + "/al");
    EXPECT_TRUE(message(r, "Generating analysis data... "));
    EXPECT_TRUE(drew_text(r, 440, 10, 7, "Ln(S)"));
    EXPECT_FALSE(drew_text(r, 340, 14, 7, "F"));
    EXPECT_TRUE(drew_text(r, 378, row_y(1), 7, "-0.2958"));  // B: ln(SD) falls by 0.59
    EXPECT_TRUE(drew_text(r, 577, row_y(1), 7, "B"));
    EXPECT_FALSE(r.trace_has("See instructions under graph!"));
    EXPECT_FALSE(design.pred_ready);
    EXPECT_EQ(vantor::menus.menu_item, 2);
    EXPECT_EQ(r.screen.count(13, 191, 638, 198, 7), 0);  // the message line cleared
    EXPECT_GT(r.screen.count(435, 22, 530, 156, 12), 100);
}

TEST(VantorPareto, Refusals) {
    const struct {
        std::string keys;
        std::string text;
    } cases[] = {
        {road() + "/dy<Enter>/ay", "Can't display analysis info with wide display! Any key to cont..."},
        {to_main_menu() + menu_choice("1") + menu_choice("3") + "2<Enter>" +
             vantor_test::responses_and_default_levels(2, 6) + "<C-R><F9>/ay",
         "This analysis not supported for more than 2 levels! Any key to cont..."},
        {to_main_menu() + menu_choice("1") + menu_choice("4") + "2<Enter>" +
             vantor_test::responses_and_default_levels(2, 4) + "<C-R><F9>/al",
         "This analysis not supported for Plackett Burman designs! Any key..."},
        {road() + "<Del>/ay", "Must complete entry of replicates! <any key to cont...>"},
    };
    for (const auto& c : cases) {
        const auto r = run_vantor(c.keys + "x");
        EXPECT_TRUE(message(r, c.text)) << c.text;
        EXPECT_FALSE(r.trace_has("Generating a")) << c.text;
        EXPECT_EQ(r.screen.count(13, 191, 638, 198, 7), 0) << c.text;
    }
    EXPECT_EQ(vantor_test::bells(run_vantor(road() + "<Del>/ay")), 1);
}

// The equation belongs to the response type it was made from.
TEST(VantorPareto, ChangingTheResponseTypeEndsTheEquation) {
    const std::string two_types = to_main_menu() + menu_choice("1") + menu_choice("2") +
                                  "3<Enter>2<Enter>2<Enter>2<Enter>" + repeat("<Enter>", 6);
    run_vantor(two_types + "<C-R><F9>/ay<Enter>");
    EXPECT_TRUE(design.pred_ready);
    run_vantor(two_types + "<C-R><F9>/ay<Enter>r2x");
    EXPECT_EQ(design.current_type, 2);
    EXPECT_FALSE(design.pred_ready);
    run_vantor(two_types + "<C-R><F9>/ay<Enter>r1x");
    EXPECT_TRUE(design.pred_ready);
}

}  // namespace
