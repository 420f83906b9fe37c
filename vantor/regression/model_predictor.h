// The model predictor the regression command offers after its table.
#pragma once

namespace vantor {

// Not in this version: "Option not available... Any key to cont...".
void model_predictor();

}  // namespace vantor
