/*
 * Derives the names and signs of two-level columns from a bit mask where bit f selects factor f;
 * both go through product_sign, so they agree.
 */
#include "experiments/two_level_array.h"

#include "experiments/limits.h"

namespace experiments {
namespace {

int bits_in(int column) {
    int n = 0;
    for (; column != 0; column &= column - 1) ++n;
    return n;
}

}  // namespace

// Outside the factorial form even products are negated, so column 3 is -AB and run 1 holds -1
// throughout.
int product_sign(bool factorial, int column) { return !factorial && bits_in(column) % 2 == 0 ? -1 : 1; }

int basic_factors_for_runs(int runs) {
    for (int k = 2; k <= kMaxBasicFactors; ++k)
        if (runs == 1 << k) return k;
    return 0;
}

int two_level_sign(int basic_factors, bool factorial, int run, int column) {
    const int k = basic_factors;
    int product = 1;
    for (int f = 0; f < k; ++f) {
        if (!(column & (1 << f))) continue;
        // The last factor alternates fastest: with k = 3, run 2 raises only factor 2.
        const bool high = ((run - 1) >> (k - 1 - f)) & 1;
        product *= high ? 1 : -1;
    }
    return product_sign(factorial, column) * product;
}

std::string two_level_column_name(bool factorial, int column) {
    std::string name = product_sign(factorial, column) < 0 ? "-" : "";
    for (int f = 0; f < kMaxBasicFactors; ++f)
        if (column & (1 << f)) name += static_cast<char>('A' + f);
    return name;
}

}  // namespace experiments
