// The two-level arrays of 4, 8 and 16 runs as the design file means them, which factor sits
// on which column, and the column that carries each term of a model. A column's level in a
// run is its contrast: -1 or +1.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "experiments/limits.h"
#include "formats/simulation_file.h"
#include "model_terms.h"

namespace classroom {

constexpr int kMaxColumns = experiments::kMaxTwoLevelColumns;

struct TwoLevelDesign {
    int runs = 0;
    int columns = 0;                                      // runs - 1
    bool factorial = false;                               // the factorial variant; the Taguchi variant otherwise
    std::vector<std::array<int, kMaxColumns + 1>> level;  // level[run][column], runs from 0
    std::array<int, formats::kSimulationFactors + 1> factor_column{};  // 0: the factor is not in it
};

// The array of 4, 8 or 16 runs in a variant (experiments/two_level_array.h), without
// factors. False for any other run count.
bool two_level_array(int runs, bool factorial, TwoLevelDesign& design);

// The column's design name, such as "A", "-AB" or "ABC".
std::string design_name(const TwoLevelDesign& design, int column);

// The L8 that dravimor's trials export for k = 3..5 factors: the Taguchi variant with the
// factors A..E on columns 1, 2, 4, 7 and 6.
TwoLevelDesign exported_l8(int factor_count);

// Where a term of the model lands: the column whose levels equal the product of the term's
// factor levels in every run, and the sign between them. Column 0 when none does (a square,
// which is +1 in every run, or a term the design confounds with no single column).
struct Placement {
    int column = 0;
    int sign = 0;
};
Placement place_term(const TwoLevelDesign& design, const Term& term);

// A model seen through a design: per column the terms it carries (with their signs) and
// the sum of their signed coefficients, the coefficient of the column's contrast; and the
// terms with a coefficient that no column carries.
struct ColumnTruth {
    std::vector<Term> terms;
    std::vector<int> signs;
    double coefficient = 0;
};
struct ModelOnDesign {
    std::array<ColumnTruth, kMaxColumns + 1> column;
    std::vector<Term> not_estimable;
};
ModelOnDesign model_on_design(const formats::SimulationFile& simulation, const TwoLevelDesign& design);

// The terms a column carries, joined by "=" ("AB=CD"); its design name when it carries none.
std::string column_terms(const ModelOnDesign& model, const TwoLevelDesign& design, int column);

}  // namespace classroom
