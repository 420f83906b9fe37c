/*
 * Computes one statistic of a row's values, after checking that there are enough of them for its
 * divisor. The arithmetic for means, variances and ratios is shared with the run summaries.
 */
#include "experiments/column_statistics.h"

#include <cmath>

#include "experiments/run_summary.h"

namespace experiments {
namespace {

double sum_of(Span<double> values) {
    double sum = 0;
    for (double v : values) sum += v;
    return sum;
}

// Needs at least two values. For 2, 4 and 6 the mean is 4 and the variance (4 + 0 + 4) / 2 = 4.
double variance_of(Span<double> values) { return sample_variance(values, mean_of(values)); }

}  // namespace

int values_needed(ColumnStat stat, SnMode mode) {
    switch (stat) {
        case ColumnStat::Dev:
        case ColumnStat::Variance: return 2;
        case ColumnStat::SignalToNoise: return mode == SnMode::NominalTheBest ? 2 : 1;
        case ColumnStat::Add:
        case ColumnStat::Mean: return 1;
    }
    return 1;
}

std::optional<double> column_statistic(ColumnStat stat, Span<double> values, SnMode mode) {
    // This check keeps the divisions below from meeting a count of 0, or n - 1 = 0.
    if (static_cast<int>(values.size()) < values_needed(stat, mode)) return std::nullopt;
    switch (stat) {
        case ColumnStat::Add: return sum_of(values);
        case ColumnStat::Mean: return mean_of(values);
        case ColumnStat::Dev: return std::sqrt(variance_of(values));
        case ColumnStat::Variance: return variance_of(values);
        case ColumnStat::SignalToNoise: {
            const double mean = mean_of(values);
            // One value has no deviation; the 0 is harmless, since only the nominal-the-best ratio
            // uses sd and it needs two values.
            const double sd = values.size() > 1 ? std::sqrt(variance_of(values)) : 0;
            if (mode == SnMode::NominalTheBest && sd == 0) return std::nullopt;
            return signal_to_noise(values, mean, sd, mode);
        }
    }
    return std::nullopt;
}

}  // namespace experiments
