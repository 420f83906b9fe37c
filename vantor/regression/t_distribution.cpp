#include "regression/t_distribution.h"

#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/gamma.hpp>

namespace vantor {
namespace {

namespace bm = boost::math;

// Every error of the distribution's functions gives its natural value (NaN, 0 or the
// largest number) instead of throwing: the table shows what it gets.
using NeverThrow = bm::policies::policy<
    bm::policies::domain_error<bm::policies::ignore_error>, bm::policies::pole_error<bm::policies::ignore_error>,
    bm::policies::overflow_error<bm::policies::ignore_error>, bm::policies::underflow_error<bm::policies::ignore_error>,
    bm::policies::denorm_error<bm::policies::ignore_error>, bm::policies::evaluation_error<bm::policies::ignore_error>,
    bm::policies::rounding_error<bm::policies::ignore_error>,
    bm::policies::indeterminate_result_error<bm::policies::ignore_error>>;

// The tail in double arithmetic throughout: promoting to long double costs six times the time
// and the doubles are already within 1e-11 of the exact tail (tests/vantor,
// t_tail_grid_reference.py).
using InDoubles = bm::policies::normalise<NeverThrow, bm::policies::promote_double<false>>::type;

}  // namespace

TDensity t_density(int df) {
    const double v = df;
    // Gamma((v + 1) / 2) / Gamma(v / 2) as one ratio, which stays finite where the two
    // gammas alone would overflow.
    const double ratio = 1 / bm::tgamma_delta_ratio(v / 2, 0.5, NeverThrow());
    return TDensity{ratio / std::sqrt(v * bm::constants::pi<double>()), (v + 1) / 2};
}

double t_tail(double t, int df, TDensity* density) {
    if (density) *density = t_density(df);
    if (std::isnan(t)) return std::numeric_limits<double>::quiet_NaN();
    const double a = std::fabs(t);
    if (std::isinf(a)) return 0;
    const bm::students_t_distribution<double, InDoubles> distribution(df);
    return bm::cdf(bm::complement(distribution, a));
}

}  // namespace vantor
