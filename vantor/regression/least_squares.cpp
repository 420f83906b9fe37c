#include "regression/least_squares.h"

#include "regression/t_distribution.h"

namespace vantor {
namespace {

constexpr double kSmallestMse = 1.0E-10;

}  // namespace

namespace {

// The inverse of X'WX, W the row weights, without row exchanges; rows and columns of a
// confounded term are 0.
struct CrossProductInverse {
    double c[kMaxTerms + 1][kMaxTerms + 1];
    bool confounded[kMaxTerms + 1];
};

void invert_cross_products(const ModelMatrix& x, const double* row_weight, CrossProductInverse& inverse) {
    const int p = x.terms;
    const int m = x.rows;
    // [A | I], A = sum over the rows of w_k x_k x_k'.
    double a[kMaxTerms + 1][2 * kMaxTerms + 1];
    double own_square[kMaxTerms + 1] = {};
    for (int i = 1; i <= p; ++i) {
        for (int j = 1; j <= p; ++j) {
            double sum = 0;
            for (int k = 1; k <= m; ++k) sum += row_weight[k] * x.x[k][i] * x.x[k][j];
            a[i][j] = sum;
            a[i][p + j] = i == j ? 1 : 0;
        }
        own_square[i] = a[i][i];
    }
    for (int i = 1; i <= p; ++i) {
        inverse.confounded[i] = false;
        // What is left of the pivot is the part of the term the terms before it do not
        // explain; nearly nothing left means the term is one of their combinations.
        const double pivot = a[i][i];
        if (!(std::fabs(pivot) > kConfoundedShare * own_square[i])) {
            inverse.confounded[i] = true;
            continue;
        }
        for (int l = 1; l <= p; ++l) {
            if (l == i || a[l][i] == 0) continue;
            const double factor = -a[l][i] / pivot;
            for (int j = i + 1; j <= 2 * p; ++j)
                if (a[i][j] != 0) a[l][j] += factor * a[i][j];
        }
    }
    for (int i = 1; i <= p; ++i)
        for (int j = 1; j <= p; ++j)
            inverse.c[i][j] = inverse.confounded[i] || inverse.confounded[j] ? 0 : a[i][p + j] / a[i][i];
}

}  // namespace

NormalSolution solve_normal_equations(const ModelMatrix& x, const ObservationTable& y) {
    const int p = x.terms;
    const int m = x.rows;
    double row_weight[experiments::kMaxFitRows + 1] = {};
    for (int k = 1; k <= m; ++k) row_weight[k] = static_cast<double>(y.y[k].size());
    CrossProductInverse inverse;
    invert_cross_products(x, row_weight, inverse);
    const auto& c = inverse.c;
    NormalSolution s{};
    for (int i = 1; i <= p; ++i) {
        s.confounded[i] = inverse.confounded[i];
        s.inverse_diag[i] = c[i][i];
        s.rank += !s.confounded[i];
    }
    for (int k = 1; k <= m; ++k) {
        double total = 0;
        for (double v : y.y[k]) total += v;
        for (int i = 1; i <= p; ++i) {
            double weight = 0;
            for (int j = 1; j <= p; ++j) weight += c[i][j] * x.x[k][j];
            s.coefficients[i] += weight * total;
        }
    }
    return s;
}

double fitted_value(const ModelMatrix& x, int k, const double* coefficients) {
    // The constant's column is taken as 1 without being read.
    double v = coefficients[1];
    for (int j = 2; j <= x.terms; ++j) v += coefficients[j] * x.x[k][j];
    return v;
}

double regression_r_squared(const ModelMatrix& x, const ObservationTable& y, const double* coefficients) {
    const int m = x.rows;
    double mean = 0;
    for (int k = 1; k <= m; ++k) mean += y.y[k][0];
    mean /= m;
    double explained = 0, total = 0;
    for (int k = 1; k <= m; ++k) {
        const double fit = fitted_value(x, k, coefficients);
        explained += (fit - mean) * (fit - mean);
        total += (y.y[k][0] - mean) * (y.y[k][0] - mean);
    }
    // For compute_tolerances this means that a term with the same value in every row gets
    // tolerance 0, as the constant already explains it.
    return total == 0 ? 1.0 : explained / total;
}

namespace {

// Term by term: every term 2..p regressed on the others, one fit each. For a model with a
// confounded term, where the inverse of the whole model leaves out what the others need.
void tolerances_by_fits(const ModelMatrix& x, double* tolerances) {
    const int p = x.terms;
    ModelMatrix reduced;
    ObservationTable column;
    column.rows = reduced.rows = x.rows;
    reduced.terms = static_cast<int16_t>(p - 1);
    for (int i = 2; i <= p; ++i) {
        for (int k = 1; k <= x.rows; ++k) {
            column.y[k].assign(1, x.x[k][i]);
            int to = 1;
            for (int j = 1; j <= p; ++j)
                if (j != i) reduced.x[k][to++] = x.x[k][j];
        }
        const NormalSolution s = solve_normal_equations(reduced, column);
        tolerances[i] = std::clamp(1 - regression_r_squared(reduced, column, s.coefficients), 0.0, 1.0);
    }
}

}  // namespace

void compute_tolerances(const ModelMatrix& x, double* tolerances) {
    const int p = x.terms;
    const int m = x.rows;
    double row_weight[experiments::kMaxFitRows + 1] = {};
    for (int k = 1; k <= m; ++k) row_weight[k] = 1;
    CrossProductInverse inverse;
    invert_cross_products(x, row_weight, inverse);
    for (int i = 1; i <= p; ++i)
        if (inverse.confounded[i]) return tolerances_by_fits(x, tolerances);
    // 1 - R squared of term j on the others is 1 / (c_jj S_jj), c = (X'X)^-1 and S_jj the
    // sum of squares of column j about its mean: one inverse for every term.
    for (int j = 2; j <= p; ++j) {
        double mean = 0;
        for (int k = 1; k <= m; ++k) mean += x.x[k][j];
        mean /= m;
        double squares = 0;
        for (int k = 1; k <= m; ++k) squares += (x.x[k][j] - mean) * (x.x[k][j] - mean);
        tolerances[j] = std::clamp(1 / (inverse.c[j][j] * squares), 0.0, 1.0);
    }
}

// Needs at least one observation in the table, since the mean divides by their number.
void fit_regression(const ModelMatrix& x, const ObservationTable& y, RegressionModel& model) {
    const int p = x.terms;
    const int m = x.rows;
    const NormalSolution s = solve_normal_equations(x, y);
    int n = 0;
    double sum = 0;
    bool all_equal = true;
    for (int k = 1; k <= m; ++k)
        for (double v : y.y[k]) {
            ++n;
            sum += v;
            all_equal = all_equal && v == y.y[1][0];
        }
    // The mean of the observations themselves: with runs of unequal counts the mean of the
    // run means is another number, and the sums of squares about it would not add up.
    const double mean = sum / n;
    double sse = 0, sst = 0;
    for (int k = 1; k <= m; ++k) {
        const double fit = fitted_value(x, k, s.coefficients);
        model.fitted[k] = fit;
        for (double v : y.y[k]) {
            sse += (v - fit) * (v - fit);
            sst += (v - mean) * (v - mean);
        }
    }
    // Observations that do not vary leave nothing to explain: the fit is exact, and the
    // rounding left in the sums is not a variation.
    if (all_equal) sse = sst = 0;
    const double ssr = sst - sse;
    model.rsq = sst > 0 ? std::fabs(ssr / sst) : 0;
    // The constant takes one degree of freedom: 10 observations and rank 4 leave 3 for the model
    // and 6 for error.
    model.df_model = static_cast<int16_t>(s.rank - 1);
    model.df_error = static_cast<int16_t>(std::max(0, n - 1 - model.df_model));
    model.mse = model.df_error > 0 ? sse / model.df_error : 0;
    // Keeps the divisions for F and t defined when the fit is exact.
    if (model.mse == 0) model.mse = kSmallestMse;
    for (int j = 1; j <= p; ++j) {
        model.coefficients[j] = s.coefficients[j];
        model.inverse_diag[j] = s.inverse_diag[j];
        model.confounded[j] = s.confounded[j];
    }
    // With as many independent terms as observations there is no error estimate, so F, t and p are
    // marked as having no value.
    if (model.df_error == 0) {
        model.f = kNoValue;
        for (int j = 1; j <= p; ++j) model.t[j] = model.p_values[j] = kNoValue;
    } else {
        model.f = model.df_model > 0 && sst > 0 ? (ssr / model.df_model) / model.mse : 0;
        for (int j = 1; j <= p; ++j) {
            // A confounded term has inverse_diag 0, which would make the divisor of t zero.
            if (s.confounded[j]) {
                model.t[j] = model.p_values[j] = kNoValue;
                continue;
            }
            model.t[j] = s.coefficients[j] / std::sqrt(model.mse * s.inverse_diag[j]);
            TDensity d{};
            model.p_values[j] = 2 * t_tail(model.t[j], model.df_error, &d);
            model.t_constant = d.constant;
            model.t_exponent = d.exponent;
        }
    }
    compute_tolerances(x, model.tolerances);
}

}  // namespace vantor
