/*
 * Computes one statistic of a list of values, or no value where it is undefined. The count is
 * checked against values_needed first, which keeps the divisions by n and n - 1 away from zero.
 */
#include "statistics/column_statistics.h"

#include "statistics/run_summary.h"

namespace vantor {
namespace {

double sum_of(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return sum;
}

// The sum of squares about the mean over n - 1.
double variance_of(const std::vector<double>& values) {
    const double mean = sum_of(values) / static_cast<double>(values.size());
    double squares = 0;
    for (double v : values) squares += (v - mean) * (v - mean);
    // Needs at least two values, since the unsigned size() - 1 is 0 for one and wraps round for
    // none. For 2, 4 and 6 the mean is 4, the squares add up to 8 and the result is 4.
    return squares / static_cast<double>(values.size() - 1);
}

}  // namespace

int values_needed(ColumnStat stat, SnMode mode) {
    switch (stat) {
        case ColumnStat::Dev:
        case ColumnStat::Variance: return 2;
        // Nominal-the-best works with the standard deviation, so it needs a second value.
        case ColumnStat::SignalToNoise: return mode == SnMode::NominalTheBest ? 2 : 1;
        case ColumnStat::Add:
        case ColumnStat::Mean: return 1;
    }
    return 1;
}

std::optional<double> column_statistic(ColumnStat stat, const std::vector<double>& values, SnMode mode) {
    if (static_cast<int>(values.size()) < values_needed(stat, mode)) return std::nullopt;
    const double n = static_cast<double>(values.size());
    switch (stat) {
        case ColumnStat::Add: return sum_of(values);
        case ColumnStat::Mean: return sum_of(values) / n;
        case ColumnStat::Dev: return std::sqrt(variance_of(values));
        case ColumnStat::Variance: return variance_of(values);
        case ColumnStat::SignalToNoise: {
            const double mean = sum_of(values) / n;
            // A single value gets 0 here instead of reaching the division by n - 1.
            const double sd = values.size() > 1 ? std::sqrt(variance_of(values)) : 0;
            // Equal values such as 5 and 5 pass the count check but have no spread, so this ratio
            // has no result.
            if (mode == SnMode::NominalTheBest && sd == 0) return std::nullopt;
            return signal_to_noise(values, mean, sd, mode);
        }
    }
    return std::nullopt;
}

}  // namespace vantor
