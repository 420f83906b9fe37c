/*
 * Reduces the fitted model to a polynomial in the two plot factors, with every other factor held
 * at its current setting. plot_factors finds the axes, reduce_model folds the fixed factors into
 * the coefficients, and response_range scans the result for its extremes. The reduced model takes
 * coded values from -1 to +1, whereas eval_actual takes actual units and goes through the full
 * model. All of them depend on the marks and settings in predictor.
 */
#include "regression/plot_model.h"

#include "regression/model_settings.h"
#include "regression/predictor_state.h"
#include "regression/regression_model.h"

namespace vantor {
namespace {

constexpr int kGridSteps = 24;  // 25 points from -1 to +1

int term_count() { return std::clamp<int>(regression_model.term_count, 0, kMaxTerms); }

double power(double x, int n) {
    switch (n) {
        case 0: return 1;
        case 1: return x;
        case 2: return x * x;
        default: {
            double v = x * x;
            // v already holds the square, so n = 3 multiplies once more.
            for (int i = 2; i < n; ++i) v *= x;
            return v;
        }
    }
}

// A main effect, or one factor of an interaction's name, into the entry: a power of a plot
// factor, or its coded setting as a factor of the coefficient.
void add_factor(ReducedTerm& entry, int main_effect, double setting, const PlotFactors& f) {
    // The test for 0 matters because 0 means "no main effect" here and "no axis" in PlotFactors;
    // without it the two would match.
    if (main_effect != 0 && main_effect == f.first)
        ++entry.power1;
    else if (main_effect != 0 && main_effect == f.second)
        ++entry.power2;
    else
        entry.coef *= setting;
}

}  // namespace

PlotFactors plot_factors() {
    PlotFactors f{0, 0};
    for (int q = 2; q <= term_count(); ++q) {
        // The first two marked terms in term order become the axes. With fewer marks second stays
        // 0, which start_plots takes as a refusal.
        if (predictor.rows[q].m != kPlotAxis) continue;
        if (f.first == 0)
            f.first = static_cast<int16_t>(q);
        else if (f.second == 0)
            f.second = static_cast<int16_t>(q);
    }
    return f;
}

ReducedModel reduce_model(const PlotFactors& factors) {
    ReducedModel r{};
    r.count = 1;
    // Entry 1 starts as the constant and also collects the terms that turn out to be free of both
    // axes.
    r.terms[1] = ReducedTerm{regression_model.coefficients[1], 0, 0};
    for (int q = 2; q <= term_count(); ++q) {
        if (predictor.rows[q].m == kOutOfModel) continue;
        // A coefficient of 4 on "ABC", with A and B as axes and C at 0.5, becomes a coefficient of
        // 2 with both powers 1.
        ReducedTerm entry{regression_model.coefficients[q], 0, 0};
        if (is_main_effect(q)) {
            add_factor(entry, q, coded_setting_of_term(q), factors);
        } else {
            for (char c : term_name(q)) {
                // A minus sign names no factor, so coded_setting's -1 simply flips the
                // coefficient.
                const int main_effect = c == '-' ? 0 : main_effect_named(c);
                add_factor(entry, main_effect, coded_setting(c), factors);
            }
        }
        if (entry.power1 == 0 && entry.power2 == 0)
            r.terms[1].coef += entry.coef;
        else
            r.terms[++r.count] = entry;
    }
    return r;
}

double eval_reduced(const ReducedModel& model, double ua, double ub) {
    double y = 0;
    for (int i = 1; i <= model.count; ++i) {
        const ReducedTerm& t = model.terms[i];
        y += t.coef * power(ua, t.power1) * power(ub, t.power2);
    }
    return y;
}

ResponseRange response_range(const ReducedModel& model) {
    // The starting limits are reversed so that the first grid point replaces both.
    ResponseRange r{9.99E37, -9.99E37};
    for (int i = 0; i <= kGridSteps; ++i)
        for (int j = 0; j <= kGridSteps; ++j) {
            // Steps of 1/12 run from -1 at index 0 to +1 at index 24.
            const double y = eval_reduced(model, -1.0 + i / 12.0, -1.0 + j / 12.0);
            r.ymin = std::min(r.ymin, y);
            r.ymax = std::max(r.ymax, y);
        }
    // A response of 0 everywhere thus still has a range above zero.
    if (r.ymax == 0) r.ymax = 1.0E-7;
    return r;
}

double eval_actual(const PlotFactors& factors, double x1, double x2) {
    // These are references into the shared predictor state: the two Exp values are replaced for
    // one prediction and put back before returning. Both factors must be real terms, and their Hi
    // and Low still define the coding of x1 and x2.
    double& exp1 = predictor.rows[factors.first].exp;
    double& exp2 = predictor.rows[factors.second].exp;
    const double kept1 = exp1, kept2 = exp2;
    exp1 = x1;
    exp2 = x2;
    const double y = predict_at_settings();
    exp1 = kept1;
    exp2 = kept2;
    return y;
}

}  // namespace vantor
