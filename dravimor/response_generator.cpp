/*
 * Evaluates the quadratic model for one row of the trial table, then adds noise and clamps. The
 * noise spread is sigma times dispersion_scale, which is at least 1.
 */
#include "response_generator.h"

#include "pcsim/random.h"

#include "definition.h"
#include "trial_table.h"

namespace dravimor {

namespace {

double dispersion_scale(const double* x) {
    // Only factors 1..k have settings; any other letter (a damaged file) means none.
    const int d = simulation.dispersion_factor - 'A' + 1;
    if (d < 1 || d > simulation.factor_count) return 1;
    const double xd = x[d];
    const double multiplier = simulation.dispersion_multiplier;
    // With a multiplier of 3 and the high level chosen, a coded setting of 1 gives 3, 0 gives 1.5,
    // and -1 gives 0, which is raised to 1.
    const double m =
        simulation.dispersion_level == kLevelHigh ? ((xd + 1) / 2) * multiplier : ((1 - xd) * multiplier) / 2;
    return m < 1 ? 1 : m;
}

}  // namespace

double generate_response(int run) {
    const int k = simulation.factor_count;
    const double* x = trials.coded[run];
    double linear = 0;
    for (int j = 1; j <= k; ++j) linear += simulation.coef[0][j] * x[j];
    double second = 0;
    for (int i = 1; i <= k; ++i)
        for (int j = i; j <= k; ++j) second += simulation.coef[i][j] * x[i] * x[j];
    const double y0 = (simulation.intercept + linear) + second;

    const double u1 = pcsim::random_real();
    const double u2 = pcsim::random_real();
    // The Box-Muller transform; 1 - u1 keeps the logarithm finite when u1 is 0.
    const double z = std::sqrt(-2 * std::log(1 - u1)) * std::cos(6.2832 * u2);

    double y = y0 + (dispersion_scale(x) * simulation.sigma) * z;
    if (y < simulation.response_low)
        y = simulation.response_low;
    else if (y > simulation.response_high)
        y = simulation.response_high;
    return y;
}

}  // namespace dravimor
