// The regression model of the last fit: its terms, coefficients and their statistics, the
// runs it used and its fitted values. The regression command (and the custom worksheet's
// regression of a column on others) fills it; the model predictor and its plots read it
// until the next regression.
#pragma once

#include <cstdint>
#include <string>

#include "core/state.h"

namespace vantor {

// Shown for statistics that do not exist (no error degrees of freedom, a confounded term):
// every field prints it as asterisks.
constexpr double kNoValue = 1.0E37;

// What the model fits: every replicate (the mean model) or the run standard deviations.
enum class ResponseKind { Mean, Deviation };

struct RegressionModel {
    int16_t term_count;                     // p
    std::string term_names[kMaxTerms + 1];  // 1-based; [1] is "Cnst"
    int16_t squared_terms;                  // central composite: 0 or the factor count
    ResponseKind response_kind;
    std::string response_name;          // the response column of a custom worksheet
    bool run_used[kSheetRows + 1];      // by worksheet run
    int16_t used_runs;                  // m, the rows of the model matrix
    uint8_t obs_count[kSheetRows + 1];  // by model row
    double coefficients[kMaxTerms + 1];
    double inverse_diag[kMaxTerms + 1];  // c_jj of the inverted normal equations
    double t[kMaxTerms + 1];
    double p_values[kMaxTerms + 1];    // two-tailed
    double tolerances[kMaxTerms + 1];  // terms 2..p
    bool confounded[kMaxTerms + 1];    // left out of the fit: a combination of earlier terms
    double fitted[kSheetRows + 1];     // by model row
    double rsq, f, mse;
    int16_t df_model, df_error;
    double t_constant, t_exponent;  // of the last p value computed
};

extern RegressionModel regression_model;

// Program start: no model, no predictor rows, and the activity indicator at its first
// position. Writes regression_model and predictor.
void reset_regression();

}  // namespace vantor
