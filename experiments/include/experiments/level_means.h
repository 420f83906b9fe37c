// The means of a run statistic (run mean, ln(SD), S/N) over the runs at each level of one
// design column, and the column's effect from them. Plain numbers in, plain numbers out.
#pragma once

#include <optional>
#include <vector>

#include "experiments/span.h"

namespace experiments {

enum class Level { None, Low, Middle, High };

// The level of a coded setting, compared exactly with -1, 0 and +1; 0 is the middle level
// of three-level designs only, and any other setting is at no level.
Level level_of_coded(double coded, bool three_levels);

struct LevelMeans {
    double low;
    std::optional<double> middle;  // only for a column with a middle level
    double high;
};

// The mean of values[r] over the runs r at each level of levels[r]; runs at no level are
// left out. A level no run is at (only a damaged design has one) takes the mean over all
// the runs that are at a level (0 when none is), so the column shows no effect there.
LevelMeans level_means(Span<Level> levels, Span<double> values, bool has_middle);

// The mean of the values with each entering as its share, value / n, added in order.
double mean_of_shares(Span<double> values);

// High minus low of a column of a balanced two-level array from the run means: those of the
// runs at +1 less those at -1 in `signs`, each run entering as its share over the N / 2 runs
// of its level.
double balanced_effect(Span<int> signs, Span<double> run_means);

// High minus low.
double effect(const LevelMeans& means);
// The size of half the effect, |high - low| / 2 (D/2 of the factorial variant).
double half_effect_size(const LevelMeans& means);

}  // namespace experiments
