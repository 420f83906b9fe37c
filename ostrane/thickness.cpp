#include "thickness.h"

namespace ostrane {

double piece_thickness(double t, double s, double a, double p, double u) {
    // Summed in this order so that every run rounds the same way.
    const double mean = (((0.5 - 0.0001 * t) + 0.0003 * s) + 0.0000012 * t * s) - 0.00033 * (p - 70);
    return mean + (a - 28) * 0.003 * (u - 0.5);
}

double limited_thickness(double thickness) {
    if (thickness > kThickest) return kThickest;
    if (thickness < kThinnest) return kThinnest;
    return thickness;
}

int piece_class(double limited) {
    const int c = static_cast<int>(std::round(100 * (limited - kThinnest) + 1));
    return std::clamp(c, 1, 5);
}

int chart_pixels(double value) { return static_cast<int>(std::round(800 * value)); }

}  // namespace ostrane
