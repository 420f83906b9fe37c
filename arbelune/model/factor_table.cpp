/*
 * Holds the shared factor table, simulation number and chart scale, which reset_factors sets
 * together.
 */
#include "model/factor_table.h"

namespace arbelune {

FactorTable factor_table;
int16_t simulation_number = 0;
ChartScale chart_scale;

void reset_factors(int choice) {
    // Starting from a fresh table discards earlier edits and returns the unused slots to their
    // defaults.
    factor_table = FactorTable{};
    factor_table.count = 4;
    simulation_number = static_cast<int16_t>(choice);
    chart_scale = ChartScale{};
    // Both simulations study the same factors.
    factor_table.factors[0] = {"$ ON TRAINING", "$TRAIN", 200, 300, 5, 250};
    factor_table.factors[1] = {"# OF JETS", "# JETS", 3, 5, 1, 4};
    factor_table.factors[2] = {"# OF EMPLOYEES", "#EMPLY", 10, 20, 1, 15};
    factor_table.factors[3] = {"% OVERBOOKED", "%OVERB", 0, 25, 5, 15};
}

}  // namespace arbelune
