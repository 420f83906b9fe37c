// The model predictor the regression command offers after its table: the terms of the fitted
// model with their settings, the prediction at those settings, the alias names of
// interaction columns, the printed table and the plots.
#pragma once

namespace vantor {

// Runs until F6 or Esc.
// Reads sheet, hardware and regression_model; writes design, defining_relation and predictor.
void model_predictor();

}  // namespace vantor
