// The terms of a simulation's quadratic model: main effects, two-factor interactions and
// squares of the factors in use, with their names and coefficients.
#pragma once

#include <string>
#include <vector>

#include "formats/simulation_file.h"

namespace classroom {

// Factors are numbered 1..5 (A..E). A main effect has second = 0, an interaction first <
// second, a square first == second.
struct Term {
    int first = 0;
    int second = 0;
    bool is_main() const { return second == 0; }
    bool is_square() const { return first == second; }
    bool is_interaction() const { return second != 0 && first != second; }
};

// "A", "AC", "B^2".
std::string term_name(const Term& term);
// The coefficient of the term in the model.
double coefficient(const formats::SimulationFile& simulation, const Term& term);
double& coefficient(formats::SimulationFile& simulation, const Term& term);

// The main effects of the factors in use, then their two-factor interactions (AB, AC, ...,
// DE), the effects a two-level design can show.
std::vector<Term> effect_terms(int factor_count);
// The squares of the factors in use.
std::vector<Term> square_terms(int factor_count);

// The model's deterministic part (no noise, no bounds) at the factors' coded settings
// x[1..k] (-1 at the low limit, +1 at the high one).
double model_mean(const formats::SimulationFile& simulation, const double* coded);
// The coded value of a natural setting of factor j.
double coded_setting(const formats::SimulationFile& simulation, int factor, double natural);

}  // namespace classroom
