#include "trial_table.h"

namespace dravimor {

TrialTable g_trials;

void reset_trials() { g_trials = TrialTable{}; }

double code_setting(int factor, double setting) {
    const double low = g_sim.low[factor];
    const double high = g_sim.high[factor];
    return 2 * (setting - (low + high) / 2) / (high - low);
}

void set_run_factor(int run, int factor, double setting) {
    g_trials.natural[run][factor] = setting;
    g_trials.coded[run][factor] = code_setting(factor, setting);
}

}  // namespace dravimor
