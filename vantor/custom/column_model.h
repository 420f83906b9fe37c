// The regression of a response column of the custom worksheet on a range of factor columns
// as typed: a constant and one term per column, no products, fitted by the least-squares
// engine over the rows where the response and every factor hold a value.
#pragma once

#include "regression/least_squares.h"
#include "regression/regression_model.h"

namespace vantor {

// The model matrix, the observations (one a row) and the model's terms, names and rows;
// the number of rows used. Factor columns first..last, at most kMaxTerms - 1 of them.
// Reads sheet.
int build_column_model(int response, int first, int last, ModelMatrix& x, ObservationTable& y, RegressionModel& model);

}  // namespace vantor
