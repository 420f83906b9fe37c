// Graph / Draw as the user meets it: the three main-effect graphs of the typical road, one
// statistic big, the D/2 bars of the factorial variant, bent lines of three-level designs,
// the interaction plot and the refusals; and the geometry the graphs share.
#include <gtest/gtest.h>

#include "analysis/effect_table.h"
#include "analysis/graph_plot.h"
#include "analysis/interaction_plot.h"
#include "core/state.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::RunResult;
using kalvemont_test::script_file;
using vantor::design;
using vantor::effect_table;
using vantor::graph_scale;
using vantor::sheet;
using vantor_test::bells_after;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::menu_choice;
using vantor_test::run_vantor;
using vantor_test::to_main_menu;

// The typical road with its responses recalculated.
std::string road() { return script_file("vantor/typical_road.keys") + "<F9>"; }

// The sixteen responses of the typical road, typed from Y1 of run 1, and F9.
std::string typed_responses() {
    const char* const runs[8][2] = {{"12", "14"}, {"15", "13"}, {"22", "21"}, {"19", "18.5"},
                                    {"10", "11"}, {"17", "16"}, {"25", "24"}, {"9", "8.25"}};
    std::string s;
    for (const auto& run : runs) s += std::string(run[0]) + "<Right>" + run[1] + "<Left><Down>";
    return s + "<F9>";
}

// The factorial 8-run design with three factors at their coded levels and the road's data.
std::string factorial_road() {
    return to_main_menu() + menu_choice("2") + menu_choice("2") + "3<Enter>" +
           vantor_test::responses_and_default_levels(2, 6) + typed_responses();
}

bool message(const RunResult& r, const std::string& text) { return drew_text(r, 14, 199, 7, text); }

// The design column centres for 7 columns: s = 39, h = 19.
int centre(int i) { return 377 + 39 * (i - 1); }

TEST(VantorGraphs, ThreeGraphsOfTheTypicalRoad) {
    // Without F9 first: the command recalculates.
    const auto r = run_vantor(script_file("vantor/typical_road.keys") + "/gd");
    EXPECT_TRUE(message(r, "Generating graph data... "));
    EXPECT_TRUE(message(r, "Select the Draw option to view graphs..."));
    EXPECT_EQ(vantor::menus.menu_item, 6);
    // Titles in the colours of their bands, the scales in light grey.
    EXPECT_TRUE(drew_text(r, 338, 32, 11, "Y"));
    EXPECT_TRUE(drew_text(r, 321, 74, 14, "Ln(S)"));
    EXPECT_TRUE(drew_text(r, 329, 119, 5, "S/N"));
    EXPECT_TRUE(drew_text(r, 321, 10, 7, "19.12"));
    EXPECT_TRUE(drew_text(r, 321, 45, 7, "12.71"));
    EXPECT_TRUE(drew_text(r, 321, 55, 7, "0.000"));
    EXPECT_TRUE(drew_text(r, 321, 90, 7, "-0.59"));
    EXPECT_TRUE(drew_text(r, 321, 100, 7, "29.79"));
    EXPECT_TRUE(drew_text(r, 321, 135, 7, "22.49"));
    // The labels under the columns, once per band.
    const char* const labels[] = {"A", "B", "*", "C", "*", "*", "D"};
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(drew_text(r, centre(i), 145, 7, labels[i - 1])) << i;
    EXPECT_EQ(count_text(r, "text 377 145 7 \"A\""), 3);

    const auto& s = r.screen;
    // Axes: the vertical one at x 361 in three colours, the horizontal ones at 45, 90, 135.
    EXPECT_EQ(s.at(361, 30), 11);
    EXPECT_EQ(s.at(361, 60), 14);
    EXPECT_EQ(s.at(361, 120), 5);
    EXPECT_EQ(s.at(620, 45), 11);
    EXPECT_EQ(s.at(620, 90), 14);
    EXPECT_EQ(s.at(620, 135), 5);
    EXPECT_EQ(s.at(340, 21), 11);  // the bar over Y
    // Column B (centre 416, from x 403 to 437): mean 13.5 -> 18.34375, ln(SD) 0 -> -0.59,
    // S/N 22.49 -> 29.79, each from y(low) to y(high) with a mark at both ends.
    const int lines[3][2] = {{37, 7}, {47, 87}, {132, 92}};
    for (const auto& l : lines) {
        for (int dy : {-1, 0, 1}) {
            EXPECT_EQ(s.at(403, l[0] + dy), 7) << l[0];
            EXPECT_EQ(s.at(437, l[1] + dy), 7) << l[1];
        }
    }
    // The dashed middle line of the mean graph: dashes of 3 pixels every 8 from x 362.
    EXPECT_EQ(s.at(362, 22), 7);
    EXPECT_EQ(s.at(364, 22), 7);
    EXPECT_EQ(s.at(366, 22), 0);
    EXPECT_EQ(s.at(370, 22), 7);

    // The effect rows below the runs (N + 5 on), and the worksheet still in the left half.
    EXPECT_EQ(sheet.cells[13][1].value, 16.8125);
    EXPECT_EQ(sheet.cells[14][2].value, 18.34375);
    EXPECT_TRUE(sheet.cells[20][7].filled);
    EXPECT_GT(s.count(41, 21, 318, 100, 7), 300);
    // The data were recalculated with the command: the "*" is gone.
    EXPECT_EQ(sheet.cells[1][10].value, 13);
    EXPECT_FALSE(design.recalc_pending);
    EXPECT_EQ(s.count(20, 2, 27, 9, 7), 0);
}

