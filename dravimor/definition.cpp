#include "definition.h"

namespace dravimor {

SimulationDefinition g_sim;
DefinitionStatus g_status;

namespace {

void reset_factor(int i) {
    g_sim.factor_type[i] = kQuantitative;
    g_sim.low[i] = 0;
    g_sim.high[i] = 0;
}

}  // namespace

void init_definition() {
    g_sim = SimulationDefinition{};
    g_status = DefinitionStatus{};
    for (int i = 1; i <= kMaxFactors; ++i) reset_factor(i);
    reset_definition();
}

void reset_definition() {
    const int16_t k = g_sim.factor_count;
    for (std::string& line : g_sim.scenario) line.clear();
    for (int i = 1; i <= kMaxFactors; ++i) g_sim.factor_name[i] = std::string(1, factor_letter(i));
    for (int i = 1; i <= k && i <= kMaxFactors; ++i) reset_factor(i);
    g_sim.response_name = "Response";
    g_sim.response_low = -100000;
    g_sim.response_high = 100000;
    g_sim.intercept = 0;
    for (auto& row : g_sim.coef)
        for (double& c : row) c = 0;
    g_sim.sigma = 1.0;
    g_sim.dispersion_factor = kNoDispersion;
    g_sim.dispersion_multiplier = 1.0;
    g_sim.dispersion_level = kLevelLow;
    g_sim.optimum = 0;
    g_sim.objective = kTarget;
    g_sim.spec_sds = 1.0;
}

void clear_chosen() {
    g_status.chosen.fill(false);
    g_status.complete = false;
}

void update_completeness() {
    bool all = true;
    for (int option = 1; option <= 11; ++option)
        if (option != 6) all = all && g_status.chosen[option];
    g_status.complete = all;
    if (all) compute_spec_limits();
}

void mark_all_chosen() {
    for (int option = 1; option <= 11; ++option)
        if (option != 6) g_status.chosen[option] = true;
    g_status.complete = true;
    compute_spec_limits();
}

void compute_spec_limits() {
    g_status.lsl = g_sim.optimum - g_sim.spec_sds * g_sim.sigma;
    g_status.usl = g_sim.optimum + g_sim.spec_sds * g_sim.sigma;
}

char factor_letter(int factor) { return static_cast<char>('A' + factor - 1); }

bool is_qualitative(int factor) { return g_sim.factor_type[factor] == kQualitative; }

}  // namespace dravimor
