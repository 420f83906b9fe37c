// The fitted model over the two factors of the plots: which terms they are, the model
// reduced to a polynomial in their coded settings (every other factor held at its Exp), its
// range over the square of the design, and the model in the factors' own units.
#pragma once

#include <cstdint>

#include "core/state.h"

namespace vantor {

// The first two terms marked "C" in term order (0 when missing).
struct PlotFactors {
    int16_t first;
    int16_t second;
};
// Reads regression_model and predictor.
PlotFactors plot_factors();

// coefficient x Ua^power1 x Ub^power2; entry 1 is the constant.
struct ReducedTerm {
    double coef;
    int16_t power1;
    int16_t power2;
};
struct ReducedModel {
    int16_t count;
    ReducedTerm terms[kMaxTerms + 1];
};
// The model as a polynomial in Ua and Ub. Reads design, regression_model and predictor.
ReducedModel reduce_model(const PlotFactors& factors);
// Its value at (Ua, Ub).
double eval_reduced(const ReducedModel& model, double ua, double ub);

// The smallest and largest value on the 25 x 25 grid over Ua, Ub from -1 to +1; a largest
// value of exactly 0 counts as 1.0E-7.
struct ResponseRange {
    double ymin;
    double ymax;
};
ResponseRange response_range(const ReducedModel& model);

// The prediction with the two plot factors' Exp set to x1 and x2 for the moment.
// Reads design and regression_model; writes predictor.
double eval_actual(const PlotFactors& factors, double x1, double x2);

}  // namespace vantor
