// The X-bar/R chart fed directly with responses on a VGA screen.
#include <gtest/gtest.h>

#include "arbelune_runs.h"
#include "chart/control_chart.h"
#include "pcsim/graphics.h"

namespace {

using arbelune::ControlChart;
using kalvemont_test::RunResult;

// What the chart is fed and what it ended with.
std::vector<int16_t> g_values;
// Like g_values, set by chart_with() before the run, because chart_program() has the form of
// main() and gets no chart data through its arguments.
bool g_goal = true;
struct Points {
    int count = 0;
    std::vector<int> x, xbar, range;
} g_points;

// Stands in for a whole program: it opens the screen, feeds the chart and copies the point
// positions into g_points while the chart still exists. The tests read them after the run.
int chart_program(int, char**) {
    int driver = pcsim::VGA, mode = pcsim::VGAHI;
    pcsim::initgraph(&driver, &mode, "");
    pcsim::setpalette(14, 0);
    // The whole screen is filled with colour 7 first, so pixels of colour 4 or 14 counted later
    // come from the chart.
    pcsim::setfillstyle(pcsim::SOLID_FILL, 7);
    pcsim::bar(0, 0, 639, 479);
    ControlChart chart(arbelune::ChartScale{}, g_goal);
    for (int16_t y : g_values) chart.add_value(y);
    // Starts from an empty record; otherwise the positions of an earlier run in the same test
    // would stay in front.
    g_points = Points{};
    g_points.count = chart.points();
    for (int i = 0; i < chart.points(); ++i) {
        g_points.x.push_back(chart.x_position(i));
        g_points.xbar.push_back(chart.xbar_position(i));
        g_points.range.push_back(chart.range_position(i));
    }
    return 0;
}

// Each call replaces g_points, so a test must read the positions of one run before it starts the
// next.
RunResult chart_with(const std::vector<int16_t>& values, bool goal = true) {
    g_values = values;
    g_goal = goal;
    return kalvemont_test::run_headless(chart_program, "");
}

// n subgroups of five equal values.
std::vector<int16_t> subgroups(int n, int16_t value) { return std::vector<int16_t>(5 * n, value); }

// Offset of the chart on the screen. The X box runs from kY0 + 15 to kY0 + 150 (85 to 220) for
// averages 30 to 0, the R box from kY0 + 175 to kY0 + 325 (245 to 395) for ranges 50 to 0.
constexpr int kX0 = 195, kY0 = 70;

TEST(ArbeluneChart, FrameScalesAndGoal) {
    const RunResult r = chart_with({});
    using arbelune_test::drew;
    EXPECT_TRUE(drew(r, kX0 + 23, kY0 + 15, 14, "30"));
    // The middle of the X scale is 15 + 135 / 2 = 82.5, drawn at 82.
    EXPECT_TRUE(drew(r, kX0 + 23, kY0 + 82, 14, "15"));
    EXPECT_TRUE(drew(r, kX0 + 23, kY0 + 150, 14, "0"));
    EXPECT_TRUE(drew(r, kX0 + 23, kY0 + 175, 14, "50"));
    EXPECT_TRUE(drew(r, kX0 + 23, kY0 + 250, 14, "25"));
    EXPECT_TRUE(drew(r, kX0 + 23, kY0 + 325, 14, "0"));
    EXPECT_TRUE(drew(r, kX0 + 30, kY0 + 15, 14, "X CHART"));
    EXPECT_TRUE(drew(r, kX0 + 30, kY0 + 175, 14, "R CHART"));
    EXPECT_TRUE(drew(r, kX0 + 30, kY0 + 345, 14, "GOAL: MINIMIZE X AND MINIMIZE RANGE"));
    const kalvemont_test::Image& s = r.screen;
    // Boxes, long and short ticks on both sides, the ticks above, the dotted centre line.
    EXPECT_EQ(s.count(kX0 + 30, kY0 + 15, kX0 + 400, kY0 + 15, 14), 371);
    // Counts take in both end pixels: 325 - 175 + 1 = 151.
    EXPECT_EQ(s.count(kX0 + 30, kY0 + 175, kX0 + 30, kY0 + 325, 14), 151);
    EXPECT_EQ(s.count(kX0 + 25, kY0 + 250, kX0 + 29, kY0 + 250, 14), 5);
    EXPECT_EQ(s.count(kX0 + 401, kY0 + 250, kX0 + 405, kY0 + 250, 14), 5);
    // The pixel beyond the tick must be clear, which fixes its length at exactly five; the short
    // tick below is held to three in the same way.
    EXPECT_EQ(s.count(kX0 + 24, kY0 + 250, kX0 + 24, kY0 + 250, 14), 0);
    EXPECT_EQ(s.count(kX0 + 27, kY0 + 213, kX0 + 29, kY0 + 213, 14), 3);
    EXPECT_EQ(s.count(kX0 + 26, kY0 + 213, kX0 + 26, kY0 + 213, 14), 0);
    EXPECT_EQ(s.count(kX0 + 67, kY0 + 10, kX0 + 67, kY0 + 14, 14), 5);
    // Ticks stand 37 apart: the tenth is at 67 + 333 = 400, the right edge of the box.
    EXPECT_EQ(s.count(kX0 + 67 + 37 * 9, kY0 + 170, kX0 + 67 + 37 * 9, kY0 + 174, 14), 5);
    const int dots = s.count(kX0 + 31, kY0 + 82, kX0 + 399, kY0 + 82, 14);
    // Of the 369 pixels between the edges some but not all are set, which tells a dotted line from
    // a missing or a solid one.
    EXPECT_GT(dots, 100);
    EXPECT_LT(dots, 300);
    EXPECT_EQ(s.count(kX0 + 29, kY0 + 5, kX0 + 37, kY0 + 5, 14), 9);  // the bar over X
    // The X of the goal text is its sixteenth character, at 30 + 15 * 8 = 150; its bar begins one
    // pixel to the left, as the one in the title does.
    EXPECT_EQ(s.count(kX0 + 149, kY0 + 339, kX0 + 157, kY0 + 339, 14), 9);

    const RunResult second = chart_with({}, false);
    EXPECT_FALSE(second.trace_has("GOAL"));
    EXPECT_EQ(second.screen.count(kX0 + 149, kY0 + 339, kX0 + 157, kY0 + 339, 14), 0);
}

TEST(ArbeluneChart, FourValuesDrawNothingAndTheFifthAPointAtTheRightEdge) {
    const RunResult four = chart_with({3, 9, 1, 7});
    EXPECT_EQ(g_points.count, 0);
    // Colour 4 is used for the points and their line, so none of it means that no point was drawn.
    EXPECT_EQ(four.screen.count(0, 0, 639, 479, 4), 0);

    const RunResult five = chart_with({3, 9, 1, 7, 0});
    ASSERT_EQ(g_points.count, 1);
    // R = 9, X-bar = 4.
    EXPECT_EQ(g_points.x[0], kX0 + 399);
    EXPECT_EQ(g_points.xbar[0], 202);   // 220 - 4 / 30 * 135
    EXPECT_EQ(g_points.range[0], 368);  // 395 - 9 / 50 * 150
    EXPECT_EQ(five.screen.at(kX0 + 399, 202), 4);
    EXPECT_EQ(five.screen.at(kX0 + 399, 368), 4);
    // One pixel in each chart: a single point has no line yet.
    EXPECT_EQ(five.screen.count(0, 0, 639, 479, 4), 2);
}

TEST(ArbeluneChart, AveragesTruncateTowardZeroAndTheEdgesHoldThePoints) {
    // Points stay off the frame: X-bar is held between kY0 + 17 and kY0 + 148, R between kY0 + 176
    // and kY0 + 324. An X-bar of 30 would fall on 220 - 135 = 85, the top edge, and is drawn at
    // 87. In the last case 76 / 5 is cut to 15, giving row 152; 15.2 would give 151.
    const struct {
        std::vector<int16_t> values;
        int xbar_y, range_y;
    } cases[] = {
        {{-3, -3, -3, -3, 2}, kY0 + 148, 380},        // sum -10: X-bar -2, below the chart; R 5
        {{-1, -1, 0, 0, 0}, kY0 + 148, 392},          // X-bar -2/5 = 0: at the bottom edge; R 1
        {{30, 30, 30, 30, 30}, kY0 + 17, kY0 + 324},  // X-bar 30 at the top edge; R 0
        {{0, 60, 0, 0, 0}, 220 - 54, kY0 + 176},      // X-bar 12; R 60 beyond the scale
        {{0, 50, 0, 0, 0}, 220 - 45, kY0 + 176},      // R 50 at its maximum
        {{15, 15, 15, 15, 16}, kY0 + 82, kY0 + 322},
    };
    for (const auto& c : cases) {
        chart_with(c.values);
        // Stops the test when there is no point, since element 0 is read next.
        ASSERT_EQ(g_points.count, 1);
        EXPECT_EQ(g_points.xbar[0], c.xbar_y) << c.values[0] << " " << c.values[1];
        EXPECT_EQ(g_points.range[0], c.range_y) << c.values[0] << " " << c.values[1];
    }
}

TEST(ArbeluneChart, PointsMoveLeftAndTheTwelfthIsDropped) {
    std::vector<int16_t> values;
    // The averages run 0, 3, 6, 9, 12 and over again, with 15 for the last, so a point's height
    // tells which subgroup it belongs to.
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 5; ++k) values.push_back(static_cast<int16_t>(i == 11 ? 15 : 3 * (i % 5)));
    const RunResult r = chart_with(values);
    ASSERT_EQ(g_points.count, 11);
    EXPECT_EQ(g_points.x[0], kX0 + 399);
    EXPECT_EQ(g_points.x[1], kX0 + 400 - 37);
    // Ten steps of 37 from kX0 + 400 lead to kX0 + 30, the left edge, so the oldest point is held
    // one pixel inside it.
    EXPECT_EQ(g_points.x[10], kX0 + 31);
    EXPECT_EQ(g_points.xbar[0], kY0 + 82);   // the newest, X-bar 15
    EXPECT_EQ(g_points.xbar[1], kY0 + 148);  // X-bar 0 from the subgroup before
    EXPECT_EQ(g_points.xbar[10], 206);       // X-bar 3: the second subgroup; the first is gone
    // The red line runs between the points (the newest lies under the dotted centre line).
    EXPECT_EQ(r.screen.at(g_points.x[1], g_points.xbar[1]), 4);
    EXPECT_EQ(r.screen.at(kX0 + 31, 206), 4);
    // With each range 0 the line is flat and fills the inside of the box, the 371 pixels of its
    // width less the two edges.
    EXPECT_EQ(r.screen.count(kX0 + 31, kY0 + 324, kX0 + 399, kY0 + 324, 4), 371 - 2);  // all R 0
}

