// The process model: the thickness of a piece from the four knob values, and how a measured
// thickness is limited, classed and scaled for the conveyor and the charts.
#pragma once

namespace ostrane {

constexpr double kThinnest = 0.48;  // the charts and the conveyor show 0.48 .. 0.52
constexpr double kThickest = 0.52;

// Thickness for temperature t, speed s, alloy a, pressure p and a uniform u in [0, 1).
double piece_thickness(double t, double s, double a, double p, double u);
// The thickness held to [0.48, 0.52].
double limited_thickness(double thickness);
// The conveyor picture class 1..5 of a limited thickness.
int piece_class(double limited);
// Chart pixels for a value above the chart's base: 800 per inch, to the nearest pixel.
int chart_pixels(double value);

}  // namespace ostrane