TEST(VantorGraphs, OneStatisticBig) {
    auto r = run_vantor(road() + "/gmxd");
    EXPECT_TRUE(drew_text(r, 338, 71, 11, "Y"));
    EXPECT_TRUE(drew_text(r, 321, 10, 7, "19.12"));
    EXPECT_TRUE(drew_text(r, 321, 135, 7, "12.71"));
    EXPECT_FALSE(drew_text(r, 321, 74, 14, "Ln(S)"));
    // B from 13.5 to 18.34375 on base 125, 115 high; the dashed line at 68.
    EXPECT_EQ(r.screen.at(403, 111), 7);
    EXPECT_EQ(r.screen.at(437, 24), 7);
    EXPECT_EQ(r.screen.at(362, 68), 7);
    EXPECT_EQ(r.screen.at(341, 61), 11);
    EXPECT_EQ(r.screen.at(361, 100), 11);

    r = run_vantor(road() + "/glxd");
    EXPECT_TRUE(drew_text(r, 321, 69, 14, "Ln(S)"));
    EXPECT_TRUE(drew_text(r, 321, 135, 7, "-0.59"));
    EXPECT_EQ(r.screen.at(403, 10), 7);   // B low: the maximum, 0
    EXPECT_EQ(r.screen.at(437, 125), 7);  // B high: the minimum
    EXPECT_EQ(r.screen.at(365, 68), 0);   // no dashed line

    r = run_vantor(road() + "/gsxd");
    EXPECT_TRUE(drew_text(r, 329, 69, 5, "S/N"));
    EXPECT_TRUE(drew_text(r, 321, 10, 7, "29.79"));
    EXPECT_TRUE(drew_text(r, 321, 135, 7, "22.49"));
    EXPECT_EQ(r.screen.at(361, 100), 5);
}

// D/2 of column i: an open bar from the base up to its value, the scale from 0.
void expect_open_bar(const kalvemont_test::Image& s, int i, int base, int y) {
    const int xl = centre(i) - 13, xr = centre(i) + 21;
    EXPECT_EQ(s.at(xl, base), 7) << i;
    EXPECT_EQ(s.at(xl, y), 7) << i;
    EXPECT_EQ(s.at((xl + xr) / 2, y), 7) << i;
    EXPECT_EQ(s.at(xr, (y + base) / 2), 7) << i;
    EXPECT_EQ(s.at((xl + xr) / 2, (y + base) / 2 + 1), 0) << i;  // open inside
}

TEST(VantorGraphs, FactorialVariantDrawsHalfEffectsAsBars) {
    auto r = run_vantor(factorial_road() + "/gd");
    EXPECT_TRUE(drew_text(r, 329, 119, 5, "D/2"));
    EXPECT_FALSE(r.trace_has("\"S/N\""));
    EXPECT_TRUE(drew_text(r, 321, 100, 7, "3.203"));  // the largest D/2 (column BC)
    EXPECT_FALSE(r.trace_has("text 321 135 "));       // no minimum
    // BC: 3.203125 reaches the top of the band (132 - 40); B: 2.421875.
    expect_open_bar(r.screen, 6, 132, 92);
    expect_open_bar(r.screen, 2, 132, 102);
    EXPECT_TRUE(design.factorial_variant);
    EXPECT_FALSE(sheet.cells[19][1].filled);  // no S/N rows

    r = run_vantor(factorial_road() + "/gbxd");
    EXPECT_TRUE(drew_text(r, 329, 69, 5, "D/2"));
    EXPECT_TRUE(drew_text(r, 321, 10, 7, "3.203"));
    EXPECT_FALSE(r.trace_has("text 321 135 "));
    expect_open_bar(r.screen, 6, 135, 20);
}

