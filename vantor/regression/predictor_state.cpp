/*
 * Holds the one predictor state and resets it to all zeros.
 */
#include "regression/predictor_state.h"

namespace vantor {

PredictorState predictor;

void reset_predictor() { predictor = PredictorState{}; }

}  // namespace vantor
