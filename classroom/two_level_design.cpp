/*
 * Builds a two-level array as a table of -1 and +1 levels and finds the column on which each term
 * of a model lands. A design starts with its levels filled and no factor seated; the factors then
 * get their columns, and a term is placed by comparing the product of its factors' levels with the
 * columns run by run. The placements are gathered per column into signed sums, from which the
 * column's label is written. Factors must be seated before terms are placed, because column 0
 * means the factor is absent.
 */
#include "two_level_design.h"

#include "experiments/two_level_array.h"

namespace classroom {

bool two_level_array(int runs, bool factorial, TwoLevelDesign& design) {
    const int n = experiments::basic_factors_for_runs(runs);
    if (n == 0) return false;
    design = TwoLevelDesign{};
    design.runs = runs;
    design.columns = runs - 1;
    design.factorial = factorial;
    design.level.resize(runs);
    for (int r = 0; r < runs; ++r) {
        // Column 0 is a constant +1, so the array's own columns keep their numbers from 1;
        // place_term does not search it.
        design.level[r][0] = 1;
        for (int c = 1; c <= design.columns; ++c)
            design.level[r][c] = experiments::two_level_sign(n, factorial, r + 1, c);
    }
    return true;
}

std::string design_name(const TwoLevelDesign& design, int column) {
    return experiments::two_level_column_name(design.factorial, column);
}

TwoLevelDesign exported_l8(int factor_count) {
    TwoLevelDesign design;
    two_level_array(8, false, design);
    const int columns[] = {0, 1, 2, 4, 7, 6};
    // Factors beyond factor_count keep column 0, so place_term finds no place for terms that use
    // them.
    for (int j = 1; j <= factor_count && j <= formats::kSimulationFactors; ++j) design.factor_column[j] = columns[j];
    return design;
}

Placement place_term(const TwoLevelDesign& design, const Term& term) {
    const int a = design.factor_column[term.first];
    const int b = term.is_main() ? 0 : design.factor_column[term.second];
    if (a == 0 || (!term.is_main() && b == 0)) return {};
    for (int c = 1; c <= design.columns; ++c)
        for (int sign : {1, -1}) {
            bool same = true;
            // With A on column 1 and B on column 2, AB is level[r][1] * level[r][2]; if column 3
            // holds the opposite in every run, the result is {3, -1}. The first mismatch ends the
            // comparison.
            for (int r = 0; r < design.runs && same; ++r) {
                const int product = design.level[r][a] * (term.is_main() ? 1 : design.level[r][b]);
                same = product == sign * design.level[r][c];
            }
            if (same) return {c, sign};
        }
    return {};
}

ModelOnDesign model_on_design(const formats::SimulationFile& simulation, const TwoLevelDesign& design) {
    ModelOnDesign model;
    std::vector<Term> terms = effect_terms(simulation.factor_count);
    for (const Term& square : square_terms(simulation.factor_count)) terms.push_back(square);
    for (const Term& term : terms) {
        const double b = coefficient(simulation, term);
        const Placement p = place_term(design, term);
        if (p.column == 0) {
            // A term without a column is reported only when it has an effect to lose; a zero
            // coefficient changes nothing.
            if (b != 0) model.not_estimable.push_back(term);
            continue;
        }
        ColumnTruth& column = model.column[p.column];
        column.terms.push_back(term);
        column.signs.push_back(p.sign);
        // Terms sharing a column add up with their signs: 3 at sign +1 and 2 at sign -1 leave 1.
        column.coefficient += p.sign * b;
    }
    return model;
}

std::string column_terms(const ModelOnDesign& model, const TwoLevelDesign& design, int column) {
    const ColumnTruth& truth = model.column[column];
    if (truth.terms.empty()) return design_name(design, column);
    std::string text;
    for (size_t i = 0; i < truth.terms.size(); ++i) {
        if (i > 0) text += "=";
        // Signs +1 for AB and -1 for CD give "AB=-CD".
        if (truth.signs[i] < 0) text += "-";
        text += term_name(truth.terms[i]);
    }
    return text;
}

}  // namespace classroom
