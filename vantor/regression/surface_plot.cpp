/*
 * Draws the fitted model as a mesh of curves over two factors, each running from -1 to +1 in coded
 * units. Box edges, scale marks and curves pass through project, which turns factor and response
 * values into pixels by the scales in SurfaceFrame. response_surface_plot sets the order: box and
 * scales first, then the surface's outline, a fill that clears its inside, and the mesh. It then
 * waits for a key and gives back the screen mode and the drawing colour.
 */
#include "regression/surface_plot.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "core/text_format.h"
#include "regression/model_plots.h"
#include "regression/model_settings.h"
#include "ui/graphics_modes.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace vantor {
namespace {

constexpr int kCurveSteps = 200;
constexpr int kMeshCurves = 21;

int screen_coordinate(double v) {
    // A NaN or an infinity cannot be rounded to an int, so it becomes 0; the clamp keeps huge
    // finite values within range as well.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, -10000.0, 10000.0)));
}

void edge(const SurfaceFrame& f, double ua1, double ub1, double y1, double ua2, double ub2, double y2) {
    const Pixel a = project(f, ua1, ub1, y1), b = project(f, ua2, ub2, y2);
    pcsim::line(a.x, a.y, b.x, b.y);
}

// Nine of the twelve edges are drawn. The upright at (1, -1), the corner lowest on the screen, and
// the two top edges that meet it are left out, so the front stays open.
void draw_box(const SurfaceFrame& f) {
    const double lo = f.ymin, hi = f.ymax;
    edge(f, -1, -1, lo, 1, -1, lo);
    edge(f, -1, -1, lo, -1, 1, lo);
    edge(f, -1, 1, lo, 1, 1, lo);
    edge(f, 1, -1, lo, 1, 1, lo);
    edge(f, -1, -1, lo, -1, -1, hi);
    edge(f, -1, 1, lo, -1, 1, hi);
    edge(f, 1, 1, lo, 1, 1, hi);
    edge(f, -1, -1, hi, -1, 1, hi);
    edge(f, -1, 1, hi, 1, 1, hi);
}

// The texts' offsets differ by a text height: in VGA's mode the BGI's default top
// justification holds, in the mode of start-up vantor's bottom justification.
void draw_scales(const SurfaceFrame& f, const PlotSetup& s, bool vga) {
    const double lo = f.ymin, step = (f.ymax - f.ymin) / 3;
    for (int k = 1; k <= 4; ++k) {
        const double value = lo + (k - 1) * step;
        const Pixel p = project(f, -1, -1, value);
        pcsim::line(p.x - 5, p.y, p.x, p.y);
        pcsim::outtextxy(p.x - 56, vga ? p.y - 3 : p.y + 5, fit_real(value, 6));
    }
    Pixel p = project(f, -1, -1, lo + 1.5 * step);
    pcsim::outtextxy(p.x - 56, vga ? p.y - 3 : p.y + 5, std::string(1, response_letter()));

    for (int k = 1; k <= 4; ++k) {
        p = project(f, -1 + (k - 1) * 2.0 / 3, -1, lo);
        // Mark and label advance by thirds together: with low1 10 and hi1 40, the second mark, at
        // coded -1/3, reads 20.
        const std::string label = fit_real(s.low1 + (k - 1) * (s.hi1 - s.low1) / 3, 6);
        if (vga) {
            pcsim::line(p.x, p.y + 5, p.x, p.y);
            pcsim::outtextxy(p.x - 44, p.y + 9, label);
        } else {
            pcsim::line(p.x, p.y + 2, p.x, p.y);
            if (k <= 3)
                pcsim::outtextxy(p.x - 44, p.y + 13, label);
            else
                pcsim::outtextxy(p.x - 50, p.y + 9, label);
        }
    }
    p = project(f, 0, -1, lo);
    pcsim::outtextxy(p.x - 44, vga ? p.y + 9 : p.y + 13, std::string(1, s.letter1));

    for (int k = 1; k <= 4; ++k) {
        p = project(f, 1, -1 + (k - 1) * 2.0 / 3, lo);
        const std::string label = fit_real(s.low2 + (k - 1) * (s.hi2 - s.low2) / 3, 6);
        pcsim::line(p.x + 4, vga ? p.y + 3 : p.y + 1, p.x, p.y);
        pcsim::outtextxy(p.x + 8, vga ? p.y : p.y + 9, label);
    }
    p = project(f, 1, 0, lo);
    pcsim::outtextxy(p.x + 8, vga ? p.y : p.y + 9, std::string(1, s.letter2));
}

// The model along Ua = `fixed` (Ub from -1 to +1), or along Ub = `fixed`.
void draw_curve(const SurfaceFrame& f, const ReducedModel& model, bool along_ub, double fixed) {
    Pixel last{};
    for (int i = 0; i <= kCurveSteps; ++i) {
        const double t = -1 + i * 2.0 / kCurveSteps;
        const double ua = along_ub ? fixed : t, ub = along_ub ? t : fixed;
        const Pixel p = project(f, ua, ub, eval_reduced(model, ua, ub));
        if (i > 0) pcsim::line(last.x, last.y, p.x, p.y);
        last = p;
    }
}

}  // namespace

