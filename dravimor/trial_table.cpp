/*
 * Keeps the natural and coded settings of a run in step in one shared table.
 */
#include "trial_table.h"

namespace dravimor {

TrialTable trials;

void reset_trials() { trials = TrialTable{}; }

double code_setting(int factor, double setting) {
    const double low = simulation.low[factor];
    const double high = simulation.high[factor];
    // Distance from the midpoint in half ranges: with limits 10 and 30, a setting of 25 gives 2 *
    // 5 / 20 = 0.5. The limits must differ.
    return 2 * (setting - (low + high) / 2) / (high - low);
}

void set_run_factor(int run, int factor, double setting) {
    trials.natural[run][factor] = setting;
    trials.coded[run][factor] = code_setting(factor, setting);
}

}  // namespace dravimor
