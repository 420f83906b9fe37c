/*
 * Turns a graded Analysis into points per part and a total out of 100. mark_of first settles which
 * parts the exercise can give, then fills in the points earned, and last scales the sum by the
 * points that count. The effects and signs need a prediction row; prediction, capability and cost
 * also need settings the student chose. It reads the Analysis alone and changes nothing in it.
 */
#include "mark_rule.h"

#include <algorithm>
#include <cmath>

namespace classroom {

// The points and the factor 3 stand here as plain text, so a change to the constants in
// mark_rule.h or to mark_of has to be made here as well.
const char* const kMarkRule =
    "Mark out of 100: each part is earned by a choice the student made.\n"
    "- file 10: a readable two-level design file with every run and response;\n"
    "- effects 30 x 2 found / (2 found + missed + taken in), the columns of the prediction\n"
    "  equation scored against the active ones (an F1 score): a missed active effect and an\n"
    "  inactive one taken in cost alike; a factor that a chosen interaction brings in is not\n"
    "  counted;\n"
    "- signs 10 x the share of the effects taken in whose sign is the true one (an inactive\n"
    "  effect has none); nothing taken in, nothing earned;\n"
    "and, only when the student set settings in the prediction row (some factor of the\n"
    "equation off its centre, where vantor puts them):\n"
    "- prediction 15 x (1 - distance / (3 sigma)), at least 0: the prediction there against\n"
    "  the true mean as the design can show it (a square counts as 1, as in every run of a\n"
    "  two-level design); without sigma the smallest true coefficient is the scale;\n"
    "- capability 20 x the true Cpk at the settings / the best Cpk within the factor ranges\n"
    "  (0 to 1; 0 when a setting lies outside its range): the true process there, normal\n"
    "  with the model's mean and sigma (with the dispersion effect), judged against its\n"
    "  spec limits and objective as dravimor's production runs judge them;\n"
    "- cost 15 x (1 - spent / budget), 0 over the budget: spent is the run cost x the runs\n"
    "  (trials x replicates) with a response in the file.\n"
    "Without a run cost and budget the cost part is left out, and without a setting of Cpk\n"
    "above 0 (or without sigma) the capability part; the rest is scaled to 100.\n";

int effects_taken_in(const Analysis& a) { return static_cast<int>(a.found.size() + a.taken_in.size()); }

double effects_score(const Analysis& a) {
    const double found = static_cast<double>(a.found.size());
    const double wrong = static_cast<double>(a.missed.size() + a.taken_in.size());
    // With nothing active and nothing taken in the fraction would be 0/0, and leaving everything
    // out was right, so the score is 1. With 3 found, 1 missed and 1 taken in it is 6 / 8 = 0.75.
    return found + wrong == 0 ? 1 : 2 * found / (2 * found + wrong);
}

Mark mark_of(const Analysis& a) {
    Mark m;
    // An ungradable file keeps the zeros of a fresh Mark, counted included.
    if (!a.problem.empty()) return m;
    // A best setting must come with its Cpk, which is read here and divided by below; asking for
    // more than 0 keeps that division valid.
    m.capability_counts = a.best && *a.best->process.cpk > 0;
    m.cost_counts = a.bill.has_value();
    // Four parts always count, so counted is at least 65 and can be divided by. It depends on the
    // exercise, not on the student: a part they did not earn still weighs on the total.
    m.counted = kFilePoints + kEffectPoints + kSignPoints + kPredictionPoints +
                (m.capability_counts ? kCapabilityPoints : 0) + (m.cost_counts ? kCostPoints : 0);
    m.file = kFilePoints;
    if (a.has_equation) {
        m.effects = kEffectPoints * effects_score(a);
        const int taken = effects_taken_in(a);
        const double right = static_cast<double>(a.found.size() - a.wrong_signs.size());
        // wrong_signs counts among the found, while inactive effects enlarge only the divisor.
        // With 3 found, 1 of them wrong, and 1 taken in: 10 x 2 / 4 = 5.
        m.signs = taken > 0 ? kSignPoints * right / taken : 0;
    }
    if (a.has_equation && a.settings_chosen) {
        // A distance of 1.5 at a scale of 1 gives 15 x 0.5 = 7.5; from 3 scales on it is 0, never
        // negative.
        m.prediction = kPredictionPoints * std::max(0.0, 1 - a.design_distance / (3 * a.distance_scale));
        if (m.capability_counts && a.outside_ranges.empty() && a.process.cpk)
            m.capability = kCapabilityPoints * std::clamp(*a.process.cpk / *a.best->process.cpk, 0.0, 1.0);
        // Spending 600 of a budget of 800 leaves 15 x 0.25 = 3.75.
        if (m.cost_counts) m.cost = kCostPoints * std::max(0.0, 1 - a.spent / a.bill->budget);
    }
    const double sum = m.file + m.effects + m.signs + m.prediction + m.capability + m.cost;
    // Without cost and capability, 52 points of 65 become 80.
    m.total = static_cast<int>(std::lround(sum * 100 / m.counted));
    return m;
}

}  // namespace classroom