// The pixel of the line of design column i at its level j in the three graphs.
int level_y(int i, int j, int stat, int base) {
    return vantor::plot_y(effect_table.entry[i][j][stat], graph_scale.min[stat], graph_scale.max[stat], base, 40);
}

TEST(VantorGraphs, ThreeLevelLinesBendAtTheMiddleLevel) {
    // L9 with two factors and random responses (Ctrl+R).
    auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("3") + "2<Enter>" +
                        vantor_test::responses_and_default_levels(2, 6) + "<C-R><F9>/gd");
    ASSERT_TRUE(r.trace_has("Generating graph data... "));
    for (int i = 1; i <= 4; ++i) {
        const vantor::GraphColumn g = vantor::graph_column(i, 4);
        EXPECT_EQ(r.screen.at(g.left, level_y(i, 1, 1, 42)), 7) << i;
        EXPECT_EQ(r.screen.at(g.centre, level_y(i, 2, 1, 42)), 7) << i;
        EXPECT_EQ(r.screen.at(g.right, level_y(i, 3, 1, 42)), 7) << i;
        EXPECT_EQ(r.screen.at(g.centre, level_y(i, 2, 3, 132)), 7) << i;
    }
    // L18: the first column drawn straight, the others bent; its middle cells marked.
    r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("6") + "2<Enter>" +
                   vantor_test::responses_and_default_levels(2, 5) + "<C-R><F9>/gd");
    ASSERT_TRUE(r.trace_has("Generating graph data... "));
    const vantor::GraphColumn g1 = vantor::graph_column(1, 8);
    const int yl = level_y(1, 1, 1, 42), yh = level_y(1, 3, 1, 42);
    const int mx = (g1.left + g1.right) / 2, my = (yl + yh) / 2;
    EXPECT_GT(r.screen.count(mx - 1, my - 1, mx + 1, my + 1, 7), 0);
    EXPECT_EQ(sheet.cells[18 + 6][1].value, vantor::kNoMiddleLevel);
    for (int i = 2; i <= 8; ++i) {
        const vantor::GraphColumn g = vantor::graph_column(i, 8);
        EXPECT_EQ(r.screen.at(g.centre, level_y(i, 2, 1, 42)), 7) << i;
    }
}

TEST(VantorGraphs, RefusedWithTheWideWorksheetOrMissingReplicates) {
    auto r = run_vantor(road() + "/dy<Enter>/gd");
    EXPECT_TRUE(message(r, "Can't display graph with wide display! Any key to cont..."));
    EXPECT_FALSE(r.trace_has("Generating graph data"));
    EXPECT_TRUE(message(r, "Select the Draw option to view graphs..."));
    r = run_vantor(road() + "<Del>/gd");
    EXPECT_TRUE(message(r, "Must complete entry of replicates! <any key to cont...>"));
    EXPECT_EQ(bells_after(r, "Must complete entry of replicates!"), 0);
    EXPECT_EQ(r.trace_lines("bell").size(), 1u);
    EXPECT_FALSE(r.trace_has("Generating graph data"));
}

TEST(VantorInteractionPlot, FactorsAAndBOfTheTypicalRoad) {
    // m(-,-) = 13.5 (runs 1, 2), m(-,+) = 20.125, m(+,-) = 13.5, m(+,+) = 16.5625.
    const auto r = run_vantor(road() + "/gix" + "d" + "9<Enter>x" + "1<Enter>2<Enter>");
    EXPECT_TRUE(message(r, "Enter factor 1 column number :"));
    EXPECT_TRUE(message(r, "Invalid main effect column number... Any key to cont..."));
    EXPECT_TRUE(message(r, "Enter factor 2 column number :"));
    EXPECT_TRUE(drew_text(r, 329, 69, 5, "Res"));
    EXPECT_TRUE(drew_text(r, 321, 10, 7, "20.12"));
    EXPECT_TRUE(drew_text(r, 321, 125, 7, "13.50"));
    EXPECT_TRUE(drew_text(r, 437, 145, 7, "Low"));
    EXPECT_TRUE(drew_text(r, 546, 145, 7, "Hi"));
    EXPECT_TRUE(drew_text(r, 497, 145, 7, "A"));
    EXPECT_TRUE(drew_text(r, 558, 129, 7, "B(low)"));
    EXPECT_TRUE(drew_text(r, 409, 14, 7, "B(hi)"));
    const auto& s = r.screen;
    EXPECT_EQ(s.at(500, 125), 7);  // B low: flat at the minimum
    EXPECT_EQ(s.at(449, 10), 7);   // B high from the maximum
    EXPECT_EQ(s.at(554, 72), 7);   // down to 16.5625
    EXPECT_EQ(s.at(449, 11), 7);   // marks
    EXPECT_EQ(s.at(554, 73), 7);
    EXPECT_EQ(s.at(361, 50), 5);
    EXPECT_TRUE(message(r, "Select the Draw option to view graphs..."));
    // No effect rows: the interaction plot does not build the effect table.
    EXPECT_FALSE(sheet.cells[13][1].filled);
}

