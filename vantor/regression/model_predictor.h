// The model predictor the regression command offers after its table: the terms of the fitted
// model with their settings, the prediction at those settings, the alias names of
// interaction columns, the printed table and the plots.
#pragma once

namespace vantor {

// Runs until F6 or Esc.
void model_predictor();

}  // namespace vantor
