/*
 * Computes the quadratic model at the coded settings of a trial row, adds a scaled normal error
 * and clamps the sum.
 */
#include "response_generator.h"

#include "formats/simulation_noise.h"
#include "pcsim/random.h"

#include "definition.h"
#include "trial_table.h"

namespace dravimor {

double generate_response(int run) {
    const int k = simulation.factor_count;
    const double* x = trials.coded[run];
    double linear = 0;
    for (int j = 1; j <= k; ++j) linear += simulation.coef[0][j] * x[j];
    double second = 0;
    // Starting j at i takes each pair of factors once and includes the squares, where j equals i.
    for (int i = 1; i <= k; ++i)
        for (int j = i; j <= k; ++j) second += simulation.coef[i][j] * x[i] * x[j];
    const double y0 = (simulation.intercept + linear) + second;

    const double u1 = pcsim::random_real();
    const double u2 = pcsim::random_real();
    // Box-Muller turns the two uniform draws into one standard normal value. Using 1 - u1 keeps
    // the logarithm finite when u1 is 0.
    const double z = std::sqrt(-2 * std::log(1 - u1)) * std::cos(6.2832 * u2);

    double y = y0 + (formats::dispersion_scale(simulation, x) * simulation.sigma) * z;
    if (y < simulation.response_low)
        y = simulation.response_low;
    else if (y > simulation.response_high)
        y = simulation.response_high;
    return y;
}

}  // namespace dravimor
