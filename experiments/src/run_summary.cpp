#include "experiments/run_summary.h"

#include <cmath>

namespace experiments {
namespace {

constexpr double kTenOverLn10 = 10 / 2.302585093;
constexpr double kMinusTenOverLn10 = -4.342944819;

double at_least_tiny(double x) { return x > 0 ? x : kTiny; }

}  // namespace

double signal_to_noise(const std::vector<double>& y, double mean, double sd, SnMode mode) {
    const double n = static_cast<double>(y.size());
    double sum = 0;
    switch (mode) {
        case SnMode::SmallerTheBetter:
            for (double v : y) sum += v * v;
            return log_at_least_tiny(sum / n) * kMinusTenOverLn10;
        case SnMode::LargerTheBetter:
            for (double v : y) sum += 1 / (v == 0 ? kTiny : v * v);
            return log_at_least_tiny(sum / n) * kMinusTenOverLn10;
        default: {
            const double variance = sd * sd == 0 ? kTiny : sd * sd;
            return log_at_least_tiny(mean * mean / variance) * kTenOverLn10;
        }
    }
}

double log_at_least_tiny(double x) { return std::log(at_least_tiny(x)); }

double mean_of(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return sum / static_cast<int>(values.size());
}

double sample_variance(const std::vector<double>& values, double mean) {
    double squares = 0;
    for (double v : values) squares += (mean - v) * (mean - v);
    return squares / (static_cast<int>(values.size()) - 1);
}

std::vector<double> filled_values(const Replicates& replicates) {
    std::vector<double> values;
    for (const std::optional<double>& cell : replicates)
        if (cell) values.push_back(*cell);
    return values;
}

RunSummary summarize_run(const std::vector<double>& values, std::optional<SnMode> ratio) {
    RunSummary s;
    const int n = static_cast<int>(values.size());
    if (n == 0) return s;
    const double mean = mean_of(values);
    s.mean = mean;
    if (n < 2) return s;
    const double sd = std::sqrt(sample_variance(values, mean));
    s.sd = sd;
    if (sd != 0 && ratio) s.sn = signal_to_noise(values, mean, sd, *ratio);
    return s;
}

ArraySummary summarize_array_runs(const std::vector<Replicates>& runs, std::optional<SnMode> ratio) {
    ArraySummary a{ArrayRecalc::ResponsesMissing, {}, std::nullopt};
    for (const Replicates& run : runs)
        for (const std::optional<double>& cell : run)
            if (!cell) return a;
    a.status = ArrayRecalc::Done;
    double grand = 0;
    bool every_mean = true;
    for (const Replicates& run : runs) {
        a.runs.push_back(summarize_run(filled_values(run), ratio));
        if (a.runs.back().mean)
            grand += *a.runs.back().mean;
        else
            every_mean = false;
    }
    if (every_mean && !runs.empty()) a.grand_mean = grand / static_cast<double>(runs.size());
    return a;
}

}  // namespace experiments
