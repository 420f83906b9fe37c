// The plots of the model predictor as the user meets them: the factor interaction plot and
// the contour map on F4, the response surface on F5 (in VGA's 640 x 480 mode on VGA
// hardware), each checked against the fitted model worked out apart; the refusal without
// two "C" marks, and a model that does not vary over the plot.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::Image;
using kalvemont_test::RunOptions;
using kalvemont_test::RunResult;
using kalvemont_test::script_file;
using vantor_test::bells;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::run_vantor;

// The L8 predictor with B (row 2) and C (row 4) marked: factor 1 is B from 1 to 3, factor 2
// C from 20 to 40, A stays at its centre 150.
const std::string kMarked = script_file("vantor/predictor_l8.keys") + "<Down><Right><Right><Right>C<Down><Down>C";

// The fitted model with A at its centre, in coded b and c (exact fractions of the L8):
// (1019 + 155 b - 93 c - 205 b c) / 64. Over the square it runs from 11.75 (b = c = -1) to
// 23 (b = 1, c = -1).
double model(double b, double c) { return (1019 + 155 * b - 93 * c - 205 * b * c) / 64; }
constexpr double kMin = 11.75, kMax = 23;

int trace_index(const RunResult& r, const std::string& line, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < r.trace.size(); ++i)
        if (r.trace[i] == line) return static_cast<int>(i);
    return -1;
}

// The mesh in white through the model's points on a screen of bottom row `h_max`:
// x = (a + b) 639 / 2.6625 + 639 / 7.9875, y = h_max - ((b - a) 0.57735 SY + h SY + OY),
// SY = h_max / 2.281, OY = h_max / 3.4214, with a and b the coded B and C from 0 to 1 and h
// the share of the response's range.
void expect_mesh(const kalvemont_test::RunResult& r, int h_max) {
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            const double b = -1 + i * 0.5, c = -1 + j * 0.5;
            const double a01 = (b + 1) / 2, b01 = (c + 1) / 2, h = (model(b, c) - kMin) / (kMax - kMin);
            const int x = static_cast<int>(std::lround((a01 + b01) * 639 / 2.6625 + 639 / 7.9875 + 0.4999));
            const int y = static_cast<int>(std::lround(
                h_max - ((b01 - a01) * 0.57735 * h_max / 2.281 + h * h_max / 2.281 + h_max / 3.4214 + 0.4999)));
            EXPECT_EQ(r.screen.at(x, y), 15) << h_max << ": " << b << " " << c;
        }
}

TEST(VantorModelPlots, TheFactorInteractionPlot) {
    const auto r = run_vantor(kMarked + "<F4>");
    EXPECT_TRUE(drew_text(r, 144, 14, 7, "Factor Interaction Plot"));
    EXPECT_TRUE(drew_text(r, 27, 83, 7, "Y"));
    EXPECT_TRUE(drew_text(r, 60, 192, 7, "1.0000"));
    EXPECT_TRUE(drew_text(r, 218, 192, 7, "2.0000"));
    EXPECT_TRUE(drew_text(r, 377, 192, 7, "3.0000"));
    EXPECT_TRUE(drew_text(r, 320, 192, 7, "B"));
    EXPECT_TRUE(drew_text(r, 500, 14, 7, "C Values"));
    const char* const levels[] = {"11.750", "14.562", "17.375", "20.187", "23.000"};
    const int level_y[] = {181, 142, 103, 64, 24};
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(drew_text(r, 4, level_y[k], 7, levels[k])) << k;
    EXPECT_TRUE(drew_text(r, 462, 85, 15, "A 150.00"));  // the factor outside the plot
    EXPECT_TRUE(drew_text(r, 462, 71, 6, "1 20.000"));
    EXPECT_TRUE(drew_text(r, 462, 31, 10, "5 40.000"));
    EXPECT_EQ(r.screen.at(60, 100), 7);  // the frame
    EXPECT_EQ(r.screen.at(425, 100), 7);
    EXPECT_EQ(r.screen.count(536, 67, 604, 67, 6), 69);  // legend line of curve 1
    // Curve k (C at 20 + 5 (k - 1)) in colour k + 5: 365 points across B from 1 to 3. A
    // point may be covered by a later curve where the curves cross.
    for (int k = 1; k <= 5; ++k) {
        const double c = -1 + (k - 1) * 0.5;
        int own = 0, other = 0;
        for (int i = 1; i <= 365; ++i) {
            const double b = -1 + (i - 1) / 182.0;
            const int y = static_cast<int>(std::lround(175 - (model(b, c) - kMin) / (kMax - kMin) * 155));
            const int colour = r.screen.at(i + 59, y);
            own += colour == k + 5;
            other += colour > k + 5 && colour <= 10;
        }
        EXPECT_GE(own, 350) << k;
        EXPECT_EQ(own + other, 365) << k;
    }
}

