// The program's own normal integration against known values of the normal distribution.
#include <gtest/gtest.h>

#include <cmath>

#include "normal_math.h"

namespace {

using tolmeric::normal_cdf;
using tolmeric::normal_density;
using tolmeric::simpson_integral;

// The peak is 1 / sqrt(2 pi), and at 2 it is that value times exp(-2). Equal results at 1 and -1
// check the symmetry.
TEST(TolmericNormalMath, DensityIsTheStandardNormal) {
    EXPECT_DOUBLE_EQ(normal_density(0), 0.3989422804014327);
    EXPECT_DOUBLE_EQ(normal_density(1), normal_density(-1));
    EXPECT_NEAR(normal_density(2), 0.05399096651318806, 1e-15);
}

// The area runs from 0 to the second argument, so 1.0 gives 0.8413 - 0.5 = 0.3413. The calls with
// a larger first argument are held to a tighter tolerance.
TEST(TolmericNormalMath, SimpsonIntegralOfTheDensity) {
    EXPECT_NEAR(simpson_integral(10, 1.0), 0.3413447460685429, 1e-7);
    EXPECT_NEAR(simpson_integral(80, 3.0), 0.4986501019683699, 1e-10);
    // Integrating towards a negative bound gives the negative area.
    EXPECT_NEAR(simpson_integral(40, -2.0), -0.4772498680518208, 1e-9);
    EXPECT_EQ(simpson_integral(10, 0.0), 0.0);
}

TEST(TolmericNormalMath, CdfMatchesTheNormalDistribution) {
    struct Case {
        double mean, sd, x, expected;
    };
    // Rows with another mean or deviation reduce to standard ones: (10 - 5) / 2 = 2.5 and (6 - 8)
    // / 1 = -2. The row at 5.9 stays just inside the six deviations where the result becomes
    // exact.
    const Case cases[] = {
        {0, 1, 1, 0.8413447460685429},  {0, 1, -1, 0.15865525393145707}, {3, 1, 0, 0.0013498980316301},
        {5, 2, 10, 0.9937903346742238}, {8, 1, 6, 0.022750131948179},    {0, 1, 5.9, 0.9999999981824},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(normal_cdf(c.mean, c.sd, c.x), c.expected, 1e-9) << c.mean << " " << c.sd << " " << c.x;
}

// Compared without tolerance: 0 and 6 lie ten deviations of 0.3 from the mean 3, and -6.01 is just
// past the cut.
TEST(TolmericNormalMath, CdfIsExactAtTheMeanAndBeyondSixDeviations) {
    EXPECT_EQ(normal_cdf(3, 1, 3), 0.5);
    EXPECT_EQ(normal_cdf(3, 0.3, 0), 0.0);
    EXPECT_EQ(normal_cdf(3, 0.3, 6), 1.0);
    EXPECT_EQ(normal_cdf(0, 1, -6.01), 0.0);
}

}  // namespace
