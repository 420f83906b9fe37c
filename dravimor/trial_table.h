// The store of simulated runs that production runs (row 1) and experimental trials
// (rows 1..run_count) fill.
#pragma once

#include <cstdint>

#include "definition.h"

namespace dravimor {

constexpr int kMaxRuns = 200;

struct TrialTable {
    double natural[kMaxRuns + 1][kMaxFactors + 1] = {};  // settings as typed
    double coded[kMaxRuns + 1][kMaxFactors + 1] = {};    // low -1, high +1
    double response[kMaxRuns + 1] = {};
    int16_t run_count = 0;
};

extern TrialTable trials;

// Writes trials.
void reset_trials();
// The setting X of factor i on the coded scale. Reads simulation.
double code_setting(int factor, double setting);
// Puts a setting of factor i into row r, natural and coded. Reads simulation; writes trials.
void set_run_factor(int run, int factor, double setting);

}  // namespace dravimor