TEST(VantorModelPlots, TheContourMapWhereTheModelMeetsItsLevels) {
    const auto r = run_vantor(kMarked + "<F4>x");
    EXPECT_TRUE(drew_text(r, 95, 14, 7, "Contours of Constant Response Values"));
    EXPECT_TRUE(drew_text(r, 4, 181, 7, "20.000"));
    EXPECT_TRUE(drew_text(r, 4, 101, 7, "30.000"));
    EXPECT_TRUE(drew_text(r, 4, 24, 7, "40.000"));
    EXPECT_TRUE(drew_text(r, 27, 83, 7, "C"));
    EXPECT_TRUE(drew_text(r, 320, 192, 7, "B"));
    EXPECT_TRUE(drew_text(r, 500, 14, 7, "Y Values"));
    EXPECT_TRUE(drew_text(r, 462, 71, 1, "1 11.750"));
    EXPECT_TRUE(drew_text(r, 462, 41, 4, "4 20.187"));
    EXPECT_EQ(r.screen.count(536, 66, 602, 68, 1), 101);  // 33 crosses two pixels apart
    // Every point of the 182 x 75 grid: a cross in the colour of the first level it lies on
    // (within |ymax - ymin| / 5000 = 0.00225 of the level), or none.
    const double level[6] = {0, 11.75, 14.5625, 17.375, 20.1875, 23};
    int crosses[6] = {};
    for (int i = 1; i <= 182; ++i) {
        const double b = -1 + (i - 1) * 2.0 / 181;
        for (int j = 1; j <= 75; ++j) {
            const double c = -1 + (j - 1) * 2.0 / 74;
            int expected = 0;
            for (int k = 1; k <= 5 && expected == 0; ++k)
                if (std::fabs((model(b, c) - level[k]) / level[k]) < 0.00225) expected = k;
            const int x = static_cast<int>(std::lround((b + 1) / 2 * 364 + 60));
            const int y = static_cast<int>(std::lround(175 - (c + 1) / 2 * 155));
            const int colour = r.screen.at(x, y);
            if (colour == 15) continue;  // a level's number
            if (expected != 0) {
                EXPECT_EQ(colour, expected) << i << " " << j;
                ++crosses[expected];
            } else {
                EXPECT_TRUE(colour < 1 || colour > 5) << i << " " << j;
            }
        }
    }
    for (int k = 2; k <= 4; ++k) EXPECT_GT(crosses[k], 40) << k;  // lines across the map
    // The numbers of the levels that were met, in white beside their first points.
    EXPECT_GT(r.screen.count(61, 21, 424, 174, 15), 15);
}

TEST(VantorModelPlots, TheResponseSurfaceInVgaHighResolution) {
    auto r = run_vantor(kMarked + "<F5>");
    ASSERT_EQ(r.screen.height, 480);
    const int vga = trace_index(r, "mode VGAHI");
    EXPECT_GT(vga, trace_index(r, "mode EGALO"));
    // The scales in light red, placed for the BGI's top justification.
    EXPECT_TRUE(drew_text(r, 24, 335, 12, "11.750"));  // ymin at (80, 338)
    EXPECT_TRUE(drew_text(r, 24, 231, 12, "Y"));       // halfway up at (80, 234)
    expect_mesh(r, 479);
    // The back edge of the box in light blue above the surface's corner (320, 152); inside
    // the outline the flood fill has erased it down to the floor at (320, 217).
    EXPECT_GT(r.screen.count(320, 10, 320, 145, 9), 120);
    EXPECT_EQ(r.screen.count(300, 160, 340, 215, 9), 0);
    EXPECT_GT(r.screen.count(300, 160, 340, 215, 15), 0);
    // A key: the mode of start-up again and the predictor's screen.
    r = run_vantor(kMarked + "<F5>x");
    EXPECT_EQ(r.screen.height, 200);
    const int back = trace_index(r, "mode EGALO", trace_index(r, "mode VGAHI"));
    ASSERT_GT(back, 0);
    EXPECT_EQ(r.trace[static_cast<size_t>(back - 1)], "mode TEXT");
    EXPECT_GT(trace_index(r, "text 6 10 7 \"                          Vantor Regression Predictor\"", back), back);
    EXPECT_EQ(r.screen.at(0, 100), 10);
    // F6: the worksheet in the mode of start-up, its menus still open.
    r = run_vantor(kMarked + "<F5>x<F6>");
    EXPECT_EQ(r.screen.at(319, 100), 10);
    EXPECT_EQ(vantor::design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Menus);
    EXPECT_TRUE(r.trace_has("text 8 190 7 \"Ybar Anova\""));
}

