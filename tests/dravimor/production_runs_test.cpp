// Production runs: the figures directly, and the screen through key scripts.
#include "production_stats.h"

#include <gtest/gtest.h>

#include <numeric>

#include "dravimor_test_support.h"

namespace {

using namespace dravimor;
using dravimor_test::bells;
using dravimor_test::run_script;
using dravimor_test::screen_line;

// Adds up the whole array from index 0, although the classes are numbered from 1, so a response
// counted outside the classes would not go unnoticed if it landed in element 0.
int total(const ProductionSummary& s) { return std::accumulate(s.count.begin(), s.count.end(), 0); }

// The classes divide the span of the responses evenly: (15 - 0) / 15 = 1 wide. A response on a
// boundary belongs to the class above it, so 1 falls in class 2. The maximum would then need a
// sixteenth class and is put in the last one instead.
TEST(DravimorProductionStats, FifteenClassesCountEveryResponse) {
    // Target on 0..14: the classes are 0..1, 1..2, ... 14..15 once 15 is drawn.
    std::vector<double> y;
    for (int i = 0; i <= 15; ++i) y.push_back(i);
    const ProductionSummary s = summarize_production(y, kTarget, 0, 14);
    EXPECT_EQ(0.0, s.minimum);
    EXPECT_EQ(15.0, s.maximum);
    EXPECT_EQ(16, total(s));
    EXPECT_EQ(2, s.count[15]);  // 14 and the largest response, 15
    EXPECT_EQ(10, s.height[15]);
    // Heights are relative to the fullest class, which gets 10: a class with one response beside
    // one with two gets 10 * 1 / 2 = 5.
    EXPECT_EQ(5, s.height[1]);
    EXPECT_EQ(Mark::Lsl, s.mark[1]);
    EXPECT_EQ(Mark::Usl, s.mark[15]);
    EXPECT_EQ(1, s.out_count);  // 15 > USL
}

// A maximum has only a lower limit and a minimum only an upper one, so the other limit gets no
// mark even when it lies inside the span.
TEST(DravimorProductionStats, MarksFollowTheObjective) {
    struct Case {
        char objective;
        double lsl, usl;
        int lsl_class, usl_class;  // 0: no mark
    };
    // These two responses are enough to fix the span at 0 to 15 and so the class width at 1. A
    // limit of 3.5 then lies in class 4 and one of 10.5 in class 11.
    const std::vector<double> y = {0, 15};
    const Case cases[] = {
        {kTarget, 3.5, 10.5, 4, 11},
        {kMaximum, 3.5, 10.5, 4, 0},
        {kMinimum, 3.5, 10.5, 0, 11},
        {kTarget, 5.2, 5.7, 6, 0},  // both in one class: the LSL mark wins
    };
    for (const Case& c : cases) {
        const ProductionSummary s = summarize_production(y, c.objective, c.lsl, c.usl);
        for (int i = 1; i <= kClasses; ++i) {
            // The LSL is tested first because it wins a shared class. A class number of 0 matches
            // nothing, as i starts at 1.
            const Mark expected = i == c.lsl_class ? Mark::Lsl : i == c.usl_class ? Mark::Usl : Mark::None;
            EXPECT_EQ(expected, s.mark[i]) << c.objective << " class " << i;
        }
    }
}

// Rounding halves to the even number would give 2 here instead of 3.
TEST(DravimorProductionStats, BarHeightsRoundHalvesUp) {
    // Four responses in class 1 and one in class 15: 10 * 1 / 4 = 2.5 becomes 3.
    const ProductionSummary s = summarize_production({0, 0, 0, 0, 15}, kMaximum, 0, 100);
    EXPECT_EQ(10, s.height[1]);
    EXPECT_EQ(3, s.height[15]);
    EXPECT_EQ(5, total(s));
}

TEST(DravimorProductionStats, DeviationAndCapability) {
    const ProductionSummary spread = summarize_production({1, 2, 3, 4}, kTarget, 0, 10);
    EXPECT_DOUBLE_EQ(2.5, spread.mean);
    // The deviation divides by n - 1: the squares add up to 5, and the root of 5 / 3 is 1.29099.
    EXPECT_NEAR(1.2909944, spread.sd, 1e-7);
    ASSERT_TRUE(spread.has_cpk);
    // For a target the nearer limit counts: the mean is 2.5 from the LSL and 7.5 from the USL.
    // With kMinimum below, only the USL counts, which gives the larger index.
    EXPECT_NEAR(2.5 / (3 * 1.2909944), spread.cpk, 1e-6);
    EXPECT_NEAR(7.5 / (3 * 1.2909944), summarize_production({1, 2, 3, 4}, kMinimum, 0, 10).cpk, 1e-6);

    const ProductionSummary one = summarize_production({4}, kMaximum, 3, 10);
    // One response leaves n - 1 at 0, so a tiny fixed deviation stands in. The index is still
    // worked out, as (4 - 3) / (3 * 1e-8), about 33 million.
    EXPECT_EQ(1e-8, one.sd);
    EXPECT_TRUE(one.has_cpk);
    EXPECT_NEAR(1 / 3e-8, one.cpk, 1);

    // Equal responses: no spread and no capability index, however the sums round.
    const ProductionSummary flat = summarize_production(std::vector<double>(999, 0.1), kTarget, 0, 1);
    EXPECT_EQ(0.0, flat.sd);
    EXPECT_FALSE(flat.has_cpk);
    EXPECT_FALSE(flat.mean_out);
}

// Every test gets a new folder and a new three-factor definition. Changes to d must come before
// write(), since the script loads prod.sim from the folder and does not see d itself.
class DravimorProductionScreen : public ::testing::Test {
protected:
    kalvemont_test::ScratchFolder folder;
    SimulationDefinition d = dravimor_test::sample_definition(3);
    void write() { dravimor_test::write_simulation("prod.sim", d); }
};

TEST_F(DravimorProductionScreen, OneRunHasNoSpreadAndAHugeCpk) {
    d.sigma = 1;
    d.optimum = 10;
    write();
    const auto run = run_script("production_one_run.keys", true);
    EXPECT_EQ(2, bells(run));  // 0 runs, "x"
    EXPECT_TRUE(run.trace_has("put 26 11 6 \"Enter total number of runs: \""));
    EXPECT_EQ("   1 PRODUCTION RUNS:", screen_line(run, 1));
    EXPECT_EQ("                      Temp:    5.000", screen_line(run, 2));
    EXPECT_EQ("                 Cure Time:    5.000", screen_line(run, 4));
    const std::string summary = screen_line(run, 21);
    EXPECT_EQ(0u, summary.find("Response Mean = "));
    EXPECT_NE(std::string::npos, summary.find("  Std Deviation =   0.000  Cpk = ")) << summary;
    // The limits are 10 - 3 * 1 and 10 + 3 * 1.
    EXPECT_EQ("LSL =     7.000          USL =    13.000               # Out of Spec =   0", screen_line(run, 22));
    EXPECT_EQ("Hit any key to continue...", screen_line(run, 25));
}

TEST_F(DravimorProductionScreen, MaximumMarksOnlyTheLsl) {
    d.sigma = 1;
    d.intercept = 20;
    d.optimum = 13;
    d.objective = kMaximum;
    write();
    const auto run = run_script("production_200_runs.keys", true);
    EXPECT_EQ(" 200 PRODUCTION RUNS:", screen_line(run, 1));
    EXPECT_TRUE(run.trace_has("put 15 19 14 \"LSL\""));
    EXPECT_TRUE(run.trace_has("put 16 18 14 \"┼\""));
    // Rows 8 to 17 are the ten rows of the chart, one for each step of the greatest bar height.
    for (int row = 8; row <= 17; ++row) EXPECT_TRUE(run.trace_has("put 16 " + std::to_string(row) + " 14 \"│\""));
    EXPECT_FALSE(run.trace_has("USL"));
    EXPECT_EQ(0u, screen_line(run, 19).find("Yield"));
    EXPECT_EQ("          LSL =    10.000               # Out of Spec =   0", screen_line(run, 22));
    // The tallest bar reaches row 8.
    EXPECT_NE(std::string::npos, screen_line(run, 8).find("▒▒"));
    EXPECT_EQ(std::string::npos, screen_line(run, 7).find("▒▒"));
}

TEST_F(DravimorProductionScreen, MeanOutOfSpecsShowsNoCpk) {
    d.sigma = 1;
    d.optimum = 30;
    d.spec_sds = 1;
    d.factor_type[1] = kQualitative;
    write();
    const auto run = run_script("production_qualitative.keys", true);
    // After the typed value, running on into the next line.
    EXPECT_TRUE(run.trace_has("put 68 7 6 \"You must use \""));
    // The first part of the message, 13 characters from column 68, ends exactly at column 80, so
    // the rest begins at column 1 of the next row.
    EXPECT_TRUE(run.trace_has("put 1 8 6 \"either the lower or upper Bounds for qualitative factors!\""));
    EXPECT_EQ(1, bells(run));  // 11 is above the range
    EXPECT_EQ("                      Temp:    0.000", screen_line(run, 2));
    const std::string summary = screen_line(run, 21);
    EXPECT_NE(std::string::npos, summary.find(" Mean is out of Specs")) << summary;
    EXPECT_EQ(std::string::npos, summary.find("Cpk"));
    // The limits are 30 - 1 and 30 + 1. The coefficients 1, 2 and 4 lift the response to 17 at
    // most before the error, far below 29.
    EXPECT_EQ("LSL =    29.000          USL =    31.000               # Out of Spec =  50", screen_line(run, 22));
}

TEST_F(DravimorProductionScreen, EqualResponsesShowNoCpk) {
    d.optimum = 16;  // sigma 0: every run gives 10 + 0 + 2 + 4
    write();
    const auto run = run_script("production_flat.keys", true);
    EXPECT_EQ("Response Mean =    16.000  Std Deviation =   0.000", screen_line(run, 21));
    // With sigma 0 both limits fall on the optimum, 16. The responses lie exactly on them, and a
    // response equal to a limit is not out of spec.
    EXPECT_EQ("LSL =    16.000          USL =    16.000               # Out of Spec =   0", screen_line(run, 22));
}

}  // namespace
