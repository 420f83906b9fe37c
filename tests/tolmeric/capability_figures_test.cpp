// Zmin, Cpk and defects per million for the cases a user checks by hand, and their lines.
#include <gtest/gtest.h>

#include "capability_figures.h"

namespace {

using tolmeric::capability_figures;
using tolmeric::CapabilityFigures;

TEST(TolmericCapabilityFigures, KnownProcesses) {
    struct Case {
        float lsl, usl, mean, sd;
        double zmin, cpk;
        int32_t dpm;
    };
    const Case cases[] = {
        {0, 6, 3, 1, 3, 1, 2699},
        {0, 6, 3, 0.3f, 10, 10.0 / 3, 0},  // both tails beyond six deviations
        {0, 6, 8, 1, 2, 2.0 / 3, 977249},  // mean outside: distance to the nearer limit
        {0, 10, 5, 2, 2.5, 2.5 / 3, 12419},
        {0, 6, 2, 1.5f, 4.0f / 3, 4.0f / 3 / 3.0, 95041},
        // A negative deviation is taken as typed; the figure is capped at a million.
        {0, 6, 3, -1, -3, -1, 1000000},
    };
    for (const Case& c : cases) {
        const CapabilityFigures f = capability_figures(c.lsl, c.usl, c.mean, c.sd);
        EXPECT_NEAR(f.zmin, c.zmin, 1e-6) << c.mean << " " << c.sd;
        EXPECT_NEAR(f.cpk, c.cpk, 1e-6) << c.mean << " " << c.sd;
        EXPECT_EQ(f.dpm, c.dpm) << c.mean << " " << c.sd;
    }
}

TEST(TolmericCapabilityFigures, LinesUseThreeSignificantDigits) {
    const float lsl = -1e9f, usl = 6, mean = 8, sd = 0.125f;
    const auto lines = tolmeric::figure_lines(lsl, usl, mean, sd, capability_figures(lsl, usl, mean, sd));
    const std::vector<std::string> expected = {
        "Mean = 8",   "Std Dev = 0.125",  "LSL = -1e+09", "USL = 6", "Zmin = Sigma Capability = 16",
        "Cpk = 5.33", "D.P.M. = 1000000",
    };
    EXPECT_EQ(lines, expected);
}

TEST(TolmericCapabilityFigures, NumbersTakeTheShorterNotation) {
    const std::pair<float, const char*> cases[] = {
        {1000, "USL = 1000"},          {12345, "USL = 12300"}, {99999, "USL = 1e+05"}, {0.00001234f, "USL = 1.23e-05"},
        {0.000123f, "USL = 0.000123"}, {-2500, "USL = -2500"}, {1e9f, "USL = 1e+09"},  {0.5f, "USL = 0.5"},
    };
    for (const auto& [usl, line] : cases) {
        const auto lines = tolmeric::figure_lines(0, usl, 1, 1, capability_figures(0, usl, 1, 1));
        EXPECT_EQ(lines[3], line) << usl;
    }
}

}  // namespace
