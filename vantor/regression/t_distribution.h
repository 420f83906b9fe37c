// The upper tail of Student's t distribution, exact at every number of degrees of freedom.
#pragma once

namespace vantor {

// The constant K and the exponent (v + 1) / 2 of the density K / (1 + x^2 / v)^exponent.
struct TDensity {
    double constant;
    double exponent;
};

// The density for v degrees of freedom (at least 1).
TDensity t_density(int df);
// The probability of a t value above |t| with `df` degrees of freedom (at least 1); the
// two-tailed p value is twice this. Always a number, never an error: 0 for an infinite t,
// NaN for a NaN t. `density`, when given, receives the density of the distribution.
double t_tail(double t, int df, TDensity* density = nullptr);

}  // namespace vantor