// The plot recalculates but leaves the worksheet as it was drawn: the means on the screen are
// those before the last response, so the "*" stays until F9 shows the new ones.
TEST(VantorInteractionPlot, AStaleWorksheetKeepsItsRecalculationMark) {
    const std::string typed = script_file("vantor/typical_road.keys");  // ends with a typed response
    auto r = run_vantor(typed + "/gix" + "d" + "1<Enter>2<Enter>");
    ASSERT_TRUE(drew_text(r, 329, 69, 5, "Res"));
    EXPECT_GT(r.screen.count(20, 2, 27, 9, 7), 0);
    EXPECT_EQ(sheet.cells[8][10].value, 8.625);  // recalculated all the same
    r = run_vantor(typed + "/gix" + "d" + "1<Enter>2<Enter><F9>");
    EXPECT_EQ(r.screen.count(20, 2, 27, 9, 7), 0);
}

TEST(VantorInteractionPlot, AbandonedPromptsAndUnsupportedDesigns) {
    auto r = run_vantor(road() + "/gix" + "d" + "1<Enter><Esc>");
    EXPECT_TRUE(message(r, "Enter factor 2 column number :"));
    EXPECT_FALSE(drew_text(r, 329, 69, 5, "Res"));
    EXPECT_TRUE(message(r, "Select the Draw option to view graphs..."));
    // Twelve runs (Plackett-Burman): refused without a prompt.
    r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("4") + "2<Enter>" +
                   vantor_test::responses_and_default_levels(1, 4) + "<C-R>/gixd");
    EXPECT_TRUE(message(r, "Interaction plots not supported for this design... Any key to cont."));
    EXPECT_FALSE(r.trace_has("Enter factor 1"));
}

TEST(VantorInteractionPlot, TheSameColumnTwiceShowsItsMainEffect) {
    const auto r = run_vantor(road() + "/gix" + "d" + "2<Enter>2<Enter>");
    EXPECT_TRUE(drew_text(r, 329, 69, 5, "Res"));
    const vantor::InteractionMeans m = vantor::interaction_means(2, 2);
    EXPECT_DOUBLE_EQ(m.m[0][0], 13.5);
    EXPECT_DOUBLE_EQ(m.m[0][1], 13.5);
    EXPECT_DOUBLE_EQ(m.m[1][0], 18.34375);
    EXPECT_DOUBLE_EQ(m.m[1][1], 18.34375);
}

TEST(VantorGraphGeometry, ColumnsAndPlottedValues) {
    // Fifteen columns: s = 18, h = 9, the first centre at 367.
    const vantor::GraphColumn g = vantor::graph_column(1, 15);
    EXPECT_EQ(g.centre, 367);
    EXPECT_EQ(g.left, 364);
    EXPECT_EQ(g.right, 378);
    EXPECT_EQ(vantor::graph_column(15, 15).centre, 367 + 14 * 18);
    EXPECT_EQ(vantor::graph_column(1, 7).centre, 377);
    // Exactly from the minimum to the maximum, rounded; a flat range on the base.
    EXPECT_EQ(vantor::plot_y(10, 10, 20, 42, 40), 42);
    EXPECT_EQ(vantor::plot_y(20, 10, 20, 42, 40), 2);
    EXPECT_EQ(vantor::plot_y(13.0625, 10, 20, 42, 40), 30);  // 29.75 rounds to 30
    EXPECT_EQ(vantor::plot_y(-3, -3, -3, 132, 40), 132);
    EXPECT_EQ(vantor::plot_y(-3, -4, -2, 125, 115), 68);  // all negative: 67.5 halfway up
}

}  // namespace
