// The rows of the model predictor: the settings of every term and whether it stays in the
// model, the order the terms are listed in and the cursor. They live while the predictor is
// open; its plots read and (for the moment) change them.
#pragma once

#include <cstdint>

#include "core/state.h"

namespace vantor {

// The m column: in the model, in the model and an axis of the plots, out of the model.
constexpr char kInModel = '*';
constexpr char kPlotAxis = 'C';
constexpr char kOutOfModel = ' ';

// Cursor rows 1..14 (display positions 2..15) are listed in the left half, the rest in the
// right half.
constexpr int kLeftRows = 14;

struct EffectRow {
    double hi;   // setting at coded +1 (main effects)
    double low;  // setting at coded -1
    double exp;  // setting at which the model is evaluated
    char m;
};

struct PredictorState {
    EffectRow rows[kMaxTerms + 1];  // by term 2..p
    int16_t order[kMaxTerms + 1];   // display position 1..p -> term; position 1 is the constant
    int16_t col;                    // cursor column 1..4: Hi, Low, Exp, m
    int16_t row;                    // cursor row 1..p - 1: the term at display position row + 1
};

extern PredictorState predictor;

// Writes predictor.
void reset_predictor();

}  // namespace vantor
