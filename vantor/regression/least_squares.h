// The least-squares engine: the normal equations of a model matrix and a table of
// observations solved by Gauss-Jordan inversion, and the statistics of the fit (R squared,
// F, t, tolerance and two-tailed p value of every term).
#pragma once

#include <vector>

#include "experiments/limits.h"
#include "regression/regression_model.h"

namespace vantor {

// One row per run with data; x[k][1] is the constant 1, x[k][j] term j of row k (1-based).
struct ModelMatrix {
    int16_t rows;
    int16_t terms;
    double x[experiments::kMaxFitRows + 1][experiments::kMaxTerms + 1];
};

// The observations of every model row: the replicate values, or the run's standard deviation.
struct ObservationTable {
    int16_t rows;
    std::vector<double> y[experiments::kMaxFitRows + 1];
};

// A term whose pivot falls below this share of its own sum of squares is a combination of
// the terms before it: the data cannot tell it from them.
constexpr double kConfoundedShare = 1e-9;

struct NormalSolution {
    double coefficients[experiments::kMaxTerms + 1];
    double inverse_diag[experiments::kMaxTerms + 1];
    bool confounded[experiments::kMaxTerms + 1];
    int16_t rank;  // terms that are not confounded
};

// X'WX over the individual observations, inverted without row exchanges; a confounded term
// gets coefficient 0 and the others the least-squares fit without it.
NormalSolution solve_normal_equations(const ModelMatrix& x, const ObservationTable& y);
// R squared of the coefficients against the first observation of every row (1 when the
// observations do not vary).
double regression_r_squared(const ModelMatrix& x, const ObservationTable& y, const double* coefficients);
// 1 - R squared of every term 2..p regressed on the other terms, over the rows.
void compute_tolerances(const ModelMatrix& x, double* tolerances);
// The fitted value of model row k.
double fitted_value(const ModelMatrix& x, int k, const double* coefficients);

// Everything the regression table shows, into the model's coefficients, statistics and
// fitted values (terms, names and runs are the caller's).
void fit_regression(const ModelMatrix& x, const ObservationTable& y, RegressionModel& model);

}  // namespace vantor
