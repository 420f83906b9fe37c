// The statistics a custom worksheet computes across columns, row by row (numbers from
// tests/vantor/custom_reference.py), with the fewest values each needs.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "experiments/column_statistics.h"

namespace {

using experiments::ColumnStat;
using experiments::SnMode;

struct StatCase {
    ColumnStat stat;
    SnMode mode;
    std::vector<double> values;
    std::optional<double> expected;
};

TEST(ExperimentsColumnStatistics, EveryStatisticAndItsFewestValues) {
    // Rows 1, 4 and 8 of tests/vantor/custom_reference.py and rows with too few values.
    const StatCase cases[] = {
        {ColumnStat::Add, SnMode::NominalTheBest, {12, 14}, 26},
        {ColumnStat::Mean, SnMode::NominalTheBest, {19, 18.5}, 18.75},
        {ColumnStat::Dev, SnMode::NominalTheBest, {9, 8.25}, 0.5303300859},
        {ColumnStat::Variance, SnMode::NominalTheBest, {9, 8.25}, 0.28125},
        {ColumnStat::SignalToNoise, SnMode::NominalTheBest, {12, 14}, 19.26856709},
        {ColumnStat::SignalToNoise, SnMode::SmallerTheBetter, {19, 18.5}, -25.46079745},
        {ColumnStat::SignalToNoise, SnMode::LargerTheBetter, {9, 8.25}, 18.69054511},
        // One value: a sum, a mean and the ratios that need no deviation.
        {ColumnStat::Add, SnMode::NominalTheBest, {11}, 11},
        {ColumnStat::Mean, SnMode::NominalTheBest, {11}, 11},
        {ColumnStat::SignalToNoise, SnMode::SmallerTheBetter, {11}, -20.8278537},
        {ColumnStat::SignalToNoise, SnMode::LargerTheBetter, {11}, 20.8278537},
        {ColumnStat::Dev, SnMode::NominalTheBest, {11}, std::nullopt},
        {ColumnStat::Variance, SnMode::NominalTheBest, {11}, std::nullopt},
        {ColumnStat::SignalToNoise, SnMode::NominalTheBest, {11}, std::nullopt},
        // No values at all, and equal values (no variance for the nominal ratio).
        {ColumnStat::Add, SnMode::NominalTheBest, {}, std::nullopt},
        {ColumnStat::Mean, SnMode::NominalTheBest, {}, std::nullopt},
        {ColumnStat::SignalToNoise, SnMode::LargerTheBetter, {}, std::nullopt},
        {ColumnStat::SignalToNoise, SnMode::NominalTheBest, {5, 5, 5}, std::nullopt},
        {ColumnStat::Dev, SnMode::NominalTheBest, {5, 5, 5}, 0},
        // A zero response in larger-the-better counts as 1 / 1e-9 squared, as in the arrays.
        {ColumnStat::SignalToNoise, SnMode::LargerTheBetter, {0, 10}, -10 * std::log10((1e9 + 0.01) / 2)},
    };
    for (const StatCase& c : cases) {
        const std::optional<double> v = experiments::column_statistic(c.stat, c.values, c.mode);
        ASSERT_EQ(v.has_value(), c.expected.has_value()) << int(c.stat) << " " << c.values.size();
        if (v) {
            EXPECT_NEAR(*v, *c.expected, 1e-8) << int(c.stat) << " " << int(c.mode);
        }
    }
}

}  // namespace
