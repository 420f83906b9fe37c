// The design-of-experiments arithmetic on plain numbers. The four typed designs of
// tests/vantor/effects_reference.py, whose numbers it works out apart from the programs
// (--statistics prints the table below): run means, deviations and the three
// signal-to-noise ratios, the level means of two- and three-level columns, pooled variance,
// F ratios and the order by size. Then the rules at the edges: one replicate, equal
// replicates, blanks, a response of 0, levels without runs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "experiments/effect_anova.h"
#include "experiments/level_means.h"
#include "experiments/run_summary.h"

namespace {

using experiments::Level;
using experiments::LevelMeans;
using experiments::Replicates;
using experiments::RunSummary;
using experiments::SnMode;

// One typed design with its expected results. responses and summaries have one entry per run,
// columns and means one per column, and the characters of a column string follow the same run
// order. The tests pair them by index, so a run added or moved in one list must be added or moved
// in the others.
struct ReferenceDesign {
    const char* name;
    // Must equal the number of response rows: the expected grand mean divides by it. The value 18
    // also marks the design whose first column has no middle level.
    int runs;
    // Decides how a coded 0 is read, as the middle level or as no level, and whether the effect
    // and F ratio test skips the design.
    bool three_levels;
    std::vector<std::vector<double>> responses;
    // For example "--++--++" puts runs 1, 2, 5 and 6 at the low level and runs 3, 4, 7 and 8 at
    // the high level.
    std::vector<std::string> columns;  // the coded level of every run: '-', '0' or '+'
    // Per run: mean, SD, S/N nominal-, smaller- and larger-the-better.
    std::vector<std::array<double, 5>> summaries;
    // [column][Ybar, ln(SD), nominal S/N][low, middle, high]; 0 where there is no middle level.
    std::vector<std::array<std::array<double, 3>, 3>> means;
    // Two-level designs: the pooled variance, the F ratios of the effects on Ybar and the
    // columns (1-based) by size, largest first.
    double pooled_variance;
    // Empty for the three-level designs, as is order, because the test that reads them passes over
    // those designs.
    std::vector<double> f;
    // Columns of equal size stand in column order. In the first design the effects of columns 1
    // and 3 are -1.78125 and +1.78125, so 1 comes before 3.
    std::vector<int> order;
};

// clang-format off
const ReferenceDesign kDesigns[] = {
    {"L8 Taguchi (typical road)", 8, false,
     {{12, 14}, {15, 13}, {22, 21}, {19, 18.5}, {10, 11}, {17, 16}, {25, 24}, {9, 8.25}},
     {"----++++", "--++--++", "--++++--", "-+-+-+-+", "-+-++-+-", "-++--++-", "-++-+--+"},
     {
         {13, 1.41421356237, 19.2685670894, -22.3044892138, 22.2016964207},
         {14, 1.41421356237, 19.9122607569, -22.9446622616, 22.8560299656},
         {21.5, 0.707106781187, 29.6590691549, -26.6511173708, 26.6417221404},
         {18.75, 0.353553390593, 34.4909253111, -25.4607974517, 25.4577091354},
         {10.5, 0.707106781187, 23.434085938, -20.4336227802, 20.394230923},
         {16.5, 0.707106781187, 27.3599788408, -24.3536650661, 24.3377130146},
         {24.5, 0.707106781187, 30.7936216439, -27.7851301174, 27.7778948903},
         {8.625, 0.53033008589, 24.2242567636, -18.7233840506, 18.6905451092},
     },
     {
         {{{16.8125, 0, 15.03125}, {-0.17328679514, 0, -0.418494108393}, {25.8327055781, 0, 26.4529857966}}},
         {{{13.5, 0, 18.34375}, {5.55111512313e-17, 0, -0.591780903533}, {22.4937231563, 0, 29.7919682184}}},
         {{{15.03125, 0, 16.8125}, {-0.0719205181129, 0, -0.51986038542}, {23.5496765635, 0, 28.7360148112}}},
         {{{17.375, 0, 14.46875}, {-0.17328679514, 0, -0.418494108393}, {25.7888359565, 0, 26.4968554181}}},
         {{{14.90625, 0, 16.9375}, {-0.245207313253, 0, -0.34657359028}, {25.1279679622, 0, 27.1577234125}}},
         {{{12.71875, 0, 19.125}, {-0.418494108393, 0, -0.17328679514}, {25.3544587755, 0, 26.9312325991}}},
         {{{18.1875, 0, 13.65625}, {-0.34657359028, 0, -0.245207313253}, {27.9782732213, 0, 24.3074181533}}},
     },
     0.80078125,
     {15.8487804878, 117.195121951, 15.8487804878, 42.1902439024, 20.6097560976, 205, 102.56097561},
     {6, 2, 7, 4, 5, 1, 3}},
    {"L8 factorial, three replicates", 8, false,
     {{3.5, 4, 5.25}, {8, 7.5, 9}, {2, 2.5, 1}, {6, 6, 6.5}, {11, 12.5, 10}, {4.75, 5, 4}, {9.5, 9, 10}, {1.5, 3, 2}},
     {"----++++", "--++--++", "++----++", "-+-+-+-+", "+-+--+-+", "+--++--+", "-++-+--+"},
     {
         {4.25, 0.901387818866, 13.4695449045, -12.6961022151, 12.2085142319},
         {8.16666666667, 0.763762615826, 20.5817286532, -18.2661463432, 18.1674480591},
         {1.83333333333, 0.763762615826, 7.60566075581, -5.74031267728, 3.27902142064},
         {6.16666666667, 0.288675134595, 26.5928219341, -15.8073495402, 15.7826342186},
         {11.1666666667, 1.25830573921, 18.9627474972, -20.9950799373, 20.8504959372},
         {4.58333333333, 0.520416499867, 18.8966077196, -13.2607971555, 13.1033210192},
         {9.5, 0.5, 25.575072019, -19.5624849214, 19.5303669747},
         {2.16666666667, 0.763762615826, 9.05667409877, -7.06148588963, 5.71025757588},
     },
     {
         {{{5.10416666667, 0, 6.85416666667}, {-0.471317377004, 0, -0.34650127324}, {17.0624390619, 0, 18.1227753336}}},
         {{{7.04166666667, 0, 4.91666666667}, {-0.199169398697, 0, -0.618649251547}, {17.9776571936, 0, 17.2075572019}}},
         {{{5.9375, 0, 6.02083333333}, {-0.483827809324, 0, -0.33399084092}, {18.0144594767, 0, 17.1707549189}}},
         {{{6.6875, 0, 5.27083333333}, {-0.209174737157, 0, -0.608643913087}, {16.4032562941, 0, 18.7819581014}}},
         {{{8.75, 0, 3.20833333333}, {-0.493833147783, 0, -0.323985502461}, {22.9280925259, 0, 12.2571218697}}},
         {{{6.02083333333, 0, 5.9375}, {-0.471317377004, 0, -0.34650127324}, {18.1647672869, 0, 17.0204471086}}},
         {{{6.125, 0, 5.83333333333}, {-0.673136503642, 0, -0.144682146602}, {21.1335116443, 0, 14.0517027513}}},
     },
     0.59375,
     {30.9473684211, 45.6315789474, 0.0701754385965, 20.2807017544, 310.333333333, 0.0701754385965, 0.859649122807},
     {5, 2, 1, 4, 7, 3, 6}},
    {"L9, four factors", 9, true,
     {{20, 22}, {31, 29.5}, {25, 27}, {18, 14}, {40, 41}, {33, 30}, {12, 13.5}, {27, 24}, {36, 35}},
     {"---000+++", "-0+-0+-0+", "-0+0+-+-0", "-0++-00+-"},
     {
         {21, 1.41421356237, 23.434085938, -26.4542226935, 26.4148308362},
         {30.25, 1.06066017178, 29.1029823552, -29.6171764203, 29.6064977759},
         {26, 1.41421356237, 25.2891670027, -28.3058866869, 28.2801887698},
         {16, 2.82842712475, 15.0514997832, -24.1497334797, 23.8782773359},
         {40.5, 0.707106781187, 35.1594004208, -32.1497623472, 32.1471146137},
         {31.5, 2.12132034356, 23.434085938, -29.9760478746, 29.9366560173},
         {12.75, 1.06066017178, 21.5986784709, -22.1252052468, 22.065095044},
         {25.5, 2.12132034356, 21.5986784709, -28.1458051601, 28.0856949573},
         {35.5, 0.707106781187, 34.0148670177, -31.0054285001, 31.0019824022},
     },
     {
         {{{25.75, 29.3333333333, 24.5833333333}, {0.250679566129, 0.481728626316, 0.154785541979}, {25.942078432, 24.548328714, 25.7374079865}}},
         {{{16.5833333333, 32.0833333333, 31}, {0.481728626316, 0.154785541979, 0.250679566129}, {20.028088064, 28.620353749, 27.5793733194}}},
         {{{26, 27.25, 26.4166666667}, {0.616883662352, 0.250679566129, 0.0196305059427}, {22.8222834489, 26.0564497187, 27.3490819648}}},
         {{{32.3333333333, 24.8333333333, 22.5}, {-0.115524530093, 0.289940578015, 0.712777686503}, {30.8694511255, 24.711915588, 20.6464484189}}},
     },
     0, {}, {}},
    {"L18, three factors", 18, true,
     {{10, 12}, {14, 13}, {9, 9.5}, {21, 20}, {16, 18}, {11, 10}, {25, 22}, {19, 19.5}, {13, 17}, {8, 7}, {15, 14}, {22, 23}, {18, 16}, {12, 13}, {27, 24}, {20, 21}, {9, 11}, {17, 15}},
     {"---------+++++++++", "---000+++---000+++", "-0+-0+-0+-0+-0+-0+", "-0+-0+0+-+-00+-+-0", "-0+0+--0++-0+-00+-", "-0+0+-+-00+--0++-0", "-0++-00+-0+-+-0-0+", "-0++-0+-0-0+0+-0+-"},
     {
         {11, 1.41421356237, 17.8175537465, -20.8635983067, 20.7200266142},
         {13.5, 0.707106781187, 25.6169753265, -22.6126286879, 22.5887990718},
         {9.25, 0.353553390593, 28.3537345246, -19.326005845, 19.3133164496},
         {20.5, 0.707106781187, 29.2453771777, -26.2376600013, 26.2273258066},
         {17, 1.41421356237, 21.5986784709, -24.623979979, 24.5638697762},
         {10.5, 0.707106781187, 23.434085938, -20.4336227802, 20.394230923},
         {23.5, 2.12132034356, 20.8892321076, -27.4390155049, 27.368238285},
         {19.25, 0.353553390593, 34.7195145467, -25.6893471071, 25.6864171392},
         {15, 2.82842712475, 14.4909253112, -23.5983548234, 23.2894906503},
         {7.5, 0.707106781187, 20.5115252244, -17.5204844782, 17.4432760619},
         {14.5, 0.707106781187, 26.2376600013, -23.2325210017, 23.211864893},
         {22.5, 0.707106781187, 30.0539503188, -27.045794497, 27.0372158398},
         {17, 1.41421356237, 21.5986784709, -24.623979979, 24.5638697762},
         {12.5, 0.707106781187, 24.9485002167, -21.9451434188, 21.9173485483},
         {25.5, 2.12132034356, 21.5986784709, -28.1458051601, 28.0856949573},
         {20.5, 0.707106781187, 29.2453771777, -26.2376600013, 26.2273258066},
         {10, 1.41421356237, 16.9897000433, -20.0432137378, 19.8694901541},
         {16, 1.41421356237, 21.0720996964, -24.0993312333, 24.0314723754},
     },
     {
         {{{15.5, 0, 16.2222222222}, {-0.0704728514146, 0, 0.00654350198091}, {24.0184530166, 0, 23.5840188467}}},
         {{{13.0416666667, 17.1666666667, 17.375}, {-0.34657359028, 0.067577518018, 0.183102048111}, {24.7652331903, 23.7373331242, 22.9011414805}}},
         {{{16.6666666667, 14.4583333333, 16.4583333333}, {0.067577518018, -0.231049060187, 0.067577518018}, {23.2179573175, 25.0185047676, 23.16724571}}},
         {{{16.0833333333, 18.25, 13.25}, {0.298626578205, 0.183102048111, -0.577622650467}, {21.0633157918, 23.4716023985, 26.8687896047}}},
         {{{14.6666666667, 20.2916666667, 12.625}, {0.067577518018, -0.278996072262, 0.115524530093}, {22.3998552844, 28.4133121697, 20.5905403409}}},
         {{{15.0416666667, 14.1666666667, 18.375}, {-0.115524530093, 7.40148683083e-17, 0.0196305059427}, {24.1022471774, 22.6475671588, 24.6538934588}}},
         {{{16.4166666667, 15.0833333333, 16.0833333333}, {0.115524530093, 0.135155036036, -0.34657359028}, {23.0258308736, 21.5066995184, 26.8711774029}}},
         {{{16.0416666667, 15.1666666667, 16.375}, {0.067577518018, 7.40148683083e-17, -0.163471542169}, {22.8863416926, 23.4372837042, 25.0800823981}}},
     },
     0, {}, {}},
};
// clang-format on

// Near to 10 significant digits (the reference prints 12).
void expect_close(double actual, double expected, const std::string& what) {
    // The tolerance is relative above 1 and absolute below it: 2.05e-8 for an F ratio of 205,
    // 1e-10 for a mean near 0. The absolute part lets table entries such as 5.55e-17, which are
    // rounding left over from a sum of 0, match a result of exactly 0 or another tiny remainder.
    EXPECT_NEAR(actual, expected, 1e-10 * std::max(1.0, std::fabs(expected))) << what;
}

// Turns a column string into levels through the library's own decoding, so these tests cover
// level_of_coded as well. A character other than '-' and '+' is coded 0, so a mistyped one would
// pass as a middle level in a three-level design.
std::vector<Level> levels_of(const std::string& column, bool three_levels) {
    std::vector<Level> levels;
    for (char c : column)
        levels.push_back(experiments::level_of_coded(c == '-' ? -1.0 : c == '+' ? 1.0 : 0.0, three_levels));
    return levels;
}

// The value of every run for one statistic, numbered as in the means table: 0 is the mean, 1 is
// ln(SD), 2 is the nominal-the-best ratio. The values come from the expected summaries and not
// from summarize_run, so an error in the run summaries doesn't spread to the level mean test.
std::vector<double> run_statistic(const ReferenceDesign& d, int stat) {
    std::vector<double> values;
    // The logarithm needs an SD above 0, which every run in the table has. A run with equal
    // replicates would give minus infinity here and spoil the level means it enters.
    for (const auto& s : d.summaries) values.push_back(stat == 0 ? s[0] : stat == 1 ? std::log(s[1]) : s[2]);
    return values;
}

// Checks summarize_run against the reference for each run and mode, then checks that
// summarize_array_runs gives the same runs and the right grand mean.
TEST(ExperimentsReference, RunSummariesInTheThreeModesAndTheGrandMean) {
    // The order must follow the last three numbers of a summary, because mode m is compared with
    // entry 2 + m.
    const SnMode modes[] = {SnMode::NominalTheBest, SnMode::SmallerTheBetter, SnMode::LargerTheBetter};
    for (const ReferenceDesign& d : kDesigns) {
        SCOPED_TRACE(d.name);
        for (int m = 0; m < 3; ++m) {
            // Collects the same responses in the form summarize_array_runs takes, where a
            // replicate may also be blank.
            std::vector<Replicates> table;
            for (size_t r = 0; r < d.responses.size(); ++r) {
                const std::string what = "run " + std::to_string(r + 1) + " mode " + std::to_string(int(modes[m]));
                const RunSummary s = experiments::summarize_run(d.responses[r], modes[m]);
                // Tests that the three values are present, not that they differ from 0. It has to
                // stop the test here, since the lines below dereference them.
                ASSERT_TRUE(s.mean && s.sd && s.sn) << what;
                expect_close(*s.mean, d.summaries[r][0], what);
                expect_close(*s.sd, d.summaries[r][1], what);
                expect_close(*s.sn, d.summaries[r][2 + m], what);
                table.emplace_back(d.responses[r].begin(), d.responses[r].end());
            }
            // The whole design: the same runs and the mean of their means.
            const experiments::ArraySummary a = experiments::summarize_array_runs(table, modes[m]);
            ASSERT_EQ(a.status, experiments::ArrayRecalc::Done);
            // Stops before the loop below could index past the end of a.runs.
            ASSERT_EQ(a.runs.size(), d.responses.size());
            double grand = 0;
            for (size_t r = 0; r < d.responses.size(); ++r) {
                const RunSummary s = experiments::summarize_run(d.responses[r], modes[m]);
                // Exact equality is meant, without a tolerance: the array summary has to give the
                // very numbers of the single run, not merely close ones.
                EXPECT_EQ(a.runs[r].mean, s.mean);
                EXPECT_EQ(a.runs[r].sd, s.sd);
                EXPECT_EQ(a.runs[r].sn, s.sn);
                // Adds up the mean of the run means. For the first design the run means sum to
                // 127.375, and 127.375 / 8 = 15.921875.
                grand += d.summaries[r][0] / d.runs;
            }
            ASSERT_TRUE(a.grand_mean);
            expect_close(*a.grand_mean, grand, "grand mean");
        }
    }
}

// Averages each statistic over the runs at each level. In the first design column 1 is low in runs
// 1 to 4, so its low mean of Ybar is (13 + 14 + 21.5 + 18.75) / 4 = 16.8125.
TEST(ExperimentsReference, LevelMeansOfTwoAndThreeLevelColumns) {
    for (const ReferenceDesign& d : kDesigns) {
        SCOPED_TRACE(d.name);
        ASSERT_EQ(d.columns.size(), d.means.size());
        for (size_t i = 0; i < d.columns.size(); ++i) {
            // The 18-run array's first column has two levels only.
            const bool has_middle = d.three_levels && !(d.runs == 18 && i == 0);
            // Decoding goes by the design and not by has_middle. The first column of the 18-run
            // array is thus read as a three-level one, which changes nothing because it holds no
            // 0.
            const std::vector<Level> levels = levels_of(d.columns[i], d.three_levels);
            for (int stat = 0; stat < 3; ++stat) {
                const std::string what = "column " + std::to_string(i + 1) + " statistic " + std::to_string(stat + 1);
                const LevelMeans m = experiments::level_means(levels, run_statistic(d, stat), has_middle);
                expect_close(m.low, d.means[i][stat][0], what + " low");
                expect_close(m.high, d.means[i][stat][2], what + " high");
                // The table's 0 for a missing middle level is a filler. A column without that
                // level must return no value at all, so the filler is not compared.
                ASSERT_EQ(m.middle.has_value(), has_middle) << what;
                if (has_middle) expect_close(*m.middle, d.means[i][stat][1], what + " middle");
            }
        }
    }
}

// Follows the analysis in its order: effects from the level means, pooled variance from the run
// deviations, F ratios from both, and the ranking from the effects alone.
TEST(ExperimentsReference, EffectsPooledVarianceFRatiosAndOrderOfTwoLevelDesigns) {
    for (const ReferenceDesign& d : kDesigns) {
        if (d.three_levels) continue;
        SCOPED_TRACE(d.name);
        std::vector<double> effects, sds;
        // Takes the Ybar row, m[0], and leaves the middle level empty. An effect is the high mean
        // minus the low one, so column 6 of the first design gives 19.125 - 12.71875 = 6.40625.
        for (const auto& m : d.means)
            effects.push_back(experiments::effect(LevelMeans{m[0][0], std::nullopt, m[0][2]}));
        for (const auto& s : d.summaries) sds.push_back(s[1]);
        // Read from the first run, which holds only while all runs of a design have the same
        // number of replicates, as they do here: 2 in the first design, 3 in the second.
        const int replicates = static_cast<int>(d.responses[0].size());
        const std::optional<double> mse = experiments::pooled_variance(sds, replicates);
        ASSERT_TRUE(mse);
        // The mean of the squared deviations. In the first design the run variances sum to
        // 6.40625, and 6.40625 / 8 = 0.80078125.
        expect_close(*mse, d.pooled_variance, "pooled variance");
        const std::optional<std::vector<double>> f = experiments::f_ratios(effects, sds, replicates);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->size(), d.f.size());
        // F is runs * replicates / 4 times the squared effect, over the pooled variance. For
        // column 6 of the first design that is 4 * 6.40625 squared = 164.16, and 164.16 /
        // 0.80078125 = 205.
        for (size_t i = 0; i < d.f.size(); ++i) expect_close((*f)[i], d.f[i], "F of column " + std::to_string(i + 1));
        std::vector<int> order;
        // order_by_size returns indices from 0, the table numbers columns from 1.
        for (int i : experiments::order_by_size(effects)) order.push_back(i + 1);
        EXPECT_EQ(order, d.order);
    }
}

