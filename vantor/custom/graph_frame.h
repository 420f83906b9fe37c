// The frame the custom worksheet's graphs share in the right half: a title, two axes with
// the scale printed at their ends and their names, and the mapping of values to pixels.
#pragma once

#include <string>
#include <vector>

namespace vantor {

// The values an axis runs across, exactly from the smallest to the largest.
struct AxisRange {
    double min;
    double max;
};
AxisRange range_of(const std::vector<double>& values);

// The plotting area: x from kPlotLeft to kPlotRight, y from kPlotTop (the maximum) down to
// kPlotBase (the minimum).
constexpr int kPlotLeft = 366;
constexpr int kPlotRight = 630;
constexpr int kPlotTop = 20;
constexpr int kPlotBase = 146;
// The rows of text under the x axis's scale: an equation, R squared or a legend.
constexpr int kFirstNoteY = 168;
constexpr int kSecondNoteY = 177;

int plot_x(double v, const AxisRange& x);
int plot_y(double v, const AxisRange& y);

// Clears the right half and draws the title, the axes, their scales (the x scale as whole
// numbers when `x_rows`) and their names.
void draw_graph_frame(const std::string& title, const AxisRange& x, bool x_rows, const std::string& x_name,
                      const AxisRange& y, const std::string& y_name);

// A small cross centred on the point.
void draw_point_mark(int x, int y);

}  // namespace vantor
