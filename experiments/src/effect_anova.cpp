/*
 * Tests the effects of a two-level design against the scatter within its runs and ranks them by
 * size. The run deviations are pooled into one variance, which then divides every effect's scaled
 * square. Each calculation has a form that fills the caller's array and one that returns a vector,
 * the second built on the first or on the same helper. Ranking is independent of the F ratios.
 */
#include "experiments/effect_anova.h"

#include <cmath>
#include <memory>

namespace experiments {

namespace {

std::optional<double> pooled_variance_of(Span<double> run_sds, int replicates) {
    const int n = static_cast<int>(run_sds.size());
    const int r = replicates;
    if (r < 2 || n == 0) return std::nullopt;
    double sse = 0;
    // With 3 replicates and deviations 2 and 4 this sums 2 x 4 + 2 x 16 = 40; over 2 x 2 degrees
    // of freedom that gives 10, the mean of 4 and 16.
    for (double sd : run_sds) sse += (r - 1) * sd * sd;
    return sse / ((r - 1) * n);
}

}  // namespace

std::optional<double> pooled_variance(const std::vector<double>& run_sds, int replicates) {
    return pooled_variance_of(run_sds, replicates);
}

double f_ratio(double effect, int runs, int replicates, double pooled_variance) {
    // The divisor is 4.0 to keep the fraction. With 8 runs of 2 replicates q is 4, so an effect of
    // 3 against a variance of 2 gives 4 x 9 / 2 = 18.
    const double q = runs * replicates / 4.0;
    return q * effect * effect / pooled_variance;
}

bool f_ratios(Span<double> effects, Span<double> run_sds, int replicates, double* f) {
    const std::optional<double> mse = pooled_variance_of(run_sds, replicates);
    if (!mse) return false;
    const int runs = static_cast<int>(run_sds.size());
    for (size_t i = 0; i < effects.size(); ++i) f[i] = f_ratio(effects[i], runs, replicates, *mse);
    return true;
}

std::optional<std::vector<double>> f_ratios(const std::vector<double>& effects, const std::vector<double>& run_sds,
                                            int replicates) {
    std::vector<double> f(effects.size());
    if (!f_ratios(Span<double>(effects), Span<double>(run_sds), replicates, f.data())) return std::nullopt;
    return f;
}

namespace {

// `placed` has room for effects.size() flags.
void order_by_size(Span<double> effects, int* order, bool* placed) {
    const int k = static_cast<int>(effects.size());
    for (int i = 0; i < k; ++i) placed[i] = false;
    for (int p = 0; p < k; ++p) {
        int best = -1;
        // The test for best < 0 comes first, so effects[-1] is never read. Effects 1, -5, 5 give
        // the order 1, 2, 0.
        for (int i = 0; i < k; ++i)
            if (!placed[i] && (best < 0 || std::fabs(effects[i]) > std::fabs(effects[best]))) best = i;
        placed[best] = true;
        order[p] = best;
    }
}

}  // namespace

void order_by_size(Span<double> effects, int* order) {
    bool placed[kMaxOrderedEffects];
    order_by_size(effects, order, placed);
}

std::vector<int> order_by_size(Span<double> effects) {
    std::vector<int> order(effects.size());
    // A plain bool array, because std::vector<bool> cannot hand out a bool pointer. Sized to the
    // input, it is not bound by kMaxOrderedEffects.
    const std::unique_ptr<bool[]> placed(new bool[effects.size()]);
    order_by_size(effects, order.data(), placed.get());
    return order;
}

}  // namespace experiments
