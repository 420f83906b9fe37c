// The headless clock and the random numbers seeded from it: the same on every run.
#include <gtest/gtest.h>

#include <vector>

#include "platform_run.h"

namespace {

using namespace pcsim;
using platform_test::run_body;
using platform_test::RunOptions;

// Runs small bodies on the headless machine and checks its clock and its random numbers. A body
// stores what it sees in variables captured from the test, which are examined once the run has
// returned. Random sequences are compared as whole lists from separate runs, so equal lists mean
// equal seeds.
TEST(PcsimClock, HeadlessTimeOfDayStartsAtTenAndFollowsTheVirtualClock) {
    std::vector<TimeOfDay> times;
    RunOptions patient;
    // The two delays come to 1234 + 50400000 ms, a little over 14 hours, which a day of 86400000
    // ms covers.
    patient.idle_ms = 3600u * 1000 * 24;  // the run has no keys: let it wait
    const auto run = run_body(
        [&] {
            times.push_back(time_of_day());
            delay(1234);
            times.push_back(time_of_day());
            delay(3600u * 1000 * 14);  // past midnight
            times.push_back(time_of_day());
            return 0;
        },
        "", patient);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(times.size(), 3u);
    const auto as_list = [](const TimeOfDay& t) { return std::vector<int>{t.hour, t.minute, t.second, t.hundredths}; };
    EXPECT_EQ(as_list(times[0]), (std::vector<int>{10, 0, 0, 0}));
    // 1234 ms is one second and 23 hundredths; the last 4 ms are cut off.
    EXPECT_EQ(as_list(times[1]), (std::vector<int>{10, 0, 1, 23}));
    // Fourteen hours after 10:00:01.23 would be 24:00:01.23, so the hour wraps to 0.
    EXPECT_EQ(as_list(times[2]), (std::vector<int>{0, 0, 1, 23}));
}

// Numbers drawn after randomize in one run.
std::vector<double> draws(const RunOptions& options, unsigned delay_first) {
    std::vector<double> out;
    run_body(
        [&] {
            delay(delay_first);
            randomize();
            for (int i = 0; i < 3; ++i) out.push_back(random_real());
            out.push_back(rand15());
            return 0;
        },
        "", options);
    return out;
}

TEST(PcsimRandom, RandomizeGivesTheSameNumbersOnEveryHeadlessRun) {
    RunOptions unseeded;
    unseeded.seed.reset();
    EXPECT_EQ(draws(unseeded, 500), draws(unseeded, 500));
    // The 10 ms between the two runs is one hundredth, the smallest step the time of day has, and
    // it must already change the numbers.
    EXPECT_NE(draws(unseeded, 500), draws(unseeded, 510));  // seeded from the time of day
    RunOptions seeded;
    seeded.seed = 42;
    EXPECT_EQ(draws(seeded, 500), draws(seeded, 9000));  // a fixed seed wins over the clock
    for (double u : draws(seeded, 0)) {
        EXPECT_GE(u, 0.0);
    }
}

TEST(PcsimRandom, Rand15IsTheStandardsExampleGenerator) {
    std::vector<int> got;
    run_body([&] {
        srand15(1);
        for (int i = 0; i < 3; ++i) got.push_back(rand15());
        return 0;
    });
    EXPECT_EQ(got, (std::vector<int>{16838, 5758, 10113}));
}

TEST(PcsimRandom, UniformNumbersStayInTheUnitInterval) {
    // Each starts at the opposite end, so the first number drawn replaces both.
    double low = 1, high = 0;
    run_body([&] {
        srand15(7);
        for (int i = 0; i < 10000; ++i) {
            const double u = random_real();
            low = std::min(low, u);
            high = std::max(high, u);
            const int k = random_below(6);
            EXPECT_GE(k, 0);
            EXPECT_LT(k, 6);
        }
        return 0;
    });
    EXPECT_GE(low, 0.0);
    EXPECT_LT(high, 1.0);
    // Of 10000 even draws about ten fall below 0.001 and ten above 0.999, so these limits show
    // that the whole interval is reached.
    EXPECT_LT(low, 0.001);
    EXPECT_GT(high, 0.999);
}

}  // namespace
