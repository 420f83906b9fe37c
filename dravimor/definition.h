// The simulation a course designer defines: factors with their ranges, a quadratic model, the
// error, the dispersion effect, the objective and the spec limits. Arrays are indexed from 1
// as the factors and options are numbered; element 0 is unused unless stated.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "formats/simulation_file.h"

namespace dravimor {

constexpr int kMaxFactors = formats::kSimulationFactors;
using formats::kScenarioLines;
constexpr int kOptionCount = 12;

// The letters kept in memory and in the simulation file.
using formats::kLevelHigh;
using formats::kLevelLow;
using formats::kMaximum;
using formats::kMinimum;
using formats::kNoDispersion;
using formats::kQualitative;
using formats::kQuantitative;
using formats::kTarget;

// The definition is exactly what a simulation file holds.
using SimulationDefinition = formats::SimulationFile;

// What the input menu knows about the definition.
struct DefinitionStatus {
    std::array<bool, kOptionCount + 1> chosen{};  // options 6 and 12 never set theirs
    bool complete = false;
    double lsl = 0, usl = 0;
};

extern SimulationDefinition simulation;
extern DefinitionStatus definition_status;

// Program start: every field at its default for all five factors, five factors, nothing
// chosen, not complete. Writes simulation and definition_status.
void init_definition();
// Defaults for every field but factor_count; types and ranges only for factors 1..k. Reads
// and writes simulation.
void reset_definition();
// Turns every option back to unchosen (and so the simulation is no longer complete). Writes
// definition_status.
void clear_chosen();
// complete = every option above the green line chosen; when it is, the spec limits follow.
// Reads simulation; reads and writes definition_status.
void update_completeness();
// Marks options 1-5 and 7-11 chosen and the simulation complete (after a load). Reads
// simulation; writes definition_status.
void mark_all_chosen();
// The spec limits: spec_sds deviations either side of the optimum. Reads simulation; writes
// definition_status.
void compute_spec_limits();

// "A".."E" for factors 1..5.
char factor_letter(int factor);
// Reads simulation.
bool is_qualitative(int factor);

}  // namespace dravimor
