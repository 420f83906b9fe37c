// The tail of Student's t distribution against p values worked out apart from the program
// (t_tail_reference.py, SciPy checked by mpmath): every number of degrees of freedom, the far
// tail, and arguments at the ends of the range, which give numbers and never stop the fit.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "program_run.h"
#include "regression/t_distribution.h"

namespace {

using vantor::t_density;
using vantor::t_tail;

struct Reference {
    double t;
    int df;
    double p;  // two-tailed
};

std::vector<Reference> reference_table() {
    std::istringstream in(
        kalvemont_test::read_file(std::string(KALVEMONT_SCRIPTS_DIR) + "/vantor/t_tail_reference.txt"));
    std::vector<Reference> table;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Reference r{};
        fields >> r.t >> r.df >> r.p;
        EXPECT_FALSE(fields.fail()) << line;
        table.push_back(r);
    }
    return table;
}

TEST(VantorTDistribution, TwoTailedPValuesMatchTheReferenceTable) {
    const std::vector<Reference> table = reference_table();
    ASSERT_GT(table.size(), 130u);
    int above_29 = 0;
    for (const Reference& r : table) {
        // Relative everywhere: the smallest reference value (t 40, 300 df) is 2.9e-122.
        EXPECT_NEAR(2 * t_tail(r.t, r.df), r.p, 1e-11 * r.p) << "t " << r.t << ", " << r.df << " df";
        above_29 += r.df > 29;
    }
    EXPECT_GT(above_29, 60);
}

// The wide grid: every number of degrees of freedom to 40, then on to 1000, t from 0.01 to
// 1000 (t_tail_grid_reference.py, mpmath to 50 digits), to the same share as the table above.
// Its far tail goes below the smallest normal double, where the tail may come out as 0.
TEST(VantorTDistribution, TwoTailedPValuesMatchTheWideGrid) {
    std::istringstream in(
        kalvemont_test::read_file(std::string(KALVEMONT_SCRIPTS_DIR) + "/vantor/t_tail_grid_reference.txt"));
    std::string line;
    int rows = 0, df_1000 = 0, t_1000 = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // strtod, which gives 0 for a value below the doubles where a stream would fail.
        char* end = nullptr;
        const double t = std::strtod(line.c_str(), &end);
        const long df = std::strtol(end, &end, 10);
        const double p = std::strtod(end, &end);
        ASSERT_EQ(*end, '\0') << line;
        const double tolerance = p >= DBL_MIN ? 1e-11 * p : DBL_MIN;
        EXPECT_NEAR(2 * t_tail(t, static_cast<int>(df)), p, tolerance) << "t " << t << ", " << df << " df";
        ++rows;
        df_1000 += df == 1000;
        t_1000 += t == 1000;
    }
    EXPECT_GT(rows, 900);
    EXPECT_GT(df_1000, 10);
    EXPECT_GT(t_1000, 70);
}

TEST(VantorTDistribution, ExtremeArgumentsGiveNumbers) {
    EXPECT_EQ(t_tail(INFINITY, 8), 0);
    EXPECT_EQ(t_tail(-INFINITY, 304), 0);
    EXPECT_TRUE(std::isnan(t_tail(NAN, 8)));
    EXPECT_TRUE(std::isnan(t_tail(1, 0)));  // no degrees of freedom: no distribution
    // Far beyond what a fit gives: the tail is there, tiny or exactly 0, never negative.
    const double huge = t_tail(1e300, 3);
    EXPECT_GE(huge, 0);
    EXPECT_LT(huge, 1e-300);
    EXPECT_EQ(t_tail(DBL_MAX, 1000), 0);
    EXPECT_NEAR(t_tail(1e-300, 5), 0.5, 1e-15);
}

TEST(VantorTDistribution, DensityAtEveryNumberOfDegreesOfFreedom) {
    // K = Gamma((v + 1) / 2) / (sqrt(v pi) Gamma(v / 2)), exponent (v + 1) / 2.
    EXPECT_NEAR(t_density(1).constant, 1 / M_PI, 1e-15);
    EXPECT_NEAR(t_density(8).constant, 0.38669902096139318, 1e-15);
    EXPECT_DOUBLE_EQ(t_density(8).exponent, 4.5);
    // Far past the factorials a double holds, towards the normal density's 1 / sqrt(2 pi).
    EXPECT_NEAR(t_density(304).constant, 0.39861433832271160, 1e-15);
    EXPECT_NEAR(t_density(30000).constant, 0.39893895589628207, 1e-15);
    vantor::TDensity d{};
    t_tail(1.6, 304, &d);
    EXPECT_DOUBLE_EQ(d.constant, t_density(304).constant);
    EXPECT_DOUBLE_EQ(d.exponent, 152.5);
}

}  // namespace
