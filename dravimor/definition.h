// The simulation a course designer defines: factors with their ranges, a quadratic model, the
// error, the dispersion effect, the objective and the spec limits. Arrays are indexed from 1
// as the factors and options are numbered; element 0 is unused unless stated.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dravimor {

constexpr int kMaxFactors = 5;
constexpr int kScenarioLines = 10;
constexpr int kOptionCount = 12;

// The letters kept in memory and in the simulation file.
constexpr char kQuantitative = 'R';
constexpr char kQualitative = 'I';
constexpr char kNoDispersion = 'Z';
constexpr char kLevelHigh = 'H';
constexpr char kLevelLow = 'L';
constexpr char kMaximum = 'M';
constexpr char kMinimum = 'N';
constexpr char kTarget = 'T';

struct SimulationDefinition {
    int16_t factor_count = 5;
    std::array<std::string, kScenarioLines + 1> scenario;
    std::array<std::string, kMaxFactors + 1> factor_name;
    std::array<char, kMaxFactors + 1> factor_type{};
    std::array<double, kMaxFactors + 1> low{}, high{};
    std::string response_name;
    double response_low = 0, response_high = 0;
    double intercept = 0;
    // coef[0][j]: linear term of factor j; coef[i][i]: its square; coef[i][j], j > i: the
    // interaction of factors i and j. Cells with j < i are kept (and saved) but unused.
    double coef[kMaxFactors + 1][kMaxFactors + 1] = {};
    double sigma = 0;
    char dispersion_factor = kNoDispersion;
    double dispersion_multiplier = 0;
    char dispersion_level = kLevelLow;
    double optimum = 0;
    char objective = kTarget;
    double spec_sds = 0;
};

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
