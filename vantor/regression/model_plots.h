// The plots of the model predictor over the two main effects marked "C": F4 the factor
// interaction plot and then the contour map, F5 the response surface. Each ends by waiting
// for a key; the predictor then draws its screen again.
#pragma once

namespace vantor {

// interaction_and_contour_plots reads design and regression_model; writes predictor.
// response_surface_plot reads design, hardware, regression_model and predictor.
void interaction_and_contour_plots();
void response_surface_plot();

}  // namespace vantor