TEST(VantorModelPlots, TheResponseSurfaceOnEgaKeepsItsMode) {
    RunOptions ega;
    ega.adapter = "ega";
    const auto r = run_vantor(kMarked + "<F5>", ega);
    ASSERT_EQ(r.screen.height, 200);
    EXPECT_FALSE(r.trace_has("mode VGAHI"));
    EXPECT_EQ(r.trace_lines("mode ").size(), 1u);
    EXPECT_TRUE(drew_text(r, 24, 145, 15, "11.750"));  // ymin at (80, 140), bottom justified
    expect_mesh(r, 199);
}

TEST(VantorModelPlots, WithoutTwoMarksTheMessageAndTwoKeys) {
    const std::string predictor = script_file("vantor/predictor_l8.keys");
    auto r = run_vantor(predictor + "<Down><Right><Right><Right>C<F4>x");
    EXPECT_TRUE(
        drew_text(r, 4, 197, 7, "Must have selected 2 coutour plot factors with C in m column. Any key to cont.."));
    EXPECT_EQ(bells(r), 1);
    EXPECT_EQ(count_text(r, "Vantor Regression Predictor"), 1);  // one more key to go
    r = run_vantor(predictor + "<F4>xy");
    EXPECT_EQ(count_text(r, "Vantor Regression Predictor"), 2);
    EXPECT_EQ(r.trace_lines("mode ").size(), 1u);
    // F5 on VGA hardware sets the mode of start-up again.
    r = run_vantor(predictor + "<F5>xy");
    EXPECT_FALSE(r.trace_has("mode VGAHI"));
    const int text = trace_index(r, "mode TEXT");
    ASSERT_GT(text, 0);
    EXPECT_EQ(r.trace[static_cast<size_t>(text + 1)], "mode EGALO");
    EXPECT_EQ(r.screen.at(0, 100), 10);
    // Many times over: the console is left alone (a line end at its last row would scroll it
    // over the graphics screen).
    std::string often = predictor;
    for (int i = 0; i < 29; ++i) often += "<F4>xy";
    r = run_vantor(often + "<F4>");  // the screen under the thirtieth message
    EXPECT_EQ(bells(r), 30);
    EXPECT_GT(r.screen.count(4, 189, 638, 196, 7), 300);
    EXPECT_EQ(r.screen.at(0, 100), 10);
    EXPECT_EQ(r.screen.at(320, 100), 10);
    EXPECT_GT(r.screen.count(7, 2, 600, 10, 7), 100);  // the title
}

TEST(VantorModelPlots, TheDeviationModelsTitles) {
    const std::string deviations =
        script_file("vantor/l8_responses.keys") + "/ams<Enter>n<Enter>y<Enter>" + "<Right><Right><Right>C<Down>C<F4>";
    auto r = run_vantor(deviations);
    EXPECT_TRUE(drew_text(r, 98, 14, 7, "Standard Deviation Interaction Plot"));
    EXPECT_TRUE(drew_text(r, 27, 83, 7, "S"));
    r = run_vantor(deviations + "x");
    EXPECT_TRUE(drew_text(r, 100, 14, 7, "Contours of Constant Std Dev Values"));
    EXPECT_TRUE(drew_text(r, 500, 14, 7, "S Values"));
}

// An L8 of one replicate whose response follows A alone: B and C change nothing.
std::string flat_over_b_and_c() {
    std::string s = vantor_test::l8_worksheet(1);
    for (int run = 1; run <= 8; ++run) s += std::string(run <= 4 ? "5" : "9") + "<Down>";
    return s + "/amm<Enter>n<Enter>y<Enter><Down><Right><Right><Right>C<Down><Down>C";
}

TEST(VantorModelPlots, AModelThatDoesNotVaryOverThePlot) {
    // The interaction plot: every curve on the bottom of the frame.
    auto r = run_vantor(flat_over_b_and_c() + "<F4>");
    EXPECT_TRUE(drew_text(r, 4, 181, 7, "7.0000"));
    EXPECT_TRUE(drew_text(r, 4, 24, 7, "7.0000"));
    EXPECT_EQ(r.screen.count(60, 175, 424, 175, 10), 365);  // the last curve over the others
    // The contour map: every grid point on the first level.
    r = run_vantor(flat_over_b_and_c() + "<F4>x");
    EXPECT_EQ(r.screen.count(61, 21, 424, 174, 2), 0);
    EXPECT_GT(r.screen.count(61, 21, 424, 174, 1), 182 * 70);
    // The surface lies on the floor of the box: the middle of the mesh at (320, 338).
    r = run_vantor(flat_over_b_and_c() + "<F5>");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.screen.at(320, 338), 15);
    EXPECT_EQ(r.screen.at(80, 338), 15);
}

}  // namespace
