// Two-level factorial matrices of 4, 8 and 16 runs, full or half fraction, and the
// experiment run on one: its settings and responses.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "experiments/limits.h"

namespace arbelune {

// Matrix types and factor usages are numbers the design keeps and writes: named constants.
constexpr int16_t kFourRuns = 0, kEightRuns = 1, kSixteenRuns = 2;
constexpr int16_t kConstant = 0, kVaried = 1, kAliased = 2;

constexpr int kMaxColumns = 5;
constexpr int kMaxRuns = experiments::kMaxTwoLevelRuns;
constexpr int kMaxReplications = 9;

// The sizes that go with a matrix type.
struct MatrixSize {
    int16_t runs, basic_columns, replications, effects;
    int16_t full_factors;  // factors a full factorial of this size studies
    int16_t half_factors;  // and a half fraction
};
MatrixSize matrix_size(int type);

struct FactorialDesign {
    int16_t type = kEightRuns;
    int16_t full = 1;
    std::array<int16_t, 8> usage{};
    int16_t runs = 0, columns = 0, replications = 0, effects = 0;
    // For each position, the factor slot shown there: varied factors in slot order, then the
    // aliased factor, then the constants. Positions 0..columns-1 are the matrix columns.
    std::array<int16_t, 8> column_order{};
    int16_t levels[kMaxColumns][kMaxRuns] = {};
};

// Which factors are studied: those chosen; when more than a full factorial can take are
// chosen, the one after the first `full_factors` in slot order becomes the aliased factor.
std::array<int16_t, 8> usage_from_choice(const std::array<bool, 8>& chosen, int factor_count, int full_factors);
// The matrix of a type for factors used so: its column order and its levels.
FactorialDesign build_design(int type, const std::array<int16_t, 8>& usage, int factor_count);

// One factor's settings in the experiment, natural and coded.
struct ExperimentSetting {
    float low = 0, high = 0, coded_low = -1, coded_high = 1;
};

struct Experiment {
    FactorialDesign design;
    std::array<ExperimentSetting, 8> settings;
    std::array<std::string, 8> short_names;
    float responses[kMaxReplications][kMaxRuns] = {};
    int16_t filled_replications = 0;  // the replications the responses were drawn for
};

// The natural setting of the factor in matrix column k for run j.
float natural_setting(const Experiment& experiment, int k, int j);

}  // namespace arbelune
