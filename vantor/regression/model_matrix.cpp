/*
 * Builds the least-squares model of an array or central composite design: the term names and one
 * matrix row per run in use. model_term_count fixes the width, and the naming and filling
 * functions then walk the terms in the same order, so a change to one of them must be made in the
 * other. Term 1 is the constant, so everything else starts at index 2. The run_used flags must be
 * set before build_model_matrix is called.
 */
#include "regression/model_matrix.h"

#include "core/state.h"
#include "design/arrays.h"

namespace vantor {
namespace {

constexpr size_t kMaxNameLength = 5;

int factor_count() { return std::clamp<int>(design.factor_count, 0, kMaxArrayCols); }

bool quadratic() { return !design.main_effects_only; }

std::string cut(const std::string& s) { return s.substr(0, std::min(s.size(), kMaxNameLength)); }

// The 12-run array's columns are not independent of one another beyond the factors.
int array_term_count() {
    const int k = std::clamp<int>(design.array_cols, 0, kMaxArrayCols);
    // With 11 array columns and 5 factors, a 12-run design gets 6 terms and any other run count
    // 12.
    return design.run_count == 12 ? std::min(k, factor_count()) + 1 : k + 1;
}

std::string array_term_name(int col) {
    // A factor column takes the sheet's label, or the factor's name when the label is empty. Other
    // columns take an alias label, or "*" when no array matches the run count.
    if (design.col_has_factor[col]) {
        const std::string& label = sheet.formats[col].label;
        return cut(label.empty() ? design.col_info[col].name : label);
    }
    const int item = array_for_runs(design.run_count);
    return item ? initial_label(item, design.factorial_variant, col) : "*";
}

std::string letter(int factor) { return std::string(1, factor_letter(factor)); }

void name_array_terms(RegressionModel& model) {
    for (int col = 1; col < model.term_count; ++col) model.term_names[col + 1] = array_term_name(col);
}

// The factors (under their own names in a model of main effects only), their squares and
// their products.
void name_ccd_terms(RegressionModel& model) {
    // q is raised before each use, so the first factor lands on term 2. The order is factors,
    // squares, products, as in fill_ccd_row.
    int q = 1;
    const int f = factor_count();
    for (int i = 1; i <= f; ++i) {
        const std::string& own = design.col_info[i].name;
        model.term_names[++q] = !quadratic() && !own.empty() ? cut(own) : letter(i);
    }
    if (!quadratic()) return;
    for (int i = 1; i <= f; ++i) model.term_names[++q] = letter(i) + letter(i);
    for (int i = 1; i < f; ++i)
        for (int j = i + 1; j <= f; ++j) model.term_names[++q] = letter(i) + letter(j);
}

void name_terms(RegressionModel& model) {
    model.term_names[1] = "Cnst";
    switch (design.family) {
        case DesignFamily::Array: name_array_terms(model); break;
        case DesignFamily::CentralComposite: name_ccd_terms(model); break;
        case DesignFamily::Custom: break;  // no model of its own: custom/column_model fits its columns
    }
}

void fill_array_row(double* x, int run) {
    const int terms = array_term_count();
    // A run beyond kMaxRuns gets zeros, so design.coded is not read past that row.
    for (int col = 1; col < terms; ++col) x[col + 1] = run <= kMaxRuns ? design.coded[run][col] : 0;
}

void fill_ccd_row(double* x, int run) {
    int q = 1;
    const int f = factor_count();
    double v[kMaxArrayCols + 1];
    // The factor settings are copied once, since the squares and products reuse them.
    for (int i = 1; i <= f; ++i) v[i] = sheet.cells[run][i].value;
    for (int i = 1; i <= f; ++i) x[++q] = v[i];
    if (!quadratic()) return;
    for (int i = 1; i <= f; ++i) x[++q] = v[i] * v[i];
    for (int i = 1; i < f; ++i)
        for (int j = i + 1; j <= f; ++j) x[++q] = v[i] * v[j];
}

void fill_row(double* x, int run) {
    x[1] = 1;
    switch (design.family) {
        case DesignFamily::Array: fill_array_row(x, run); break;
        case DesignFamily::CentralComposite: fill_ccd_row(x, run); break;
        case DesignFamily::Custom: break;
    }
}

int ccd_term_count() {
    const int f = factor_count();
    // Three factors give 1 + 6 + 3 = 10 terms in the quadratic model and 4 with main effects only.
    return quadratic() ? 1 + 2 * f + f * (f - 1) / 2 : f + 1;
}

}  // namespace

int model_term_count() {
    switch (design.family) {
        case DesignFamily::Array: return array_term_count();
        case DesignFamily::CentralComposite: return ccd_term_count();
        case DesignFamily::Custom: return 1;  // the constant: the custom worksheet's terms are its chosen columns
    }
    return 0;
}

bool build_model_matrix(ModelMatrix& x, RegressionModel& model) {
    const int p = model_term_count();
    // Tested before anything is written, so a refusal leaves both x and model as they were.
    if (p > kMaxTerms) return false;
    model.term_count = static_cast<int16_t>(p);
    model.squared_terms = static_cast<int16_t>(is_central_composite() && quadratic() ? factor_count() : 0);
    name_terms(model);
    x.terms = static_cast<int16_t>(p);
    x.rows = 0;
    const int runs = std::clamp<int>(design.run_count, 0, kSheetRows);
    // Rows are packed: if runs 1, 3 and 4 are used, they become matrix rows 1, 2 and 3. The
    // observation table has to follow the same order.
    for (int run = 1; run <= runs; ++run)
        if (model.run_used[run]) fill_row(x.x[++x.rows], run);
    return true;
}

}  // namespace vantor
