/*
 * Reduces each run's replicates to a mean, a deviation and a signal-to-noise ratio, and the run
 * means to a grand mean. Both forms of summarize_array_runs first check that every cell is filled,
 * then share one loop that differs only in where values come from and where summaries go.
 * Logarithms go through a floor, so zero or negative input gives a finite result.
 */
#include "experiments/run_summary.h"

#include <cmath>

namespace experiments {
namespace {

// These factors turn a natural logarithm into 10 log10, with the sign the ratio needs.
constexpr double kTenOverLn10 = 10 / 2.302585093;
constexpr double kMinusTenOverLn10 = -4.342944819;

// Written as x > 0 so that a NaN also becomes kTiny.
double at_least_tiny(double x) { return x > 0 ? x : kTiny; }

}  // namespace

double signal_to_noise(Span<double> y, double mean, double sd, SnMode mode) {
    const double n = static_cast<double>(y.size());
    double sum = 0;
    switch (mode) {
        case SnMode::SmallerTheBetter:
            for (double v : y) sum += v * v;
            // Values 1 and 3 have a mean square of 5, a ratio of about -6.99.
            return log_at_least_tiny(sum / n) * kMinusTenOverLn10;
        case SnMode::LargerTheBetter:
            for (double v : y) sum += 1 / (v == 0 ? kTiny : v * v);
            return log_at_least_tiny(sum / n) * kMinusTenOverLn10;
        // Nominal-the-best: a mean of 10 with a deviation of 1 gives 10 log10(100) = 20.
        default: {
            const double variance = sd * sd == 0 ? kTiny : sd * sd;
            return log_at_least_tiny(mean * mean / variance) * kTenOverLn10;
        }
    }
}

double log_at_least_tiny(double x) { return std::log(at_least_tiny(x)); }

double mean_of(Span<double> values) {
    double sum = 0;
    for (double v : values) sum += v;
    return sum / static_cast<int>(values.size());
}

double sample_variance(Span<double> values, double mean) {
    double squares = 0;
    for (double v : values) squares += (mean - v) * (mean - v);
    // Divides by n - 1, so a single value must not get here.
    return squares / (static_cast<int>(values.size()) - 1);
}

std::vector<double> filled_values(const Replicates& replicates) {
    std::vector<double> values;
    for (const std::optional<double>& cell : replicates)
        if (cell) values.push_back(*cell);
    return values;
}

RunSummary summarize_run(Span<double> values, std::optional<SnMode> ratio) {
    RunSummary s;
    const int n = static_cast<int>(values.size());
    // Each early return leaves the later fields none: no values give an empty summary, one value
    // gives a mean only.
    if (n == 0) return s;
    const double mean = mean_of(values);
    s.mean = mean;
    if (n < 2) return s;
    const double sd = std::sqrt(sample_variance(values, mean));
    s.sd = sd;
    if (sd != 0 && ratio) s.sn = signal_to_noise(values, mean, sd, *ratio);
    return s;
}

namespace {

// Refused while a cell of any run is empty; otherwise run i's summary from run_values(i)
// goes to store(i, summary), and the grand mean is the mean of the run means.
template <typename RunValues, typename Store>
ArrayRecalc summarize_runs(int count, bool every_cell_filled, std::optional<SnMode> ratio,
                           std::optional<double>& grand_mean, RunValues run_values, Store store) {
    // Cleared before the check, so a refused call does not leave an earlier grand mean with the
    // caller.
    grand_mean = std::nullopt;
    if (!every_cell_filled) return ArrayRecalc::ResponsesMissing;
    double grand = 0;
    bool every_mean = true;
    for (int i = 0; i < count; ++i) {
        // run_values may return a temporary vector that is viewed as a Span; it lives until
        // summarize_run returns, so the view must not be kept beyond this statement.
        const RunSummary run = summarize_run(run_values(i), ratio);
        store(i, run);
        if (run.mean)
            grand += *run.mean;
        else
            every_mean = false;
    }
    // Every run weighs the same here, whatever its number of replicates.
    if (every_mean && count > 0) grand_mean = grand / static_cast<double>(count);
    return ArrayRecalc::Done;
}

}  // namespace

ArraySummary summarize_array_runs(const std::vector<Replicates>& runs, std::optional<SnMode> ratio) {
    bool every_cell_filled = true;
    for (const Replicates& run : runs)
        for (const std::optional<double>& cell : run) every_cell_filled = every_cell_filled && cell.has_value();
    ArraySummary a{ArrayRecalc::ResponsesMissing, {}, std::nullopt};
    a.status = summarize_runs(
        static_cast<int>(runs.size()), every_cell_filled, ratio, a.grand_mean,
        [&](int i) { return filled_values(runs[i]); }, [&](int, const RunSummary& run) { a.runs.push_back(run); });
    return a;
}

ArrayRecalc summarize_array_runs(const ReplicateGrid& grid, std::optional<SnMode> ratio, RunSummary* runs,
                                 std::optional<double>& grand_mean) {
    bool every_cell_filled = true;
    // The cells are one flat array: with 3 per run, run index 2 starts at cell 6, as in
    // ReplicateGrid::run.
    for (int c = 0; c < grid.runs * grid.per_run; ++c) every_cell_filled = every_cell_filled && grid.filled[c];
    return summarize_runs(
        grid.runs, every_cell_filled, ratio, grand_mean, [&](int i) { return grid.run(i); },
        [&](int i, const RunSummary& run) { runs[i] = run; });
}

}  // namespace experiments
