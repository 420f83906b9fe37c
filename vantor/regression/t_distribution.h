// The upper tail of Student's t distribution, from its density integrated by Simpson's rule.
#pragma once

namespace vantor {

// The constant K and the exponent (v + 1) / 2 of the density K / (1 + x^2 / v)^exponent.
struct TDensity {
    double constant;
    double exponent;
};

// The density for v degrees of freedom (1..29).
TDensity t_density(int df);
// The probability of a t value above |t| with `df` degrees of freedom (at least 1; more
// than 29 count as 29); the two-tailed p value is twice this. `density`, when given,
// receives the density used.
double t_tail(double t, int df, TDensity* density = nullptr);

}  // namespace vantor
