// F5: the model over the two plot factors as a wire mesh in an isometric view, in a box
// with the scales of the response and of both factors.
#pragma once

#include "regression/plot_frame.h"
#include "regression/plot_model.h"

namespace vantor {

// The screen the surface is drawn on and the scale of the projection.
struct SurfaceFrame {
    int width;   // the rightmost pixel column, 639
    int height;  // the lowest pixel row: 479 in VGA's 640 x 480 mode, else 199
    double sx, ox, sy, oy;
    double ymin, ymax;
};
SurfaceFrame surface_frame(int height, const ResponseRange& range);
// The screen point of coded (Ua, Ub) at response y: Ua runs down to the right, Ub up to the
// right, the response straight up.
Pixel project(const SurfaceFrame& frame, double ua, double ub, double y);

}  // namespace vantor
