#include "normal_math.h"

namespace tolmeric {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRelativeTolerance = 0.00000001;
// The refinement converges long before this; it only guards against a value that never
// settles.
constexpr int kMostHalfIntervals = 1 << 22;

}  // namespace

double normal_density(double x) { return std::exp(-x * x / 2) / std::sqrt(kTwoPi); }

double simpson_integral(int n, double z) {
    const double h = z / (2.0 * n);
    double sum_odd = 0, sum_even = 0;
    for (int i = 1; i <= 2 * n - 1; ++i) {
        if (i % 2 == 1)
            sum_odd += normal_density(i * h);
        else
            sum_even += normal_density(i * h);
    }
    const double at_zero = 1 / std::sqrt(kTwoPi);
    return h * (at_zero + normal_density(z) + 2 * sum_even + 4 * sum_odd) / 3;
}

double normal_cdf(double mean, double sd, double x) {
    const double z = std::fabs(x - mean) / sd;
    const double e = simpson_integral(10, z);
    double f = e;
    if (z > 6.0) {
        f = 0.5;
    } else {
        // Halve the step until the integral changes by no more than the tolerance.
        int n = 10;
        double previous = e;
        double r = 0;
        do {
            n = 2 * n;
            f = simpson_integral(n, z);
            r = f == 0 ? 0 : std::fabs(f - previous) / f;
            previous = f;
        } while (r > kRelativeTolerance && n < kMostHalfIntervals);
    }
    return x >= mean ? 0.5 + f : 0.5 - f;
}

}  // namespace tolmeric
