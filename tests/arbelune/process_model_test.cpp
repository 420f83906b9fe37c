// The airline's factors and its two response models.
#include <gtest/gtest.h>

#include <cmath>

#include "model/factor_table.h"
#include "model/process_model.h"
#include "pcsim/random.h"

namespace {

using namespace arbelune;

// Checks the numbers behind the airline simulations: the factor table a reset loads, the scaling
// of a setting to its range, the random noise, and the flight response built from both. The code
// under test keeps its state in globals (simulation_number, factor_table, chart_scale and the
// generator's seed), so a test sets what it depends on before it calls anything. Tests that need a
// known noise value seed the generator, draw, and seed it again with the same number, which makes
// the second pass meet the same draws.
TEST(ArbeluneFactors, ResetLoadsTheSameFourFactorsForBothSimulations) {
    for (int choice : {0, 1}) {
        reset_factors(choice);
        EXPECT_EQ(simulation_number, choice);
        EXPECT_EQ(factor_table.count, 4);
        struct Expected {
            const char *long_name, *short_name;
            float low, high, step, current;
        } expected[4] = {{"$ ON TRAINING", "$TRAIN", 200, 300, 5, 250},
                         {"# OF JETS", "# JETS", 3, 5, 1, 4},
                         {"# OF EMPLOYEES", "#EMPLY", 10, 20, 1, 15},
                         {"% OVERBOOKED", "%OVERB", 0, 25, 5, 15}};
        for (int i = 0; i < 4; ++i) {
            const FactorRecord& f = factor_table.factors[i];
            EXPECT_EQ(f.long_name, expected[i].long_name);
            EXPECT_EQ(f.short_name, expected[i].short_name);
            EXPECT_EQ(f.low, expected[i].low);
            EXPECT_EQ(f.high, expected[i].high);
            EXPECT_EQ(f.step, expected[i].step);
            EXPECT_EQ(f.current, expected[i].current);
        }
        // The unused slots have empty names, and their four numbers are checked through their sum,
        // which is 4 when each is 1.
        for (int i = 4; i < kFactorSlots; ++i) {
            const FactorRecord& f = factor_table.factors[i];
            EXPECT_TRUE(f.long_name.empty() && f.short_name.empty());
            EXPECT_EQ(f.low + f.high + f.step + f.current, 4.0f);
        }
        EXPECT_EQ(chart_scale.x_min, 0);
        EXPECT_EQ(chart_scale.x_middle, 15);
        EXPECT_EQ(chart_scale.x_max, 30);
        EXPECT_EQ(chart_scale.r_max, 50);
    }
}

// The expected values fit (value - low) / half range - 1. For 15 in 0..25 that is 15 / 12.5 - 1 =
// 0.2. Measuring from the low end matters for the empty range: 5 in 5..5 gives 0 / 1 - 1 = -1,
// where measuring from the middle would give 0.
TEST(ArbeluneModel, CodedValueOfTheRange) {
    const struct {
        float low, high, value, coded;
    } cases[] = {
        {200, 300, 250, 0}, {200, 300, 300, 1}, {3, 5, 3, -1},
        {0, 25, 15, 0.2f},  {10, 20, 10, -1},   {5, 5, 5, -1},  // an empty range counts as half-range 1
        {5, 5, 7, 1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(coded_value(c.low, c.high, c.value), c.coded) << c.low << " " << c.value;
    EXPECT_EQ(half_range(200, 300), 50.0f);
    EXPECT_EQ(half_range(4, 4), 1.0f);
}

TEST(ArbeluneModel, NoiseLiesOnItsGridOfTenThousandPoints) {
    pcsim::srand15(12345);
    // Both start outside the noise's range, so the first draw replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 20000; ++i) {
        const float n = uniform_noise();
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
        // Undoes the noise formula to get back the whole number it was made from: noise 0 gives
        // 5000. The tolerance absorbs float rounding.
        const double grid = (n * 0.68 + 1) / 2 * 10000;
        EXPECT_NEAR(grid, std::round(grid), 0.01) << n;
    }
    EXPECT_GE(lowest, -1.4705883f);
    EXPECT_LE(highest, 1.4702942f);
    // The run must also come close to both ends. Noise below -1.46 needs a grid point of 35 or
    // less out of 10000, and the fixed seed makes the outcome repeatable.
    EXPECT_LT(lowest, -1.46f);
    EXPECT_GT(highest, 1.46f);
    // The ends of the grid: rand 0 and rand 32767.
    EXPECT_FLOAT_EQ((0.0f * 2 - 1) / 0.68f, -1.470588f);
    // 32767 * 10000 / 32768 truncates to 9999, not 10000, so the upper end lies slightly nearer
    // zero than the lower.
    EXPECT_FLOAT_EQ((9999 / 10000.0f * 2 - 1) / 0.68f, 1.470294f);
}

TEST(ArbeluneModel, NoiseFollowsTheGeneratorDrawForDraw) {
    pcsim::srand15(99);
    std::vector<int> draws;
    for (int i = 0; i < 50; ++i) draws.push_back(pcsim::rand15());
    pcsim::srand15(99);
    for (int r : draws) {
        // Integer division drops the fraction: a draw of 16384 gives 5000, hence noise 0. If
        // uniform_noise took more or less than one draw, the two sequences would drift apart.
        const int u = r * 10000 / 32768;
        EXPECT_FLOAT_EQ(uniform_noise(), (static_cast<float>(u) / 10000.0f * 2.0f - 1.0f) / 0.68f);
    }
}

// The response is the mean part plus the noise times its scale; overbooking never counts.
TEST(ArbeluneModel, BothSimulationsAndTheirFactors) {
    // The rows for simulation 0 fit mean 35 - 33a and scale 10.5 - 6.5c; with a = 0.2 and c = 0.5
    // that is 28.4 and 7.25. The rows for simulation 1 fit 50 + 47b and 12.5 - 10.5c.
    const struct {
        int simulation;
        float a, b, c, d, mean, scale;
    } cases[] = {
        {0, 0, 0, 0, 0, 35, 10.5f},  // the defaults: 19.56 .. 50.44
        {0, 1, 0, -1, 0, 2, 17},     // much training, few employees
        {0, -1, 1, 1, 1, 68, 4},     // jets and overbooking do nothing in #1
        {0, 0.2f, -1, 0.5f, -1, 28.4f, 7.25f},
        {1, 0, 0, 0, 0, 50, 12.5f},
        {1, 0, 1, -1, 0.6f, 97, 23},  // more jets, fewer employees
        {1, 1, -1, 1, -1, 3, 2},      // training does nothing in #2
    };
    for (const auto& c : cases) {
        simulation_number = static_cast<int16_t>(c.simulation);
        for (uint32_t seed : {1u, 7u, 4242u}) {
            pcsim::srand15(seed);
            // Takes the noise by itself first; seeding again lets simulate_flight use the same
            // value, so the mean and scale can be checked exactly.
            const float n = uniform_noise();
            pcsim::srand15(seed);
            EXPECT_NEAR(simulate_flight(c.a, c.b, c.c, c.d), c.mean + n * c.scale, 1e-4)
                << "simulation " << c.simulation << " a " << c.a << " seed " << seed;
            // Exactly one draw a call: the next number is the generator's second.
            pcsim::srand15(seed);
            pcsim::rand15();
            const int second = pcsim::rand15();
            pcsim::srand15(seed);
            simulate_flight(c.a, c.b, c.c, c.d);
            EXPECT_EQ(pcsim::rand15(), second);
        }
    }
    // A number other than 0 or 1 selects no model and yields 0. The global outlives this test, so
    // it is set back afterwards.
    simulation_number = 2;
    EXPECT_EQ(simulate_flight(1, 1, 1, 1), 0.0f);
    simulation_number = 0;
}

// The noise reaches about 1.4706 either way, so the response stays within 35 ± 10.5 * 1.4706, or
// 19.56 to 50.44. The limits leave a hundredth for rounding.
TEST(ArbeluneModel, DefaultSettingsStayWithinTheirSpread) {
    simulation_number = 0;
    pcsim::srand15(3);
    for (int i = 0; i < 5000; ++i) {
        const float y = simulate_flight(0, 0, 0, 0);
        EXPECT_GE(y, 19.55f);
        EXPECT_LE(y, 50.45f);
    }
}

}  // namespace