TEST(ArbeluneChart, TenSubgroupsBelowTheChartAreReportedUntilOneIsInside) {
    const std::string below = "VALUES ARE CONSISTENTLY BELOW CHART";
    // An average of 0 lies on the bottom of the scale and already counts as below; nine in a row
    // are not yet enough.
    const RunResult nine = chart_with(subgroups(9, 0));
    EXPECT_FALSE(nine.trace_has(below));

    std::vector<int16_t> values = subgroups(10, 0);
    const RunResult ten = chart_with(values);
    EXPECT_EQ(arbelune_test::texts_at(ten, 270, 200, 4), std::vector<std::string>{below});
    // Looks at the pixels too: the eight rows around 200 hold the text, so it was really drawn and
    // not only traced.
    EXPECT_GT(ten.screen.count(270, 196, 560, 203, 4), 100);

    const std::vector<int16_t> more = subgroups(5, -4);  // still below: shown once only
    values.insert(values.end(), more.begin(), more.end());
    EXPECT_EQ(arbelune_test::texts_at(chart_with(values), 270, 200, 4).size(), 1u);
    // An average of 10 is inside the scale. The message is then drawn once more in colour 7, the
    // background, which wipes it out.
    const std::vector<int16_t> inside = subgroups(1, 10);
    values.insert(values.end(), inside.begin(), inside.end());
    const RunResult back = chart_with(values);
    EXPECT_EQ(arbelune_test::texts_at(back, 270, 200, 7), std::vector<std::string>{below});
}

TEST(ArbeluneChart, TenSubgroupsAtTheTopAreReported) {
    const std::string above = "VALUES ARE CONSISTENTLY ABOVE CHART";
    EXPECT_FALSE(chart_with(subgroups(9, 30)).trace_has(above));
    // A subgroup inside the scale restarts the count.
    std::vector<int16_t> values = subgroups(9, 40);
    const std::vector<int16_t> tail = subgroups(1, 20);
    values.insert(values.end(), tail.begin(), tail.end());
    values.insert(values.end(), values.begin(), values.begin() + 45);
    EXPECT_FALSE(chart_with(values).trace_has(above));
    // An average of exactly 30 counts as above, and the tenth in a row brings the message, here at
    // row 120 instead of 200.
    const RunResult ten = chart_with(subgroups(10, 30));
    EXPECT_EQ(arbelune_test::texts_at(ten, 270, 120, 4), std::vector<std::string>{above});
}

}  // namespace
