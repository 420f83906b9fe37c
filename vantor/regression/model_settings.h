// The fitted model evaluated at the predictor's settings: what each term's name stands for,
// the coded value of a factor letter, the predicted response, the order the terms are
// listed in and the settings they start from.
#pragma once

#include <string>

namespace vantor {

// The name of term q (2..p) as the design record holds it: a main effect is one letter
// (or the factor's own name), an interaction the letters of its factors, "-" a factor -1.
// Both read design.
const std::string& term_name(int q);
bool is_main_effect(int q);
// The first main effect whose name is exactly the letter; 0 when there is none.
// Reads design and regression_model.
int main_effect_named(char letter);
// The coded setting of main effect q: -1 at Low, +1 at Hi, 0 when Hi = Low. Reads predictor.
double coded_setting_of_term(int q);
// "-" gives -1, a letter the coded setting of the main effect of that name. A blank (the
// padding some writers leave in names) gives 1; any other character names no factor and
// gives 0, its term taken at the centre. Reads design, regression_model and predictor.
double coded_setting(char letter);
// What term q multiplies its coefficient by at the current settings: a main effect its own
// coded setting, any other term the product over the characters of its name.
// Reads design, regression_model and predictor.
double term_value(int q);
// The constant plus every term in the model (m not " ") at the current settings.
// Reads design, regression_model and predictor.
double predict_at_settings();

// Display positions 2..p in ascending order of p value; equal values keep their order.
// Reads regression_model; writes predictor.
void sort_terms_by_p();
// Every term in the model; a main effect between the levels of its factor, the others 0.
// Reads sheet, design and regression_model; writes predictor.
void init_effect_rows();

// "Ypred = " by the response type ("Spred = " for the deviation model).
// Reads design and regression_model.
std::string prediction_label();
// "S" for the deviation model, else Y, X, W or Z. Reads design and regression_model.
char response_letter();

}  // namespace vantor
