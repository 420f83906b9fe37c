/*
 * Judges responses against the spec limits and reduces them to the figures and histogram classes
 * of a production run. summarize_production starts the class range at the limits that matter for
 * the objective, then widens it in one pass that also gathers the sums and counts the rejects.
 * Mean, deviation and Cpk follow from the sums. The classes are filled last, because their bounds
 * depend on the final range.
 */
#include "production_stats.h"

#include "definition.h"
#include "experiments/run_summary.h"

namespace dravimor {

// The comparisons are strict, so a response exactly on a limit is in spec: with an LSL of 10, 10
// passes and 9.99 does not.
bool out_of_spec(double y, char objective, double lsl, double usl) {
    if (objective == kMaximum) return y < lsl;
    if (objective == kMinimum) return y > usl;
    return y < lsl || y > usl;
}

namespace {

double standard_deviation(const std::vector<double>& y, const experiments::RunningSums& sums) {
    // One response shows no spread, and this tiny positive value stands in for it, so the summary
    // still gets a Cpk without a division by zero.
    if (y.size() == 1) return 1e-8;
    // Equal responses are recognised by comparison and give exactly 0. Rounding in the sums could
    // otherwise leave a minute variance and with it a huge Cpk.
    if (std::all_of(y.begin(), y.end(), [&](double v) { return v == y.front(); })) return 0;
    const double variance = sums.variance();
    return variance > 0 ? std::sqrt(variance) : 0;
}

void fill_classes(const std::vector<double>& responses, char objective, double lsl, double usl, ProductionSummary& s) {
    const double span = s.maximum - s.minimum;
    for (int i = 1; i <= kClasses; ++i) {
        // Both bounds are computed from the index instead of by adding a step, so the upper bound
        // of a class equals the lower bound of the next and no gap opens between them. With a
        // minimum of 0 and a span of 30, class 3 runs from 4 to 6.
        s.lower[i] = s.minimum + span * (i - 1) / kClasses;
        s.upper[i] = s.minimum + span * i / kClasses;
    }
    for (double y : responses) {
        for (int i = 1; i <= kClasses; ++i) {
            // The last class is closed, so the largest response is counted too.
            if (s.lower[i] <= y && (y < s.upper[i] || i == kClasses)) {
                ++s.count[i];
                break;
            }
        }
    }
    int largest = 0;
    for (int i = 1; i <= kClasses; ++i) largest = std::max(largest, s.count[i]);
    const double scale = largest == 0 ? 1e-10 : largest;
    for (int i = 1; i <= kClasses; ++i) {
        // Bars are scaled to the fullest class. If that holds 40 responses, a class of 6 gives 1.5
        // and a bar of 2, while a class of 1 gives 0.25 and no bar.
        s.height[i] = static_cast<int>(std::lround(kTallestBar * s.count[i] / scale));
        Mark mark = Mark::None;
        if (objective != kMaximum && s.lower[i] <= usl && usl < s.upper[i]) mark = Mark::Usl;
        // When both limits fall into one class, the LSL mark replaces the USL mark, because it is
        // tested second.
        if (objective != kMinimum && s.lower[i] <= lsl && lsl < s.upper[i]) mark = Mark::Lsl;
        s.mark[i] = mark;
    }
}

}  // namespace

ProductionSummary summarize_production(const std::vector<double>& responses, char objective, double lsl, double usl) {
    ProductionSummary s;
    if (objective == kMaximum) {
        s.minimum = lsl;
        // The extra 0.001 keeps the span above zero when all responses equal the limit, and leaves
        // the limit below the top of the range, as the half-open test for the marks needs.
        s.maximum = lsl + 0.001;
    } else if (objective == kMinimum) {
        s.minimum = usl;
        s.maximum = usl + 0.001;
    } else {
        s.minimum = lsl;
        s.maximum = usl + 0.001;
    }
    experiments::RunningSums sums;
    for (double y : responses) {
        s.maximum = std::max(s.maximum, y);
        s.minimum = std::min(s.minimum, y);
        sums.add(y);
        if (out_of_spec(y, objective, lsl, usl)) ++s.out_count;
    }
    // Without responses only the range is set; the figures stay at zero and the classes stay
    // unfilled.
    if (responses.empty()) return s;
    s.mean = sums.mean();
    s.sd = standard_deviation(responses, sums);
    s.mean_out = out_of_spec(s.mean, objective, lsl, usl);
    if (s.sd > 0) {
        s.has_cpk = true;
        const double to_lsl = std::fabs(s.mean - lsl) / (3 * s.sd);
        const double to_usl = std::fabs(s.mean - usl) / (3 * s.sd);
        // The target objective takes the nearer limit. With a mean of 12, a deviation of 0.5, an
        // LSL of 9 and a USL of 15.75, the ratios are 2 and 2.5, so Cpk is 2.
        s.cpk = objective == kMaximum ? to_lsl : objective == kMinimum ? to_usl : std::min(to_usl, to_lsl);
    }
    fill_classes(responses, objective, lsl, usl, s);
    return s;
}

}  // namespace dravimor
