// The model of the worksheet's design: its terms and their names, and the model matrix of
// the runs with data.
#pragma once

#include "regression/least_squares.h"
#include "regression/regression_model.h"

namespace vantor {

// The number of terms of the design's model, the constant included. Reads design.
int model_term_count();
// Term names, squared-term count and term count into the model, and one row of the model
// matrix for every run the model uses (run_used), in run order. Arrays: the coded level of
// every array column; central composite designs: the factor settings, their squares and
// products. False (nothing filled) when the model has more than kMaxTerms terms.
// Reads sheet and design.
bool build_model_matrix(ModelMatrix& x, RegressionModel& model);

}  // namespace vantor
