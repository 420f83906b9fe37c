#include "regression/t_distribution.h"

namespace vantor {
namespace {

constexpr double kPi = 3.1415927;
constexpr double kSqrtPi = 1.7724539;
constexpr int kMaxDf = 29;
constexpr double kMaxPower = 78;  // e^78: the density is as good as 0 beyond

// Gamma of half a whole number: (k - 1)! for k, and sqrt(pi) 3 5 ... (2k - 1) / 2^k for
// k + 1/2.
double gamma_of_half(int twice) {
    if (twice % 2 == 0) {
        double product = 1;
        for (int i = 2; i < twice / 2; ++i) product *= i;
        return product;
    }
    const int k = twice / 2;
    double product = 1;
    for (int i = 3; i <= 2 * k - 1; i += 2) product *= i;
    return kSqrtPi * product / std::exp(k * std::log(2.0));
}

}  // namespace

TDensity t_density(int df) {
    const double v = df;
    return TDensity{gamma_of_half(df + 1) / (std::sqrt(v * kPi) * gamma_of_half(df)), (v + 1) / 2};
}

double t_tail(double t, int df, TDensity* density) {
    const double a = std::fabs(t);
    const int v = std::clamp(df, 1, kMaxDf);
    const TDensity d = t_density(v);
    if (density) *density = d;
    if (!(a <= 200)) return 0;
    // Enough intervals that each stays about a fifth of a unit wide.
    const int n = a > 10 ? static_cast<int>(std::lround(5 * a)) : 50;
    const auto g = [&](double x) {
        const double u = 1 + x * x / v;
        return d.constant / std::exp(std::min(d.exponent * std::log(u), kMaxPower));
    };
    const double h = a / n;
    double sum = g(0) + g(a);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * g(i * h);
    const double integral = sum * a / (3 * n);
    return std::fabs(1 - (0.5 + integral));
}

}  // namespace vantor
