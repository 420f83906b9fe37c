/*
 * Turns a matrix type and a choice of factors into a complete two-level design. matrix_size
 * supplies the dimensions, usage_from_choice the role of each factor, and build_design the column
 * order and the signs. natural_setting reads a finished design back as a factor value for one
 * column and run.
 */
#include "model/factorial_design.h"

#include "experiments/two_level_array.h"

namespace arbelune {

MatrixSize matrix_size(int type) {
    switch (type) {
        case kFourRuns: return MatrixSize{4, 2, 9, 3, 2, 2};
        case kSixteenRuns: return MatrixSize{16, 4, 3, 15, 4, 5};
        // Any type other than four or sixteen runs gets eight, so a cancelled choice must be
        // caught before this call.
        default: return MatrixSize{8, 3, 5, 7, 3, 4};
    }
}

std::array<int16_t, 8> usage_from_choice(const std::array<bool, 8>& chosen, int factor_count, int full_factors) {
    std::array<int16_t, 8> usage{};
    int taken = 0;
    for (int f = 0; f < factor_count; ++f) {
        if (!chosen[f]) continue;
        // Roles follow table order: with room for three, choosing all four factors varies 0, 1 and
        // 2 and aliases 3. Factors not chosen keep the initial 0.
        usage[f] = taken < full_factors ? kVaried : kAliased;
        ++taken;
    }
    return usage;
}

FactorialDesign build_design(int type, const std::array<int16_t, 8>& usage, int factor_count) {
    const MatrixSize size = matrix_size(type);
    FactorialDesign design;
    design.type = static_cast<int16_t>(type);
    design.usage = usage;
    design.runs = size.runs;
    design.replications = size.replications;
    design.effects = size.effects;
    design.columns = size.basic_columns;
    design.full = 1;
    for (int f = 0; f < factor_count; ++f)
        if (usage[f] == kAliased) {
            design.full = 0;
            ++design.columns;
        }

    int position = 0;
    // Varied factors come first so that they meet the basic columns, and an aliased one meets the
    // product column. If factor 1 of four is constant, the order is 0, 2, 3, 1.
    for (int16_t wanted : {kVaried, kAliased, kConstant})
        for (int f = 0; f < factor_count; ++f)
            if (usage[f] == wanted) design.column_order[position++] = static_cast<int16_t>(f);

    // The basic columns of the factorial array in standard order (the first the slowest to
    // change), then the product of them all, where a half fraction puts its generated factor.
    const int basic = size.basic_columns;
    for (int k = 0; k < basic; ++k)
        for (int j = 0; j < size.runs; ++j)
            design.levels[k][j] = static_cast<int16_t>(experiments::two_level_sign(basic, true, j + 1, 1 << k));
    if (type != kFourRuns) {
        // One bit per basic column: three columns give 7, the product of all three. The signs are
        // filled in even without an aliased factor, but columns then leaves them out.
        const int all_basic = (1 << basic) - 1;
        for (int j = 0; j < size.runs; ++j)
            design.levels[basic][j] = static_cast<int16_t>(experiments::two_level_sign(basic, true, j + 1, all_basic));
    }
    return design;
}

float natural_setting(const Experiment& experiment, int k, int j) {
    const ExperimentSetting& setting = experiment.settings[experiment.design.column_order[k]];
    // A level of 0 gives the low value, as a negative one does.
    return experiment.design.levels[k][j] > 0 ? setting.high : setting.low;
}

}  // namespace arbelune
