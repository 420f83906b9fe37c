// The model predictor's screen: the terms with their coefficients, p values, settings and m
// column in two halves, the function keys, the prediction line, the instructions and the
// cursor mark.
#pragma once

namespace vantor {

// Where a cursor row lies: its text baseline and the shift of the right half (0 or 319).
struct RowPlace {
    int y;
    int shift;
};
RowPlace row_place(int row);

// The whole screen; the effect rows are set to their initial settings first when asked.
// The cursor goes to column 1, row 1.
// Reads sheet, design and regression_model; writes predictor.
void draw_predictor(bool initialise);
// The underline of the cursor's field: light grey when shown, black when erased.
// Reads predictor.
void draw_cursor_mark(bool shown);
// A setting (column 1..3) of the term at the cursor row, in red.
void draw_setting(int col, int row, double value);
// The m character of the row's term, in red (a blank shows nothing). Reads predictor.
void draw_m(int row);
// The name of the row's term in its 40-pixel field. Reads design and predictor.
void draw_term_name(int row);
// The two lines of instructions at the bottom.
void show_instructions();

}  // namespace vantor
