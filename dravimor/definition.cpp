/*
 * Owns the one simulation and its status, which the screens change directly. The functions here
 * set defaults, keep the chosen flags and derive completeness and spec limits. reset_definition
 * leaves the flags alone; clear_chosen is the separate step for them.
 */
#include "definition.h"

namespace dravimor {

SimulationDefinition simulation;
DefinitionStatus definition_status;

namespace {

void reset_factor(int i) {
    simulation.factor_type[i] = kQuantitative;
    simulation.low[i] = 0;
    simulation.high[i] = 0;
}

}  // namespace

void init_definition() {
    simulation = SimulationDefinition{};
    definition_status = DefinitionStatus{};
    // Needed because reset_definition below resets types and ranges only up to factor_count.
    for (int i = 1; i <= kMaxFactors; ++i) reset_factor(i);
    reset_definition();
}

void reset_definition() {
    const int16_t k = simulation.factor_count;
    for (std::string& line : simulation.scenario) line.clear();
    // Names go back to their letters for all factors, even those above factor_count.
    for (int i = 1; i <= kMaxFactors; ++i) simulation.factor_name[i] = std::string(1, factor_letter(i));
    for (int i = 1; i <= k && i <= kMaxFactors; ++i) reset_factor(i);
    simulation.response_name = "Response";
    simulation.response_low = -100000;
    simulation.response_high = 100000;
    simulation.intercept = 0;
    for (auto& row : simulation.coef)
        for (double& c : row) c = 0;
    simulation.sigma = 1.0;
    simulation.dispersion_factor = kNoDispersion;
    simulation.dispersion_multiplier = 1.0;
    simulation.dispersion_level = kLevelLow;
    simulation.optimum = 0;
    simulation.objective = kTarget;
    simulation.spec_sds = 1.0;
}

void clear_chosen() {
    definition_status.chosen.fill(false);
    definition_status.complete = false;
}

void update_completeness() {
    bool all = true;
    // Option 6 leaves the menu and defines nothing, so its flag must not count.
    for (int option = 1; option <= 11; ++option)
        if (option != 6) all = all && definition_status.chosen[option];
    definition_status.complete = all;
    // While something is still unchosen, lsl and usl keep their earlier values.
    if (all) compute_spec_limits();
}

void mark_all_chosen() {
    for (int option = 1; option <= 11; ++option)
        if (option != 6) definition_status.chosen[option] = true;
    definition_status.complete = true;
    compute_spec_limits();
}

void compute_spec_limits() {
    // With optimum 50, sigma 2 and spec_sds 1.5 the limits are 47 and 53. They do not follow later
    // changes until this runs again.
    definition_status.lsl = simulation.optimum - simulation.spec_sds * simulation.sigma;
    definition_status.usl = simulation.optimum + simulation.spec_sds * simulation.sigma;
}

char factor_letter(int factor) { return static_cast<char>('A' + factor - 1); }

bool is_qualitative(int factor) { return simulation.factor_type[factor] == kQualitative; }

}  // namespace dravimor