SurfaceFrame surface_frame(int height, const ResponseRange& range) {
    const double w = 639, h = height;
    // At height 479 the scales come to about 240, 80, 210 and 140, so the box spans columns 80 to
    // 560.
    return SurfaceFrame{639, height, w / 2.6625, w / 7.9875, h / 2.281, h / 3.4214, range.ymin, range.ymax};
}

Pixel project(const SurfaceFrame& f, double ua, double ub, double y) {
    const double a = (ua + 1) / 2, b = (ub + 1) / 2;
    // A model that does not vary over the plot factors lies on the floor of the box.
    const double span = f.ymax - f.ymin;
    const double h = span == 0 ? 0 : (y - f.ymin) / span;
    // At height 479, the corner (-1, -1) at ymin makes a, b and h zero and lands on pixel (80,
    // 338).
    const double x = (a + b) * f.sx + f.ox + 0.4999;
    const double up = (b - a) * 0.57735 * f.sy + h * f.sy + f.oy + 0.4999;
    return Pixel{screen_coordinate(x), screen_coordinate(f.height - up)};
}

void response_surface_plot() {
    PlotSetup s{};
    if (!start_plots(s)) {
        if (hardware.is_vga) restore_startup_mode();
        return;
    }
    // Read before the mode can change and set again after the return, so the caller keeps its
    // colour.
    const int remembered = pcsim::getcolor();
    const bool vga = hardware.is_vga && enter_vga_high();
    const SurfaceFrame f = surface_frame(vga ? 479 : 199, s.range);
    pcsim::setcolor(vga ? pcsim::LIGHTBLUE : pcsim::WHITE);
    clear_rect(0, 0, f.width, f.height);  // and the empty fill style the flood fill erases with
    draw_box(f);
    if (vga) pcsim::setcolor(pcsim::LIGHTRED);
    draw_scales(f, s, vga);
    // The four border curves form the white outline at which the flood fill stops, so they must
    // come before it.
    pcsim::setcolor(pcsim::WHITE);
    draw_curve(f, s.model, true, -1);
    draw_curve(f, s.model, true, 1);
    draw_curve(f, s.model, false, -1);
    draw_curve(f, s.model, false, 1);
    // Erases the box and scales where the surface stands in front of them.
    pcsim::floodfill(320, vga ? 240 : 100, pcsim::WHITE);
    // The mesh has to follow the fill, which would otherwise stop at the white mesh lines around
    // its starting point.
    for (int i = 0; i < kMeshCurves; ++i) draw_curve(f, s.model, true, -1 + i * 0.1);
    for (int i = 0; i < kMeshCurves; ++i) draw_curve(f, s.model, false, -1 + i * 0.1);
    read_key();
    if (vga) restore_startup_mode();
    pcsim::setcolor(remembered);
}

}  // namespace vantor
