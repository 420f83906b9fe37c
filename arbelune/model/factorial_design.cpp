/*
 * Builds the sign matrix of a two-level design from a size and the usage of each factor.
 * usage_from_choice turns ticked factors into usages, build_design orders the factors and lays out
 * the levels, and natural_setting translates a cell back into a factor's own units.
 */
#include "model/factorial_design.h"

namespace arbelune {

MatrixSize matrix_size(int type) {
    switch (type) {
        case kFourRuns: return MatrixSize{4, 2, 9, 2, 3, 2, 2};
        case kSixteenRuns: return MatrixSize{16, 4, 3, 8, 15, 4, 5};
        default: return MatrixSize{8, 3, 5, 4, 7, 3, 4};
    }
}

std::array<int16_t, 8> usage_from_choice(const std::array<bool, 8>& chosen, int factor_count, int full_factors) {
    std::array<int16_t, 8> usage{};
    int taken = 0;
    for (int f = 0; f < factor_count; ++f) {
        if (!chosen[f]) continue;
        // Factors are taken in table order. With four chosen and full_factors at 3, the first
        // three are varied and the fourth is aliased.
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
    // Varied factors come first so that they line up with the basic columns. If factor 1 of four
    // is constant and the others varied, the order is 0, 2, 3, 1.
    for (int16_t wanted : {kVaried, kAliased, kConstant})
        for (int f = 0; f < factor_count; ++f)
            if (usage[f] == wanted) design.column_order[position++] = static_cast<int16_t>(f);

    // Column k flips sign after every block of runs; the block halves from column to column.
    int block = size.first_block;
    for (int k = 0; k < size.basic_columns; ++k, block /= 2) {
        int16_t level = -1;
        for (int j = 0; j < size.runs; ++j) {
            // For 8 runs the blocks are 4, 2 and 1, giving ----++++, --++--++ and -+-+-+-+.
            if (j > 0 && j % block == 0) level = static_cast<int16_t>(-level);
            design.levels[k][j] = level;
        }
    }
    // The product of the basic columns, where a half fraction puts its generated factor.
    if (type != kFourRuns) {
        for (int j = 0; j < size.runs; ++j) {
            int16_t product = 1;
            for (int k = 0; k < size.basic_columns; ++k) product = static_cast<int16_t>(product * design.levels[k][j]);
            // Written for a full design too, where design.columns leaves it out. In the first run
            // of 8 it is -1 * -1 * -1 = -1.
            design.levels[size.basic_columns][j] = product;
        }
    }
    return design;
}

float natural_setting(const Experiment& experiment, int k, int j) {
    const ExperimentSetting& setting = experiment.settings[experiment.design.column_order[k]];
    // k is a matrix position, so column_order must translate it before settings is read.
    return experiment.design.levels[k][j] > 0 ? setting.high : setting.low;
}

}  // namespace arbelune
