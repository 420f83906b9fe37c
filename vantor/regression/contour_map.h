// The second screen of F4: the points of the square of the design where the model meets
// one of five response levels, marked with small crosses in the level's colour.
#pragma once

#include "regression/plot_frame.h"

namespace vantor {

// How close, relative to the level, a value must come: |ymax - ymin| / 5000 within 0.001
// and 0.05.
double contour_tolerance(double ymin, double ymax);
// The first level 1..5 (a level of 0 skipped) that the value lies on; 0 for none.
int contour_level(double y, const double levels[6], double tolerance);
// Where coded (Ua, Ub) lies on the plot area.
Pixel contour_pixel(double ua, double ub);
// Where a level's number goes beside its first point.
Pixel contour_label_place(Pixel point);

// Reads design, regression_model and predictor.
void draw_contour_map(const PlotSetup& setup);

}  // namespace vantor
