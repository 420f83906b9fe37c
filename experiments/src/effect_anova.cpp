#include "experiments/effect_anova.h"

#include <cmath>

namespace experiments {

std::optional<double> pooled_variance(const std::vector<double>& run_sds, int replicates) {
    const int n = static_cast<int>(run_sds.size());
    const int r = replicates;
    if (r < 2 || n == 0) return std::nullopt;
    double sse = 0;
    for (double sd : run_sds) sse += (r - 1) * sd * sd;
    return sse / ((r - 1) * n);
}

double f_ratio(double effect, int runs, int replicates, double pooled_variance) {
    const double q = runs * replicates / 4.0;
    return q * effect * effect / pooled_variance;
}

std::optional<std::vector<double>> f_ratios(const std::vector<double>& effects, const std::vector<double>& run_sds,
                                            int replicates) {
    const std::optional<double> mse = pooled_variance(run_sds, replicates);
    if (!mse) return std::nullopt;
    const int runs = static_cast<int>(run_sds.size());
    std::vector<double> f;
    for (double e : effects) f.push_back(f_ratio(e, runs, replicates, *mse));
    return f;
}

std::vector<int> order_by_size(const std::vector<double>& effects) {
    const int k = static_cast<int>(effects.size());
    std::vector<bool> placed(effects.size(), false);
    std::vector<int> order;
    for (int p = 0; p < k; ++p) {
        int best = -1;
        for (int i = 0; i < k; ++i)
            if (!placed[i] && (best < 0 || std::fabs(effects[i]) > std::fabs(effects[best]))) best = i;
        placed[best] = true;
        order.push_back(best);
    }
    return order;
}

}  // namespace experiments
