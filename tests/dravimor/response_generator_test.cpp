/*
 * Checks the simulated response of one run: a quadratic model at the coded settings, plus normal
 * noise, clamped to the bounds. The tests change the shared simulation and row 1 of the shared
 * trials, then call generate_response(1) and compare single values or statistics over many draws.
 * The fixture sets up both globals and the seed again before each test, so no test depends on
 * another and the draws repeat exactly.
 */
#include "response_generator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dravimor_test_support.h"
#include "pcsim/random.h"
#include "trial_table.h"

namespace {

using namespace dravimor;

class DravimorResponseGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        simulation = dravimor_test::sample_definition(3);
        // Zeroed so that a test sees only the model terms it sets itself.
        for (auto& row : simulation.coef)
            for (double& c : row) c = 0;
        simulation.intercept = 10;
        simulation.sigma = 1;
        reset_trials();
        pcsim::srand15(7);
    }
    // Row 1 at the coded settings.
    static void at(double a, double b, double c) {
        trials.coded[1][1] = a;
        trials.coded[1][2] = b;
        trials.coded[1][3] = c;
    }
    // Sample standard deviation from running sums; the sum * sum / draws term removes the mean,
    // and taking off the intercept first keeps the squares small, which limits rounding loss. It
    // needs at least two draws.
    static double sd_of(int draws) {
        double sum = 0, squares = 0;
        for (int i = 0; i < draws; ++i) {
            const double y = generate_response(1) - simulation.intercept;
            sum += y;
            squares += y * y;
        }
        return std::sqrt((squares - sum * sum / draws) / (draws - 1));
    }
};

TEST_F(DravimorResponseGenerator, WithoutErrorGivesTheModelExactly) {
    simulation.sigma = 0;
    simulation.coef[0][1] = 2;
    simulation.coef[0][2] = -3;
    simulation.coef[1][1] = 0.5;   // A squared
    simulation.coef[1][3] = 4;     // AC
    simulation.coef[2][3] = -1.5;  // BC
    simulation.coef[2][1] = 99;    // below the diagonal: no meaning
    simulation.coef[0][4] = 99;    // factor 4 is not in a three-factor model
    trials.coded[1][4] = 1;
    at(0.5, -1, 1);
    // The terms are 10 + 1 + 3 + 0.125 + 2 + 1.5 = 17.625; either 99 would show at once if it were
    // read.
    EXPECT_DOUBLE_EQ(10 + 2 * 0.5 - 3 * -1 + 0.5 * 0.25 + 4 * 0.5 * 1 - 1.5 * -1 * 1, generate_response(1));
    at(0, 0, 0);
    EXPECT_DOUBLE_EQ(10, generate_response(1));
}

TEST_F(DravimorResponseGenerator, DrawsTwoUniformNumbersACall) {
    generate_response(1);
    const double third = pcsim::random_real();
    pcsim::srand15(7);
    pcsim::random_real();
    pcsim::random_real();
    EXPECT_EQ(pcsim::random_real(), third);
}

// b0 = 10 and b1 = 2: the high level of A gives 12 plus noise, the low level 8 plus the same
// noise when the generator starts alike.
TEST_F(DravimorResponseGenerator, LinearTermMovesTheResponseByTheCoefficient) {
    simulation.coef[0][1] = 2;
    at(1, 0, 0);
    const double high = generate_response(1);
    pcsim::srand15(7);
    at(-1, 0, 0);
    const double low = generate_response(1);
    EXPECT_NEAR(4.0, high - low, 1e-9);
    // Without this, a generator that added no noise would pass the difference above.
    EXPECT_NE(12.0, high);

    at(1, 0, 0);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) sum += generate_response(1);
    EXPECT_NEAR(12.0, sum / 20000, 0.05);
}

TEST_F(DravimorResponseGenerator, DispersionFactorScalesTheErrorAtItsLevel) {
    struct Case {
        char level;
        double multiplier;
        double a;
        double expected_sd;
    };
    // The expected values fit max(1, M * share), where share runs from 0 at the opposite level to
    // 1 at the named one: 3 * 0.5 = 1.5 at the centre, while M = 0.5 still gives 1.
    const Case cases[] = {
        {kLevelHigh, 3, 1, 3}, {kLevelHigh, 3, -1, 1}, {kLevelHigh, 3, 0, 1.5},
        {kLevelLow, 3, -1, 3}, {kLevelLow, 3, 1, 1},   {kLevelHigh, 0.5, 1, 1},
    };
    simulation.dispersion_factor = 'A';
    for (const Case& c : cases) {
        simulation.dispersion_level = c.level;
        simulation.dispersion_multiplier = c.multiplier;
        at(c.a, 0, 0);
        EXPECT_NEAR(c.expected_sd, sd_of(20000), 0.04 * c.expected_sd)
            << c.level << " M=" << c.multiplier << " A=" << c.a;
    }
    // A dispersion factor of none, or one beyond the three factors in use (whose setting is
    // never asked), leaves the error alone.
    trials.coded[1][4] = trials.coded[1][5] = -1;
    simulation.dispersion_multiplier = 3;
    simulation.dispersion_level = kLevelLow;
    // Factors 4 and 5 sit at the low level named here, so reading either would give 3 instead of
    // 1.
    for (char none : {kNoDispersion, 'D', 'E'}) {
        simulation.dispersion_factor = none;
        at(1, 0, 0);
        EXPECT_NEAR(1.0, sd_of(20000), 0.04) << none;
    }
}

TEST_F(DravimorResponseGenerator, ResponsesAreClampedToTheBounds) {
    simulation.intercept = 0;
    simulation.response_low = 0;
    simulation.response_high = 0.5;
    at(0, 0, 0);
    int zeros = 0, tops = 0;
    for (int i = 0; i < 2000; ++i) {
        const double y = generate_response(1);
        ASSERT_GE(y, 0.0);
        ASSERT_LE(y, 0.5);
        // Exact comparison works because a clamped response is the bound itself.
        zeros += y == 0.0;
        tops += y == 0.5;
    }
    EXPECT_NEAR(1000, zeros, 100);  // every negative draw becomes exactly 0
    EXPECT_NEAR(617, tops, 100);    // P(z > 0.5)
}

}  // namespace
