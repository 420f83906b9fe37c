/*
 * Turns the chosen menu item into a design in the worksheet. build_array stores the array's sizes,
 * then repeats one round: write the plain array, ask for the number of factors, place them, record
 * the columns and lay out the responses. Going back from the responses starts the round again, and
 * going back from the factor count ends it with design_ok false.
 */
#include "design/array_builder.h"

#include "pcsim/graphics.h"
#include "pcsim/keyboard.h"

#include "core/sheet_layout.h"
#include "design/arrays.h"
#include "design/setup_dialogs.h"
#include "ui/keys.h"
#include "worksheet/sheet_draw.h"

namespace vantor {
namespace {

// Resets the labels, factor flags and generator words as well as the cells, so a repeated round
// keeps nothing of the factors placed before.
void put_array_into_sheet(int item) {
    const ArraySpec& a = array_spec(item);
    const bool factorial = design.factorial_variant;
    for (int c = 1; c <= a.cols; ++c) design.col_has_factor[c] = false;
    for (int f = 0; f < a.min_factors; ++f) design.col_has_factor[a.first_factor_cols[f]] = 1;
    for (int g = 1; g <= kMaxGenerators; ++g) design.generator_words[g] = 0;
    for (int c = 1; c <= a.cols; ++c) sheet.formats[c].label = initial_label(item, factorial, c);
    // Has to come before the cells are written, as they are copied from design.coded.
    fill_coded_matrix(item, factorial);
    for (int r = 1; r <= a.runs; ++r)
        for (int c = 1; c <= a.cols; ++c) sheet.cells[r][c] = Cell{static_cast<double>(design.coded[r][c]), true};
    redraw_sheet(Redraw::Everything);
}

// The design names of the columns are kept; columns without a factor show "*".
void record_columns() {
    for (int c = 1; c <= design.array_cols; ++c) {
        // The name is saved before the label may become "*", otherwise the design name of an
        // unused column would be lost.
        design.col_info[c].name = sheet.formats[c].label;
        design.col_info[c].factor = design.col_has_factor[c];
        if (!design.col_has_factor[c]) sheet.formats[c].label = "*";
    }
}

}  // namespace

void build_array(const Key& key) {
    const int item = menus.menu_item;
    if (!is_key(key, pcsim::KEY_ENTER) || item < 1 || item > kArrayCount) return;
    const ArraySpec& a = array_spec(item);
    pcsim::cleardevice();
    view.full_width = true;
    draw_frame();
    design.min_factors = a.min_factors;
    design.array_cols = a.cols;
    design.run_count = a.runs;
    design.level_count = a.levels;
    for (;;) {
        put_array_into_sheet(item);
        const int factors = ask_number_of_factors();
        // A negative count means the user backed out; the plain array is still in the worksheet
        // then.
        if (factors < 0) {
            design.design_ok = false;
            return;
        }
        design.assigned_factors = design.factor_count = static_cast<int16_t>(factors);
        design.design_ok = true;
        place_factors(item, factors);
        // Runs after place_factors, so that it records the labels and factor flags of the finished
        // placement.
        record_columns();
        if (lay_out_responses()) {
            // The worksheet opened before the labels had their places: show them now.
            set_label_positions();
            redraw_sheet(Redraw::Everything);
            draw_cursor_box();
            return;
        }
    }
}

}  // namespace vantor