// -10 log10 and 10 log10 of the quantities the ratios are defined on.
double minus_db(double x) { return -10 * std::log10(x); }
// Used for the nominal ratio, mean squared over variance: for 10 and 12 that is 121 / 2, or about
// 17.82. The other two ratios are a mean of squares or of inverse squares and take the minus sign.
double db(double x) { return 10 * std::log10(x); }

// Each case gives the replicates, the ratio asked for and the three expected results. An empty
// optional means that the value must be absent, which is a different result from 0: equal
// replicates have an SD of 0, a single one has no SD.
TEST(ExperimentsRunSummary, TheRulesAtTheEdges) {
    const std::optional<double> none;
    const struct {
        const char* what;
        std::vector<double> values;
        // Empty where no ratio is asked for. The mean and the SD must still be worked out then.
        std::optional<SnMode> ratio;
        std::optional<double> mean, sd, sn;
    } cases[] = {
        {"two replicates, nominal", {10, 12}, SnMode::NominalTheBest, 11, std::sqrt(2.0), db(121 / 2.0)},
        {"two replicates, smaller", {10, 12}, SnMode::SmallerTheBetter, 11, std::sqrt(2.0), minus_db(122)},
        {"two replicates, larger",
         {10, 12},
         SnMode::LargerTheBetter,
         11,
         std::sqrt(2.0),
         minus_db((1 / 100.0 + 1 / 144.0) / 2)},
        // A response of 0: its square counts as 1e-9, a very low but finite ratio.
        {"a zero, larger", {0, 10}, SnMode::LargerTheBetter, 5, std::sqrt(50.0), minus_db((1e9 + 0.01) / 2)},
        // A mean of 0 leaves nothing above 0 under the logarithm: it takes 1e-9.
        {"mean 0, nominal", {-1, 1}, SnMode::NominalTheBest, 0, std::sqrt(2.0), db(1e-9)},
        {"negative, smaller", {-3, -5}, SnMode::SmallerTheBetter, -4, std::sqrt(2.0), minus_db(17)},
        // Equal replicates: SD 0 and no ratio in any mode (the ratio cell keeps what it held).
        {"equal, nominal", {5, 5, 5}, SnMode::NominalTheBest, 5, 0, none},
        {"equal, smaller", {5, 5, 5}, SnMode::SmallerTheBetter, 5, 0, none},
        {"equal, larger", {5, 5, 5}, SnMode::LargerTheBetter, 5, 0, none},
        {"one replicate", {7}, SnMode::NominalTheBest, 7, none, none},
        {"no replicates", {}, SnMode::NominalTheBest, none, none, none},
        // No ratios at all: the factorial variant, central composite designs.
        {"no ratio wanted", {10, 12}, std::nullopt, 11, std::sqrt(2.0), none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RunSummary s = experiments::summarize_run(c.values, c.ratio);
        for (const auto& [got, want] : {std::pair{s.mean, c.mean}, std::pair{s.sd, c.sd}, std::pair{s.sn, c.sn}}) {
            // Presence is compared first and ends the test on a mismatch, so that *got below is
            // read only when it holds a value.
            ASSERT_EQ(got.has_value(), want.has_value());
            if (want) expect_close(*got, *want, "value");
        }
    }
}

// Two ways to treat a blank: summarize_array_runs refuses the whole array, while filled_values
// drops the blank so that the run can be summarized from what remains.
TEST(ExperimentsRunSummary, ABlankRefusesTheArrayAndIsLeftOutOfARun) {
    // The blank is in the last run, after a complete one. This shows that a refusal leaves no
    // results of earlier runs behind.
    const Replicates blank_in_last_run[] = {{1.0, 2.0}, {3.0, std::nullopt}};
    const experiments::ArraySummary refused = experiments::summarize_array_runs(
        {std::begin(blank_in_last_run), std::end(blank_in_last_run)}, SnMode::NominalTheBest);
    EXPECT_EQ(refused.status, experiments::ArrayRecalc::ResponsesMissing);
    EXPECT_TRUE(refused.runs.empty());
    EXPECT_FALSE(refused.grand_mean);
    // No runs is not the same as missing responses: the status is Done, but there is nothing to
    // average and so no grand mean.
    const experiments::ArraySummary empty = experiments::summarize_array_runs({}, SnMode::NominalTheBest);
    EXPECT_EQ(empty.status, experiments::ArrayRecalc::Done);
    EXPECT_FALSE(empty.grand_mean);
    // A central composite run: 4, (empty), 6 is the run 4, 6.
    const std::vector<double> filled = experiments::filled_values({4.0, std::nullopt, 6.0});
    EXPECT_EQ(filled, (std::vector<double>{4, 6}));
    const RunSummary s = experiments::summarize_run(filled, std::nullopt);
    // Compares an optional with a number, so an absent mean fails the check as well.
    EXPECT_EQ(s.mean, 5);
    expect_close(*s.sd, std::sqrt(2.0), "sd");
    EXPECT_TRUE(experiments::filled_values({std::nullopt, std::nullopt}).empty());
}

TEST(ExperimentsLevelMeans, CodedLevelsAndLevelsWithoutRuns) {
    // Only exact codes count: 0.5 and -2 are no level and are not rounded to a near one. A 0 is
    // the middle level in a three-level design and no level in a two-level one.
    const struct {
        double coded;
        bool three_levels;
        Level level;
    } codes[] = {
        {-1, false, Level::Low}, {1, false, Level::High},  {0, true, Level::Middle},
        {0, false, Level::None}, {0.5, true, Level::None}, {-2, true, Level::None},
    };
    for (const auto& c : codes)
        EXPECT_EQ(experiments::level_of_coded(c.coded, c.three_levels), c.level) << c.coded << " " << c.three_levels;

    const Level L = Level::Low, M = Level::Middle, H = Level::High, N = Level::None;
    // In the second case low is (1 + 2) / 2 = 1.5 and high (3 + 6) / 2 = 4.5, while the empty
    // middle level takes (1 + 2 + 3 + 6) / 4 = 3. With no run at any level there is nothing to
    // stand in, and the means are 0.
    const struct {
        const char* what;
        std::vector<Level> levels;
        std::vector<double> values;
        bool has_middle;
        double low;
        std::optional<double> middle;
        double high;
    } cases[] = {
        // A run at no level is left out, also of the mean that stands in for a missing level.
        {"a run at no level", {L, N, H, L}, {1, 100, 5, 3}, false, 2, std::nullopt, 5},
        // An eight-run array said to have three levels: the middle level has no run.
        {"a middle level without runs", {L, L, H, H}, {1, 2, 3, 6}, true, 1.5, 3, 4.5},
        {"a high level without runs", {L, M, L, M}, {1, 2, 3, 6}, true, 2, 4, 3},
        // Middle-level runs where the column has no middle level count for the stand-in only.
        {"middle runs of a two-level column", {L, M, M}, {1, 2, 3}, false, 1, std::nullopt, 2},
        {"no runs at any level", {N, N}, {7, 8}, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelMeans m = experiments::level_means(c.levels, c.values, c.has_middle);
        EXPECT_DOUBLE_EQ(m.low, c.low);
        // Compares two optionals, so a middle mean must be absent where none is expected. Its
        // value is compared exactly, which works because the means in these cases, such as 12 / 4,
        // come out as whole numbers.
        EXPECT_EQ(m.middle, c.middle);
        EXPECT_DOUBLE_EQ(m.high, c.high);
    }
    // The fields are low, middle and high. A response that falls from 5 to 2 has the effect 2 - 5
    // = -3, and the sign must survive in effect.
    const LevelMeans falling{5, std::nullopt, 2};
    EXPECT_EQ(experiments::effect(falling), -3);
    EXPECT_EQ(experiments::half_effect_size(falling), 1.5);  // D/2 has no sign
}

// The variance within runs needs at least two replicates, and without it there is nothing to
// divide the effects by. The ranking needs no variance and works on the effects alone.
TEST(ExperimentsEffectAnova, NoDegreesOfFreedomNoRatiosAndTheOrderOfEqualSizes) {
    // One replicate or no runs: no pooled variance, and so no F ratios.
    EXPECT_FALSE(experiments::pooled_variance({1, 2}, 1));
    EXPECT_FALSE(experiments::pooled_variance({}, 2));
    EXPECT_FALSE(experiments::f_ratios({1, 2}, {1, 2}, 1));
    // The mean of the run variances, whatever the replicates.
    EXPECT_DOUBLE_EQ(*experiments::pooled_variance({1, 3}, 2), 5);
    // Two runs with deviations 1 and 3 give (1 + 9) / 2 = 5. The number of replicates decides
    // whether there is a result but does not change it.
    EXPECT_DOUBLE_EQ(*experiments::pooled_variance({1, 3}, 4), 5);
    // Equal replicates in every run reach the analysis as deviations of 1e-9: huge F ratios.
    const auto tiny = experiments::f_ratios({0.5}, {experiments::kTiny, experiments::kTiny}, 2);
    // Very small deviations must still give ratios: the pooled variance of 1e-18 is above 0 and
    // must not be taken for a missing one.
    ASSERT_TRUE(tiny);
    // 2 runs * 2 replicates / 4 * 0.5 squared over 1e-18 is 2.5e17. At this size the tolerance of
    // expect_close is the relative one.
    expect_close((*tiny)[0], 2 * 2 / 4.0 * 0.25 / 1e-18, "F of equal replicates");
    // By |e|, largest first; equal sizes keep their order, whatever their signs.
    const struct {
        std::vector<double> effects;
        std::vector<int> order;
    } orders[] = {
        {{-3, 3, 1, -5}, {3, 0, 1, 2}},
        {{2, 2, 2}, {0, 1, 2}},
        {{0, 0.5, -0.5, 0}, {1, 2, 0, 3}},
        {{}, {}},
    };
    // The result holds indices from 0. For -3, 3, 1, -5 the largest size is at index 3, then the
    // equal sizes at 0 and 1 in their given order, then index 2. An empty list gives an empty
    // order.
    for (const auto& o : orders) EXPECT_EQ(experiments::order_by_size(o.effects), o.order);
}

}  // namespace
