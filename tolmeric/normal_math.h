// The standard normal density and its integral, by the program's own Simpson rule.
#pragma once

namespace tolmeric {

// The standard normal density at x.
double normal_density(double x);

// The integral of normal_density from 0 to z by the composite Simpson rule with 2n
// subintervals (negative z gives the negative integral).
double simpson_integral(int n, double z);

// The probability that a normal variable of this mean and deviation is at most x. Beyond six
// deviations the tail is taken as exactly 0.
double normal_cdf(double mean, double sd, double x);

}  // namespace tolmeric
