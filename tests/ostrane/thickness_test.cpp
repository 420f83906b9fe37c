// The process model: thickness from the knobs, its limits, the piece classes, chart pixels.
#include <gtest/gtest.h>

#include "thickness.h"

namespace {

using ostrane::chart_pixels;
using ostrane::limited_thickness;
using ostrane::piece_class;
using ostrane::piece_thickness;

TEST(OstraneThickness, MeanFollowsTheKnobs) {
    struct Case {
        double t, s, a, p, expected;
    } cases[] = {
        {50, 40, 40, 85, 0.50445},  // the start values
        {0, 20, 40, 80, 0.5027},    // every knob at its low end
        {100, 60, 40, 90, 0.5086},  // at the high ends: the interaction 0.0000012 T S = 0.0072
        {0, 60, 40, 80, 0.5147},    // speed alone raises it 0.0003 a rpm
        {100, 20, 40, 90, 0.4918},  // temperature lowers it, and so does pressure
    };
    for (const Case& c : cases)
        EXPECT_NEAR(piece_thickness(c.t, c.s, c.a, c.p, 0.5), c.expected, 1e-12) << c.t << " " << c.s;
}

TEST(OstraneThickness, AlloyOnlyWidensTheScatter) {
    struct Case {
        double alloy, half_width;
    } cases[] = {{30, 0.003}, {40, 0.018}, {50, 0.033}};
    for (const Case& c : cases) {
        EXPECT_NEAR(piece_thickness(50, 40, c.alloy, 85, 0.0), 0.50445 - c.half_width, 1e-12) << c.alloy;
        EXPECT_NEAR(piece_thickness(50, 40, c.alloy, 85, 0.5), 0.50445, 1e-12) << c.alloy;
        EXPECT_NEAR(piece_thickness(50, 40, c.alloy, 85, 0.75), 0.50445 + c.half_width / 2, 1e-12) << c.alloy;
    }
    // At the start values every piece lies in [0.48645, 0.52245).
    EXPECT_NEAR(piece_thickness(50, 40, 40, 85, 0.0), 0.48645, 1e-12);
    EXPECT_LT(piece_thickness(50, 40, 40, 85, 0.999999), 0.52245);
}

TEST(OstraneThickness, SummedInTheFixedOrder) {
    // ((((0.5 - 0.0001 T) + 0.0003 S) + 0.0000012 T S) - 0.00033 (P - 70)) + (A - 28) 0.003 (u - 0.5):
    // here another grouping of the same terms ends ...179 in the last digits.
    EXPECT_EQ(piece_thickness(100, 52, 36, 80.5, 0.51815254839424107), 0.50881066116146167);
}

TEST(OstraneThickness, LimitedToTheChartedRange) {
    EXPECT_EQ(limited_thickness(0.5220), 0.52);
    EXPECT_EQ(limited_thickness(0.55), 0.52);
    EXPECT_EQ(limited_thickness(0.4799), 0.48);
    EXPECT_EQ(limited_thickness(0.5), 0.5);
    EXPECT_EQ(limited_thickness(0.52), 0.52);
    EXPECT_EQ(limited_thickness(0.48), 0.48);
}

TEST(OstraneThickness, ClassIsTheNearestHundredthAbove0_48PlusOne) {
    struct Case {
        double thickness;
        int expected;
    } cases[] = {
        {0.48, 1},   {0.4849, 1}, {0.4851, 2}, {0.4949, 2}, {0.4951, 3}, {0.50445, 3},
        {0.5049, 3}, {0.5051, 4}, {0.5149, 4}, {0.5151, 5}, {0.52, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(piece_class(c.thickness), c.expected) << c.thickness;
    // A raw 0.5220 is classed as its limited 0.52.
    EXPECT_EQ(piece_class(limited_thickness(0.5220)), 5);
}

TEST(OstraneThickness, ChartPixelsAre800AnInchRounded) {
    EXPECT_EQ(chart_pixels(0.0), 0);
    EXPECT_EQ(chart_pixels(0.04), 32);  // the full height of a chart
    EXPECT_EQ(chart_pixels(0.52 - 0.48), 32);
    EXPECT_EQ(chart_pixels(0.0216), 17);   // 17.28
    EXPECT_EQ(chart_pixels(0.0236), 19);   // 18.88
    EXPECT_EQ(chart_pixels(0.02445), 20);  // 19.56
}

}  // namespace
