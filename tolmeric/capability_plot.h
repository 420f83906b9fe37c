// The one plot of the run: the limits, the process being shown, the vertical scale, the
// screen geometry and the colours; and the drawing of a curve against the limits.
#pragma once

#include <cstdint>

#include "pcsim/graphics.h"

namespace tolmeric {

struct CapabilityPlot {
    float lsl = 0, usl = 0;  // kept so that lsl <= usl
    float mean = 0, sd = 0;
    float x_left = 0, x_right = 0;  // the process values at the screen's left and right edges
    float peak = 0;                 // the density drawn at full height
    double zmin = 0, cpk = 0;
    int32_t dpm = 0;
    int16_t width = 0;              // getmaxx()
    int16_t y_top = 0, y_base = 0;  // full height and base line of the curve
    int16_t x_lsl = 0, x_usl = 0;   // the limit marks
    char numeric = 'N';             // 'Y': limit lines, shaded tails and figures are shown
    int foreground = pcsim::WHITE, background = pcsim::BLACK;
};

extern CapabilityPlot plot;

// Back to the state at program start. Writes plot.
void reset_plot();

// The geometry from the size of the graphics screen. Writes plot.
void set_geometry();

// Takes the limits in either order and fixes the plot range and the vertical scale from them.
// Writes plot.
void set_limits(float lsl, float usl);

// Clears the screen and draws the curve of this mean and deviation; with numeric output the
// limit lines, the shaded tails and the figures too, otherwise it waits for a key. Reads plot;
// writes its process and figures.
void draw_plot(float mean, float sd);

// Reads one key; the second byte of an extended key is read with it.
int read_whole_key();

}  // namespace tolmeric
