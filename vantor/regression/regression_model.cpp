/*
 * Holds the last fit; resetting it also clears the predictor rows that depend on it.
 */
#include "regression/regression_model.h"

#include "regression/predictor_state.h"
#include "regression/working_tick.h"

namespace vantor {

RegressionModel regression_model;

void reset_regression() {
    regression_model = RegressionModel{};
    reset_working_tick();
    reset_predictor();
}

}  // namespace vantor
