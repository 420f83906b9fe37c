/*
 * Draws the predictor screen and redraws single fields of it. A cursor row is turned into a term
 * through predictor.order and into a position through row_place, and all the field routines share
 * that geometry. draw_predictor sorts the terms and, if asked, initialises their settings before
 * it draws any row, since the rows are read through both. The cursor mark is drawn at the position
 * stored in predictor, so it has to be erased before that position changes.
 */
#include "regression/predictor_screen.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "core/text_format.h"
#include "regression/model_settings.h"
#include "regression/predictor_state.h"
#include "regression/regression_model.h"
#include "ui/screen.h"

namespace vantor {
namespace {

// The left end of cursor column 1..4 in the left half, and its width.
int column_x(int col) { return col <= 3 ? 56 * col + 95 : 311; }
// Six characters of 8 pixels for a setting, one for m. The columns start at 151, 207, 263 and 311,
// so m follows Exp without a gap.
int column_width(int col) { return col <= 3 ? 48 : 8; }

void draw_term_row(int row) {
    // Display position 1 is the constant, which has no row, so cursor row 1 shows position 2.
    const int q = predictor.order[row + 1];
    const RowPlace at = row_place(row);
    const EffectRow& e = predictor.rows[q];
    const std::string numbers =
        " " + fit_real(regression_model.coefficients[q], 5) + " " + fit_real(regression_model.p_values[q], 5);
    draw_text(7 + at.shift, at.y, pcsim::LIGHTGRAY, pad_text(term_name(q), 5, true) + numbers);
    if (is_main_effect(q))
        draw_text(151 + at.shift, at.y, pcsim::RED,
                  fit_real(e.hi, 6) + " " + fit_real(e.low, 6) + " " + fit_real(e.exp, 6) + std::string(1, e.m));
    else
        draw_text(311 + at.shift, at.y, pcsim::RED, std::string(1, e.m));
}

}  // namespace

// Row 1 has its baseline at 31 and row 14 at 135; row 15 starts the right half at 8 * 15 - 89 = 31
// again, 319 pixels further right.
RowPlace row_place(int row) {
    if (row <= kLeftRows) return RowPlace{8 * row + 23, 0};
    return RowPlace{8 * row - 89, 319};
}

void draw_cursor_mark(bool shown) {
    const RowPlace at = row_place(predictor.row);
    const int x = column_x(predictor.col) + at.shift;
    pcsim::setcolor(shown ? pcsim::LIGHTGRAY : pcsim::BLACK);
    pcsim::line(x, at.y - 1, x + column_width(predictor.col) - 1, at.y - 1);
}

void draw_setting(int col, int row, double value) {
    const RowPlace at = row_place(row);
    const int x = column_x(col) + at.shift;
    // The cleared area ends at y - 2, just above the cursor mark at y - 1, so clearing a value
    // leaves the mark in place.
    clear_rect(x, at.y - 9, x + 48, at.y - 2);
    draw_text(x, at.y, pcsim::RED, fit_real(value, 6));
}

void draw_m(int row) {
    const RowPlace at = row_place(row);
    const char m = predictor.rows[predictor.order[row + 1]].m;
    clear_char(311 + at.shift, at.y - 1);
    // For a term out of the model, clearing the old character is all that is needed.
    if (m != kOutOfModel) draw_text(311 + at.shift, at.y, pcsim::RED, std::string(1, m));
}

void draw_term_name(int row) {
    const RowPlace at = row_place(row);
    clear_rect(7 + at.shift, at.y - 8, 7 + at.shift + 39, at.y - 1);
    draw_text(7 + at.shift, at.y, pcsim::LIGHTGRAY, pad_text(term_name(predictor.order[row + 1]), 5, true));
}

void show_instructions() {
    clear_rect(2, 170, 638, 198);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::outtextxy(12, 179, "Enter levels or experimental settings for main effects. Select the effects to");
    pcsim::outtextxy(4, 188, "include in your model by modifying the m column (* - in, C - contr, \" \" - out).");
}

void draw_predictor(bool initialise) {
    clear_rect(0, 0, 639, 199);
    pcsim::setcolor(pcsim::LIGHTGREEN);
    pcsim::rectangle(0, 0, 639, 199);
    pcsim::line(320, 21, 320, 135);
    pcsim::line(0, 21, 639, 21);
    pcsim::line(0, 135, 639, 135);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::outtextxy(6, 10, "                          Vantor Regression Predictor");
    pcsim::outtextxy(7, 20, "Effct Coef   p2t    Hi     Low    Exp m Effct Coef   p2t    Hi     Low    Exp m");
    sort_terms_by_p();
    // Without initialise the rows keep their settings and m marks, so the screen can be redrawn
    // without losing what was entered.
    if (initialise) init_effect_rows();
    // The lower bound of 1 makes the loop below draw nothing when there is no model.
    const int p = std::clamp<int>(regression_model.term_count, 1, kMaxTerms);
    for (int row = 1; row <= p - 1; ++row) draw_term_row(row);
    // The function keys and the prediction line in the colour of the settings.
    pcsim::setcolor(pcsim::RED);
    pcsim::outtextxy(16, 145, "F1 - Alias     F2 - Recalc    F3 - Print    F4 - Contour & Interaction Plots");
    pcsim::outtextxy(16, 155, "F5 - Response Surface Plot                                         F6 - Done");
    pcsim::outtextxy(112, 167, prediction_label());
    pcsim::outtextxy(346, 167, "Input Value : ");
    // The cursor is set before the mark is drawn, because draw_cursor_mark reads its position from
    // predictor.
    predictor.col = 1;
    predictor.row = 1;
    draw_cursor_mark(true);
    show_instructions();
}

}  // namespace vantor
