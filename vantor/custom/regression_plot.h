// Graph / Regress of one factor column: the response against the factor as points, the
// least-squares line through them, its equation and R squared.
#pragma once

#include <vector>

namespace vantor {

struct LinePoint {
    double x;
    double y;
};

struct LineFit {
    std::vector<LinePoint> points;
    double intercept;
    double slope;
    double rsq;
    bool singular;  // the factor takes one value only: no line
};

// The points of the rows where both columns hold a value, and the line fitted to them by
// the least-squares engine. Reads sheet.
LineFit fit_line(int response, int factor);

// The points, the line, "name = a + b name" and R squared in the right half. Reads sheet.
void draw_regression_plot(int response, int factor, const LineFit& fit);

}  // namespace vantor
