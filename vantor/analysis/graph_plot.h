// What the main-effect graphs and the interaction plot share: the place of every design
// column across the right half, the plotting of a value on an axis and the small marks.
#pragma once

#include <string>

namespace vantor {

// The x positions of design column i of nc across the graph area: its centre, and the left
// and right ends of its line.
struct GraphColumn {
    int centre;
    int left;
    int right;
};
GraphColumn graph_column(int i, int nc);

// The pixel row of v on an axis whose bottom row is `base`, `height` pixels high, running
// exactly from min to max (a flat range counts as 1e-7, so its values lie on the bottom).
int plot_y(double v, double min, double max, int base, int height);

// A 3-pixel vertical mark centred on (x, y).
void draw_end_mark(int x, int y);
// Dashes 3 pixels long every 8 pixels from x 362 across the right half.
void draw_dashed_line(int y);
// The first (up to) five characters of a label one below the other, the first at y.
void draw_label_down(int x, int y, const std::string& label);
// A number of a graph scale: 5 characters.
std::string scale_text(double v);

}  // namespace vantor
