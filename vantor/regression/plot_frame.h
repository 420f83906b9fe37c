// What the factor interaction plot and the contour map share: the model over the two plot
// factors with its range and the factors' actual ranges, the frame of the plot area with
// its horizontal scale, and the settings of the other factors.
#pragma once

#include <string>

#include "regression/plot_model.h"

namespace vantor {

struct Pixel {
    int x;
    int y;
};

struct PlotSetup {
    PlotFactors factors;
    ReducedModel model;
    ResponseRange range;
    double low1, hi1, range1;  // factor 1 in its own units; a range of 0 counts as 1.0E-7
    double low2, hi2, range2;
    char letter1, letter2;  // the first characters of the factors' names
    double levels[6];       // 1..5: the response from ymin to ymax in four steps
};

// Fewer than two "C" marks: the bell, the message, two keys, false. Otherwise the setup.
// Reads design, regression_model and predictor.
bool start_plots(PlotSetup& setup);

// The horizontal scale of factor 1 below the plot area, its tick, its letter and the frame
// of the plot area.
void draw_factor1_axis(const PlotSetup& s);
// The legend frame with its heading.
void draw_legend_frame(const std::string& heading);
// In white, every main effect in the model outside the plot ("*") with its Exp.
// Reads design, regression_model and predictor.
void draw_other_settings();
// The pixel row of a response on the plot area (clamped to stay near the screen).
int plot_row(double y, double ymin, double ry);

}  // namespace vantor
