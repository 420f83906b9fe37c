/*
 * Runs the predictor screen as a key loop: each key moves the cursor, edits a setting or mark, or
 * starts a calculation, printout or plot, until Esc or F6 ends it. The shared predictor state
 * holds the cursor and the rows of settings, and its order table turns a screen row into a term
 * number. Handlers change that state and redraw just the part they touched, while the plots take
 * over the screen and need a full redraw.
 */
#include "regression/model_predictor.h"

#include "pcsim/clock.h"
#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "core/numbers.h"
#include "core/state.h"
#include "core/text_format.h"
#include "design/alias_pattern.h"
#include "regression/model_plots.h"
#include "regression/model_settings.h"
#include "regression/predictor_print.h"
#include "regression/predictor_screen.h"
#include "regression/predictor_state.h"
#include "regression/regression_model.h"
#include "ui/field_editor.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace vantor {
namespace {

constexpr size_t kAliasLabelLength = 5;
constexpr size_t kMaxNameLength = 12;

// Rows on screen are the terms without the constant; the clamp gives 0 rows for an empty model and
// keeps the count within the term arrays.
int rows() { return std::clamp<int>(regression_model.term_count, 1, kMaxTerms) - 1; }

// The term at the cursor, or 0 when the model has no term but the constant.
int term_at_cursor() { return predictor.row <= rows() ? predictor.order[predictor.row + 1] : 0; }

// The mark is drawn at the stored position, so the old one must be erased before the position
// changes.
void move_cursor(int col, int row) {
    draw_cursor_mark(false);
    predictor.col = static_cast<int16_t>(col);
    predictor.row = static_cast<int16_t>(row);
    draw_cursor_mark(true);
}

void arrow(int scan) {
    const int col = predictor.col, row = predictor.row;
    switch (scan) {
        case pcsim::SC_UP:
            if (row > 1) move_cursor(col, row - 1);
            break;
        case pcsim::SC_DOWN:
            if (row < rows()) move_cursor(col, row + 1);
            break;
        case pcsim::SC_LEFT:
            // The table stands in two blocks of kLeftRows rows. Left from the first column of the
            // right block goes to column 4 on the same line of the left block: row kLeftRows + 3
            // becomes row 3.
            if (col > 1)
                move_cursor(col - 1, row);
            else if (row > kLeftRows)
                move_cursor(4, row - kLeftRows);
            break;
        case pcsim::SC_RIGHT:
            // The reverse step is taken only when the right block has a row on that line.
            if (col < 4)
                move_cursor(col + 1, row);
            else if (row <= kLeftRows && row + kLeftRows <= rows())
                move_cursor(1, row + kLeftRows);
            break;
        default: break;
    }
}

// Any column other than 1 or 2 yields exp, so callers must keep to columns 1 to 3; predictor_key
// checks this before a value is entered.
double& setting(EffectRow& row, int col) { return col == 1 ? row.hi : col == 2 ? row.low : row.exp; }

// A value typed into Hi, Low or Exp of a main effect, starting with its first character.
void enter_value(char first) {
    clear_rect(458, 155, 506, 167);
    draw_text(458, 167, pcsim::RED, std::string(1, first));
    std::string text(1, first);
    const int result = edit_default(458, 167, 6, text);
    if (result >= kEditEnter) {
        double value = 0;
        if (parse_real(text, value)) {
            // Stored and drawn before any arrow is followed, because both use the cursor's present
            // row.
            setting(predictor.rows[term_at_cursor()], predictor.col) = value;
            draw_setting(predictor.col, predictor.row, value);
        } else {
            bell();
            pcsim::delay(500);
        }
        // Indexed by the editor's result code, so the order must match the kEdit values. An arrow
        // that ends the entry also moves the cursor, even when the text was not a number.
        static const int kArrowOf[] = {0, 0, pcsim::SC_UP, pcsim::SC_RIGHT, pcsim::SC_DOWN, pcsim::SC_LEFT};
        if (result >= kEditUp) arrow(kArrowOf[result]);
    }
    clear_rect(458, 155, 506, 167);
}

int plot_axis_marks() {
    int n = 0;
    // Term 1 is the constant, so the count runs from term 2 to rows() + 1.
    for (int q = 2; q <= rows() + 1; ++q) n += predictor.rows[q].m == kPlotAxis;
    return n;
}

void enter_m(char key) {
    const int q = term_at_cursor();
    const char m = key == 'c' ? kPlotAxis : key;
    // The plots span two main effects, so no more than two marks are accepted, and none on an
    // interaction or square.
    if (m == kPlotAxis && (plot_axis_marks() >= 2 || !is_main_effect(q))) {
        bell();
        draw_cursor_mark(true);
        return;
    }
    predictor.rows[q].m = m;
    draw_m(predictor.row);
    draw_cursor_mark(true);
}

// F1: an interaction column of a fraction renamed to one of its two-letter aliases.
void alias_key() {
    clear_rect(2, 170, 638, 198);
    const int q = term_at_cursor();
    // Holds strictly between the two limits: with a minimum of 3 factors and 7 columns, for 4, 5
    // or 6 factors.
    const bool fraction = design.min_factors < design.factor_count && design.factor_count < design.array_cols;
    if (is_array_family() && fraction && q != 0 && !is_main_effect(q)) {
        std::string label = term_name(q).substr(0, kAliasLabelLength);
        pcsim::setcolor(pcsim::LIGHTGRAY);
        choose_alias_name(label);
        // The constant is term 1, so term q belongs to array column q - 1.
        design.col_info[q - 1].name = label.substr(0, kMaxNameLength);
        draw_term_name(predictor.row);
    } else {
        bell();
    }
    show_instructions();
}

// Entering a setting does not call this, so the predicted value shown stays as it was until F2 is
// pressed.
void recalc_key() {
    const double y = predict_at_settings();
    clear_rect(184, 155, 264, 167);
    draw_text(184, 167, pcsim::RED, fit_real(y, 10));
}

bool is_value_key(int c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool is_m_key(int c) { return c == ' ' || c == '*' || c == 'C' || c == 'c'; }

// False when the key leaves the predictor.
bool predictor_key(const Key& k) {
    if (k.extended) {
        switch (k.code) {
            case pcsim::SC_UP:
            case pcsim::SC_DOWN:
            case pcsim::SC_LEFT:
            case pcsim::SC_RIGHT: arrow(k.code); return true;
            case pcsim::SC_F1: alias_key(); return true;
            case pcsim::SC_F2: recalc_key(); return true;
            case pcsim::SC_F3: print_predictor_table(); return true;
            case pcsim::SC_F4:
                interaction_and_contour_plots();
                // The plots have drawn over the table, so it is put back before the next key is
                // read.
                draw_predictor(false);
                return true;
            case pcsim::SC_F5:
                response_surface_plot();
                draw_predictor(false);
                return true;
            case pcsim::SC_F6: return false;
            default: bell(); return true;
        }
    }
    if (k.code == pcsim::KEY_ESC) return false;
    const int q = term_at_cursor();
    // Values are taken only for main effects, but a mark in column 4 can go on any term. Testing q
    // first keeps a model with only the constant from being looked up or edited.
    if (q != 0 && predictor.col <= 3 && is_value_key(k.code) && is_main_effect(q))
        enter_value(static_cast<char>(k.code));
    else if (q != 0 && predictor.col == 4 && is_m_key(k.code))
        enter_m(static_cast<char>(k.code));
    else
        bell();
    return true;
}

}  // namespace

void model_predictor() {
    draw_predictor(true);
    while (predictor_key(read_key())) {}
}

}  // namespace vantor
