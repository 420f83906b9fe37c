// The statistics a custom worksheet computes across a range of columns, row by row: sum,
// mean, standard deviation, signal-to-noise ratio and variance of the values a row holds
// there. Plain numbers in, plain numbers out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "experiments/sn_mode.h"
#include "experiments/span.h"

namespace experiments {

// The numbers are those the design file stores.
enum class ColumnStat : uint8_t { Add = 1, Mean = 2, Dev = 3, SignalToNoise = 4, Variance = 5 };

// The fewest values a row needs for the statistic: two for the deviation and the variance
// (n - 1 in the divisor) and for the nominal-the-best ratio (it divides by the variance),
// one for the others.
int values_needed(ColumnStat stat, SnMode mode);

// The statistic of one row's values (the filled cells of the range, in column order); none
// with fewer values than it needs, and none for a nominal-the-best ratio of values that are
// all equal (no variance: the array worksheets leave such a ratio out too).
std::optional<double> column_statistic(ColumnStat stat, Span<double> values, SnMode mode);

}  // namespace experiments
