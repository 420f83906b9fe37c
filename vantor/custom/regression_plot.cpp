/*
 * Fits a straight line to two worksheet columns and draws it over its points. fit_line collects
 * the usable rows and runs the regression; draw_regression_plot takes that result, scales the axes
 * from it and writes the equation below. The drawing does not test whether a line could be fitted,
 * so the caller looks at the points and singular first.
 */
#include "custom/regression_plot.h"

#include "pcsim/graphics.h"

#include "core/text_format.h"
#include "custom/column_data.h"
#include "custom/column_model.h"
#include "custom/graph_frame.h"
#include "ui/screen.h"

namespace vantor {

LineFit fit_line(int response, int factor) {
    ModelMatrix x;
    ObservationTable y;
    RegressionModel model{};
    LineFit fit{};
    const int rows = build_column_model(response, factor, factor, x, y, model);
    for (int k = 1; k <= rows; ++k) fit.points.push_back(LinePoint{x.x[k][2], y.y[k][0]});
    // With fewer than two points the coefficients stay 0 and singular stays false, so only the
    // number of points tells that no line was fitted.
    if (rows < 2) return fit;
    fit_regression(x, y, model);
    fit.singular = model.confounded[2];
    fit.intercept = model.coefficients[1];
    fit.slope = model.coefficients[2];
    fit.rsq = model.rsq;
    return fit;
}

namespace {

// A coefficient in the general format of a worksheet column eight characters wide.
std::string number(double v) { return cell_text(v, 8, 8); }

}  // namespace

void draw_regression_plot(int response, int factor, const LineFit& fit) {
    std::vector<double> xs, ys;
    for (const LinePoint& p : fit.points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const AxisRange x = range_of(xs);
    const double low = fit.intercept + fit.slope * x.min, high = fit.intercept + fit.slope * x.max;
    // The line's two ends join the y values, so the axis takes in the whole line even where it
    // runs beyond the points.
    ys.push_back(low);
    ys.push_back(high);
    const AxisRange y = range_of(ys);
    const std::string y_name = column_name(response), x_name = column_name(factor);
    draw_graph_frame("Regression of " + y_name + " on " + x_name, x, false, x_name, y, y_name);
    pcsim::setcolor(pcsim::YELLOW);
    for (const LinePoint& p : fit.points) draw_point_mark(plot_x(p.x, x), plot_y(p.y, y));
    pcsim::setcolor(pcsim::LIGHTCYAN);
    pcsim::line(plot_x(x.min, x), plot_y(low, y), plot_x(x.max, x), plot_y(high, y));
    // The sign is written apart from the slope's size, so -2 reads " - 2" and not " + -2".
    const std::string sign = fit.slope < 0 ? " - " : " + ";
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::outtextxy(322, kFirstNoteY,
                     y_name + " = " + number(fit.intercept) + sign + number(std::fabs(fit.slope)) + " " + x_name);
    pcsim::outtextxy(322, kSecondNoteY, "R squared = " + number(fit.rsq));
}

}  // namespace vantor
