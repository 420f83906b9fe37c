/*
 * Evaluates the fitted model at the settings held in predictor.rows and prepares those rows and
 * their display order. Term 1 is the constant, and term q takes its name and its factor flag from
 * design column q - 1. A prediction goes from the raw Exp of a factor to its coded setting, from
 * there to the value of each term, and ends as a sum weighted by the coefficients. The rows must
 * be initialised before anything is evaluated.
 */
#include "regression/model_settings.h"

#include "core/state.h"
#include "regression/predictor_state.h"
#include "regression/regression_model.h"

namespace vantor {
namespace {

int term_count() { return std::clamp<int>(regression_model.term_count, 0, kMaxTerms); }

bool deviation_model() { return regression_model.response_kind == ResponseKind::Deviation; }

// The worksheet values of an array factor's column at its coded low and high level (the
// last run at each).
void array_levels(int col, EffectRow& row) {
    const int runs = std::clamp<int>(design.run_count, 0, kMaxRuns);
    for (int r = 1; r <= runs; ++r) {
        if (design.coded[r][col] == 1) row.hi = sheet.cells[r][col].value;
        if (design.coded[r][col] == -1) row.low = sheet.cells[r][col].value;
    }
}

}  // namespace

const std::string& term_name(int q) { return design.col_info[q - 1].name; }

bool is_main_effect(int q) { return design.col_info[q - 1].factor; }

int main_effect_named(char letter) {
    for (int q = 2; q <= term_count(); ++q)
        if (is_main_effect(q) && term_name(q).size() == 1 && term_name(q)[0] == letter) return q;
    return 0;
}

double coded_setting_of_term(int q) {
    const EffectRow& row = predictor.rows[q];
    if (row.hi == row.low) return 0;
    // Linear map of Low..Hi onto -1..+1: with Low 10 and Hi 20, an Exp of 15 gives 0 and 20 gives
    // 1. An Exp outside the levels is not clamped, so 25 gives 2.
    return 2 * (row.exp - row.low) / (row.hi - row.low) - 1;
}

double coded_setting(char letter) {
    if (letter == '-') return -1;
    if (const int q = main_effect_named(letter)) return coded_setting_of_term(q);
    return letter == ' ' ? 1 : 0;
}

double term_value(int q) {
    if (is_main_effect(q)) return coded_setting_of_term(q);
    double product = 1;
    // With A at 1 and B at 0.5, "-AB" gives -1 * 1 * 0.5 = -0.5. A letter that occurs twice is
    // multiplied in twice, which squares its setting.
    for (char c : term_name(q)) product *= coded_setting(c);
    return product;
}

double predict_at_settings() {
    double y = regression_model.coefficients[1];
    for (int q = 2; q <= term_count(); ++q)
        if (predictor.rows[q].m != kOutOfModel) y += regression_model.coefficients[q] * term_value(q);
    return y;
}

void sort_terms_by_p() {
    const int p = term_count();
    for (int i = 1; i <= p; ++i) predictor.order[i] = static_cast<int16_t>(i);
    // With p = 0 the range below would start after its end, and with p = 2 there is a single term
    // to sort.
    if (p < 3) return;
    std::stable_sort(predictor.order + 2, predictor.order + p + 1,
                     [](int16_t a, int16_t b) { return regression_model.p_values[a] < regression_model.p_values[b]; });
}

void init_effect_rows() {
    for (int q = 2; q <= term_count(); ++q) {
        EffectRow& row = predictor.rows[q];
        row = EffectRow{0, 0, 0, kInModel};
        if (!is_main_effect(q)) continue;
        if (is_central_composite()) {
            row.hi = 1;
            row.low = -1;
        } else if (is_array_family() && q - 1 <= kMaxArrayCols) {
            array_levels(q - 1, row);
        }
        // The midpoint has coded setting 0, so every main effect starts out adding nothing to the
        // prediction.
        row.exp = (row.hi + row.low) / 2;
    }
}

char response_letter() {
    return deviation_model() ? 'S' : is_central_composite() ? 'Y' : type_letter(design.current_type);
}

std::string prediction_label() { return std::string(1, response_letter()) + "pred = "; }

}  // namespace vantor
