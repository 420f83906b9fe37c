/*
 * Averages run values by the level of a column and takes the difference between high and low as
 * the effect. level_means copes with missing levels, while balanced_effect relies on half the runs
 * being at each level.
 */
#include "experiments/level_means.h"

#include <cmath>

namespace experiments {

Level level_of_coded(double coded, bool three_levels) {
    if (coded == -1.0) return Level::Low;
    if (coded == 1.0) return Level::High;
    if (coded == 0.0 && three_levels) return Level::Middle;
    return Level::None;
}

LevelMeans level_means(Span<Level> levels, Span<double> values, bool has_middle) {
    // Indexed by the Level enumerators; slot 0, for None, stays unused.
    double sum[4] = {}, count[4] = {};
    double all = 0, all_count = 0;
    for (size_t r = 0; r < levels.size() && r < values.size(); ++r) {
        if (levels[r] == Level::None) continue;
        const int level = static_cast<int>(levels[r]);
        sum[level] += values[r];
        ++count[level];
        all += values[r];
        ++all_count;
    }
    const double overall = all_count > 0 ? all / all_count : 0;
    const auto mean_at = [&](Level level) {
        const int l = static_cast<int>(level);
        // With no run at high in a two-level column, high becomes the overall mean, which equals
        // the low mean, and the effect is 0.
        return count[l] > 0 ? sum[l] / count[l] : overall;
    };
    LevelMeans m{mean_at(Level::Low), std::nullopt, mean_at(Level::High)};
    if (has_middle) m.middle = mean_at(Level::Middle);
    return m;
}

double mean_of_shares(Span<double> values) {
    const int n = static_cast<int>(values.size());
    double mean = 0;
    for (double v : values) mean += v / n;
    return mean;
}

double balanced_effect(Span<int> signs, Span<double> run_means) {
    const int half = static_cast<int>(run_means.size()) / 2;
    double high = 0, low = 0;
    // Needs a sign for every run mean. Means 3, 5, 7, 9 with signs -1, -1, +1, +1 give low 1.5 +
    // 2.5 = 4, high 3.5 + 4.5 = 8 and an effect of 4.
    for (size_t r = 0; r < run_means.size(); ++r) (signs[r] > 0 ? high : low) += run_means[r] / half;
    return high - low;
}

double effect(const LevelMeans& means) { return means.high - means.low; }

double half_effect_size(const LevelMeans& means) { return std::fabs(effect(means)) / 2; }

}  // namespace experiments
