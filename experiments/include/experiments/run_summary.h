// The summary of a run's replicates (mean, standard deviation and signal-to-noise ratio)
// and of every run of an array design with its grand mean. Plain numbers in, plain numbers
// out: the worksheet is read and written by the caller.
#pragma once

#include <optional>
#include <vector>

#include "experiments/limits.h"
#include "experiments/sn_mode.h"
#include "experiments/span.h"

namespace experiments {

// Stands in for zero wherever a logarithm or a division would see it.
constexpr double kTiny = 1e-9;

// ln(x), with an x that is not above 0 taken as kTiny.
double log_at_least_tiny(double x);

// One run's replicate cells in column order: a value, or none for an empty cell.
using Replicates = std::vector<std::optional<double>>;

// The signal-to-noise ratio of a run's values in a mode (10 log10 of the ratio each mode
// defines), from their mean and standard deviation. A zero response in larger-the-better
// counts as 1 / kTiny, a zero variance in nominal-the-best as kTiny. `values` is not empty.
double signal_to_noise(Span<double> values, double mean, double sd, SnMode mode);

// The sum of the values in order over their count. `values` is not empty.
double mean_of(Span<double> values);
// The sum of squares about `mean` in order over n - 1. At least two values.
double sample_variance(Span<double> values, double mean);

// The count, sum and sum of squares of values met one at a time, for a standard deviation
// without keeping them (n - 1 in the divisor; the sum of squares less the square of the sum
// over n, which may come out a little below 0 for equal values).
struct RunningSums {
    double count = 0, sum = 0, sum_of_squares = 0;
    void add(double y) {
        ++count;
        sum += y;
        sum_of_squares += y * y;
    }
    double mean() const { return sum / count; }
    double variance() const { return (sum_of_squares - sum * sum / count) / (count - 1); }
};

// The values of the filled cells, in order.
std::vector<double> filled_values(const Replicates& replicates);

struct RunSummary {
    std::optional<double> mean;  // none without values
    std::optional<double> sd;    // none with fewer than two values
    std::optional<double> sn;    // none without a ratio to compute, or with sd none or 0
};

// The summary of one run's values. `ratio` is the S/N mode, or none for a design that has
// no ratios (the factorial variant, central composite designs). A run whose values are all
// equal has no ratio: its ratio cell keeps what it held. Larger-the-better takes the square
// of a response of 0 as kTiny, so the run gets a very low ratio instead of a division by 0.
RunSummary summarize_run(Span<double> values, std::optional<SnMode> ratio);

enum class ArrayRecalc { Done, ResponsesMissing };

struct ArraySummary {
    ArrayRecalc status;
    std::vector<RunSummary> runs;      // in run order; empty when refused
    std::optional<double> grand_mean;  // the mean of the run means; none when refused, without
                                       // runs or with a run that has no mean
};

// Every run of an array design. Refused, with nothing computed, while a replicate of any
// run is empty.
ArraySummary summarize_array_runs(const std::vector<Replicates>& runs, std::optional<SnMode> ratio);

// The replicate cells of every run in the caller's table, run after run, `per_run` cells
// each: their values, and whether each is filled.
struct ReplicateGrid {
    const double* values;
    const bool* filled;
    int runs;
    int per_run;
    Span<double> run(int i) const { return Span<double>(values + i * per_run, per_run); }
};

// The same without allocating: the summaries into `runs` (room for grid.runs of them, left
// as they are when refused) and the grand mean into `grand_mean`.
ArrayRecalc summarize_array_runs(const ReplicateGrid& grid, std::optional<SnMode> ratio, RunSummary* runs,
                                 std::optional<double>& grand_mean);

}  // namespace experiments
