// The four factors of the airline (money spent on training, jets, employees, overbooking),
// which simulation is running, and the scale of the X-bar/R chart.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace arbelune {

struct FactorRecord {
    std::string long_name;   // up to 19 characters: sliders, dialogs, factor lists
    std::string short_name;  // up to 8 characters: column names in files and the DOE header
    float low = 1.0f, high = 1.0f, step = 1.0f, current = 1.0f;  // natural units
};

constexpr int kFactorSlots = 8;

struct FactorTable {
    std::array<FactorRecord, kFactorSlots> factors;
    int16_t count = 4;
};

// Fixed scale of the chart: X-bar minimum, middle and maximum, and the range maximum.
struct ChartScale {
    int16_t x_min = 0, x_middle = 15, x_max = 30, r_max = 50;
};

extern FactorTable factor_table;
// 0 = simulation #1, 1 = simulation #2; any other value makes the model answer 0.
extern int16_t simulation_number;
extern ChartScale chart_scale;

// Loads the default factors and chart scale for the simulation chosen in the menu. Writes
// factor_table, simulation_number and chart_scale.
void reset_factors(int choice);

}  // namespace arbelune
