/*
 * Names the model's terms, lists them and evaluates the model. Main effects sit in row 0 of coef
 * and products of two factors in coef[i][j] with i <= j. Callers holding a Term go through
 * coefficient(), so that only it has to pick the row.
 */
#include "model_terms.h"

namespace classroom {

std::string term_name(const Term& term) {
    const auto letter = [](int factor) { return std::string(1, static_cast<char>('A' + factor - 1)); };
    if (term.is_main()) return letter(term.first);
    if (term.is_square()) return letter(term.first) + "^2";
    return letter(term.first) + letter(term.second);
}

double coefficient(const formats::SimulationFile& simulation, const Term& term) {
    return term.is_main() ? simulation.coef[0][term.first] : simulation.coef[term.first][term.second];
}

double& coefficient(formats::SimulationFile& simulation, const Term& term) {
    return term.is_main() ? simulation.coef[0][term.first] : simulation.coef[term.first][term.second];
}

std::vector<Term> effect_terms(int factor_count) {
    std::vector<Term> terms;
    for (int j = 1; j <= factor_count; ++j) terms.push_back({j, 0});
    for (int i = 1; i <= factor_count; ++i)
        for (int j = i + 1; j <= factor_count; ++j) terms.push_back({i, j});
    return terms;
}

std::vector<Term> square_terms(int factor_count) {
    std::vector<Term> terms;
    for (int j = 1; j <= factor_count; ++j) terms.push_back({j, j});
    return terms;
}

// The inner loop starts at j = i, so it takes in the squares as well as the interactions, each
// pair once. Both arrays are read from index 1; coded[0] is not used.
double model_mean(const formats::SimulationFile& simulation, const double* coded) {
    const int k = simulation.factor_count;
    double y = simulation.intercept;
    for (int j = 1; j <= k; ++j) y += simulation.coef[0][j] * coded[j];
    for (int i = 1; i <= k; ++i)
        for (int j = i; j <= k; ++j) y += simulation.coef[i][j] * coded[i] * coded[j];
    return y;
}

// With limits 10 and 30, a natural 25 gives 2 * (25 - 20) / 20 = 0.5. Nothing is clamped: 35 gives
// 1.5.
double coded_setting(const formats::SimulationFile& simulation, int factor, double natural) {
    const double low = simulation.low[factor], high = simulation.high[factor];
    return 2 * (natural - (low + high) / 2) / (high - low);
}

}  // namespace classroom
