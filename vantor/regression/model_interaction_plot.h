// The first screen of F4: the response against factor 1 in its own units, one curve for
// each of five settings of factor 2.
#pragma once

#include "regression/plot_frame.h"

namespace vantor {

// Reads design and regression_model; writes predictor.
void draw_model_interaction_plot(const PlotSetup& setup);

}  // namespace vantor
