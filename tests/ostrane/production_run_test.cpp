// Production as a user meets it: pieces measured one at a time or continuously, the
// conveyor, the smoke and the X-bar and R strip charts.
#include <gtest/gtest.h>

#include <cmath>

#include "ostrane_runs.h"

namespace {

using kalvemont_test::Image;
using kalvemont_test::read_png;
using kalvemont_test::ScratchFolder;
using kalvemont_test::script_file;
using ostrane_test::picture;
using ostrane_test::run;
using ostrane_test::same_area;
using ostrane_test::shows;
using ostrane_test::thicknesses;

const std::string kStart = "<wait 10>x<wait 10>x";

int expected_class(double shown) {
    const double limited = std::min(0.52, std::max(0.48, shown));
    return static_cast<int>(std::round(100 * (limited - 0.48) + 1));
}

TEST(OstraneProduction, OnePieceModeMeasuresOnePiecePerEnter) {
    const auto result = run(script_file("ostrane/one_piece.keys"));
    EXPECT_EQ(result.status, 3);
    const std::vector<double> shown = thicknesses(result);
    ASSERT_EQ(shown.size(), 3u);
    // The pieces wait on the belt, the newest first, each drawn for its thickness class.
    for (int i = 0; i < 3; ++i) {
        const int slot_x = 438 + 20 * (2 - i) + 16;
        EXPECT_TRUE(shows(result.screen, picture(16 + expected_class(shown[i])), slot_x, 104)) << i;
    }
    EXPECT_TRUE(shows(result.screen, picture(24), 210, 139));
    EXPECT_TRUE(shows(result.screen, picture(6), 252, 143));
}

TEST(OstraneProduction, ReadoutShowsTheRawThicknessWithFourDecimals) {
    const auto result = run(script_file("ostrane/one_piece.keys"));
    for (const std::string& text : ostrane_test::texts_at(result, 540, 140)) {
        ASSERT_EQ(text.size(), 7u) << text;
        EXPECT_EQ(text.substr(0, 2), "0.");
        EXPECT_EQ(text.back(), '"');
    }
    EXPECT_EQ(ostrane_test::texts_at(result, 460, 140), std::vector<std::string>{"Thickness: "});
}

TEST(OstraneProduction, AlloyAt30PercentKeepsEveryPieceWithin0_003OfTheMean) {
    const auto result = run(script_file("ostrane/alloy_low.keys"), 7);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(ostrane_test::texts_at(result, 94, 98).back(), " 30.0 %");
    const std::vector<double> shown = thicknesses(result);
    // Paced by the waits: a piece every six ticks of 101 ms.
    EXPECT_GE(shown.size(), 32u);
    EXPECT_LE(shown.size(), 34u);
    double low = 1, high = 0;
    for (double t : shown) {
        EXPECT_NEAR(t, 0.50445, 0.003 + 0.00005);  // plus the read-out's rounding
        low = std::min(low, t);
        high = std::max(high, t);
    }
    EXPECT_GT(high - low, 0.003);  // and they do scatter
    // Enter ended the run: the switch is back to continuous.
    EXPECT_TRUE(shows(result.screen, picture(22), 210, 139));
}

TEST(OstraneProduction, ContinuousRunShowsTheRunningSwitchUntilEnter) {
    ScratchFolder folder;
    const auto result = run(kStart + "<Down><Down><Down><Down><Enter><wait 5000><shot running.png><wait 10000><Enter>");
    const Image running = read_png("running.png");
    ASSERT_EQ(running.width, 640);
    EXPECT_TRUE(shows(running, picture(23), 210, 139));
    EXPECT_TRUE(shows(running, picture(6), 252, 143));
    EXPECT_TRUE(shows(result.screen, picture(22), 210, 139));
    EXPECT_TRUE(shows(result.screen, picture(6), 252, 143));
    EXPECT_GE(thicknesses(result).size(), 16u);
}

TEST(OstraneProduction, AKeyAfterTheKnobsAnimationIsKept) {
    // A turn waits 101 ms and 50 ms, then discards the keys that came meanwhile.
    struct Case {
        int wait_ms;
        size_t values;
    } cases[] = {{140, 2}, {160, 3}};
    for (const Case& c : cases) {
        const auto result = run(kStart + "<Right><wait " + std::to_string(c.wait_ms) + "><Right>");
        EXPECT_EQ(ostrane_test::texts_at(result, 94, 26).size(), c.values) << c.wait_ms;
    }
}

// The X-bar chart's inside and the range chart's.
constexpr int kXLeft = 58, kXRight = 306, kRLeft = 380, kRRight = 628, kTop = 164, kBase = 196;

TEST(OstraneCharts, FirstXbarAfterTheEighthPieceFirstRangeAfterTheTwelfth) {
    ScratchFolder folder;
    const auto result = run(script_file("ostrane/charts.keys"));
    EXPECT_EQ(thicknesses(result).size(), 12u);
    const Image p0 = read_png("p0.png"), p7 = read_png("p7.png"), p8 = read_png("p8.png"), p11 = read_png("p11.png"),
                p12 = read_png("p12.png");
    ASSERT_EQ(p12.width, 640);
    // Nothing is charted for the first subgroup.
    EXPECT_TRUE(same_area(p0, p7, 0, 163, 639, 199));  // below the switch
    // The second draws an X-bar segment at the right end of its chart, and no range.
    EXPECT_TRUE(same_area(p0, p8, kXLeft, kTop, kXRight - 20, kBase));
    EXPECT_FALSE(same_area(p0, p8, kXRight - 19, kTop, kXRight, kBase));
    EXPECT_TRUE(same_area(p0, p8, 320, 163, 639, 199));
    EXPECT_TRUE(same_area(p8, p11, 0, 163, 639, 199));
    // The third draws the first range segment, and the X-bar chart scrolls by 19 pixels.
    EXPECT_TRUE(same_area(p0, p12, kRLeft, kTop, kRRight - 20, kBase));
    EXPECT_FALSE(same_area(p0, p12, kRRight - 19, kTop, kRRight, kBase));
    for (int x = kXRight - 38; x < kXRight - 19; ++x)
        for (int y = kTop; y <= kBase; ++y) ASSERT_EQ(p12.at(x, y), p8.at(x + 19, y)) << x << " " << y;
}

TEST(OstraneCharts, SegmentsEndAtTheSubgroupsMeanAndRange) {
    // Seed 192 makes the eleventh piece 0.5220: charted and ranged as 0.52.
    const auto result = run(script_file("ostrane/twelve_pieces.keys"), 192);
    const std::vector<double> shown = thicknesses(result);
    ASSERT_EQ(shown.size(), 12u);
    ASSERT_DOUBLE_EQ(shown[10], 0.5220);
    double limited[12];
    for (int i = 0; i < 12; ++i) limited[i] = std::min(0.52, std::max(0.48, shown[i]));
    const auto pixels = [](double v) { return static_cast<int>(std::round(800 * v)); };
    const auto range_of = [&](int first) {
        const double* g = limited + first;
        return *std::max_element(g, g + 4) - *std::min_element(g, g + 4);
    };
    const double xbar2 = (limited[4] + limited[5] + limited[6] + limited[7]) / 4;
    const double xbar3 = (limited[8] + limited[9] + limited[10] + limited[11]) / 4;
    // The X-bar line ends at the third subgroup's mean, after the second's 19 pixels on.
    EXPECT_EQ(ostrane_test::drawn_rows(result.screen, kXRight, kTop, kBase),
              std::vector<int>{kBase - pixels(xbar3 - 0.48)});
    EXPECT_EQ(result.screen.at(kXRight - 19, kBase - pixels(xbar2 - 0.48)), 0);
    // The range line runs from the second subgroup's range to the third's.
    const int r3_row = kBase - pixels(range_of(8));
    EXPECT_EQ(ostrane_test::drawn_rows(result.screen, kRRight, kTop, kBase - 1), std::vector<int>{r3_row});
    EXPECT_EQ(result.screen.at(kRRight - 19, kBase - pixels(range_of(4))), 0);
    // Unlimited, the range would reach two rows higher.
    const double raw_range = shown[10] - *std::min_element(limited + 8, limited + 12);
    EXPECT_EQ(kBase - pixels(raw_range), r3_row - 2);
}

TEST(OstraneCharts, OnePieceRunsKeepTheSubgroupsWholeRange) {
    // Each one-piece start leaves the subgroup's extremes as they were, so the range is
    // that of all four pieces, not of the last alone.
    const auto result = run(script_file("ostrane/twelve_pieces.keys"), 192);
    EXPECT_LT(ostrane_test::drawn_rows(result.screen, kRRight, kTop, kBase - 1).front(), kBase - 8);
}

TEST(OstraneSmoke, PuffsRiseAtTheirOwnPace) {
    // Twelve one-piece runs make 73 ticks: puff 1 rises every 5th, puff 2 every 11th,
    // puff 3 every 7th tick, two pixels at a time.
    const auto result = run(script_file("ostrane/twelve_pieces.keys"), 192);
    EXPECT_TRUE(shows(result.screen, picture(14), 215, 0));  // 14 rises: thinning at the top
    EXPECT_TRUE(shows(result.screen, picture(15), 290, 0));  // 6 rises: thinning at the top
    EXPECT_TRUE(shows(result.screen, picture(5), 388, 12));  // 10 rises from 32
    // A thirteenth piece makes 79 ticks: puffs 1 and 2 have faded and are back at their
    // chimneys, the sky above them clear again.
    const auto more = run(script_file("ostrane/twelve_pieces.keys") + "<wait 3000><Enter>", 192);
    EXPECT_EQ(thicknesses(more).size(), 13u);
    EXPECT_TRUE(shows(more.screen, picture(3), 215, 26));
    EXPECT_TRUE(shows(more.screen, picture(4), 290, 10));
    EXPECT_TRUE(shows(more.screen, picture(5), 388, 10));  // 11 rises from 32
    EXPECT_EQ(more.screen.count(215, 0, 246, 9, 0), 0);
    EXPECT_EQ(more.screen.count(290, 0, 345, 9, 0), 0);
    const auto start = run(kStart);
    EXPECT_TRUE(shows(start.screen, picture(3), 215, 26));
    EXPECT_TRUE(shows(start.screen, picture(4), 290, 10));
    EXPECT_TRUE(shows(start.screen, picture(5), 388, 32));
}

}  // namespace
