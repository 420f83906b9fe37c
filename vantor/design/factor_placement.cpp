// Placing the factors beyond the array's first ones on its columns.
#include "design/array_builder.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "design/alias_pattern.h"
#include "design/arrays.h"
#include "design/setup_dialogs.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "worksheet/sheet_draw.h"

namespace vantor {
namespace {

const char* const kViewPattern = "Do you wish to view the alias pattern? <Y or N>";

// Only the mark and the label change; the column's width and decimals stay.
void give_factor(int col, int factor) {
    design.col_has_factor[col] = true;
    sheet.formats[col].label = std::string(1, factor_letter(factor));
}

// Three factors fill all three columns, so there is nothing to choose; any other count leaves the
// columns as they are.
void place_on_l4(int factors) {
    if (factors != 3) return;
    for (int c = 1; c <= 3; ++c) give_factor(c, c);
    draw_column_header();
    if (ask_yes_no(kViewPattern, 398)) {
        show_fixed_alias_pattern("Alias Pattern - Design is Resolution 3");
        any_key_message("Any key to continue...");
        redraw_sheet(Redraw::Everything);
    }
    clear_message();
}

// With every column in use the factors take the free columns in order (L8: D on 3, E on 5,
// F on 6, G on 7; L16: E on 3, F on 5, G on 6, H on 7, I..O on 9..15).
int first_free_column() {
    for (int c = 1; c <= design.array_cols; ++c)
        if (!design.col_has_factor[c]) return c;
    return design.array_cols;
}

// Places the factors above min_factors, then lets the user inspect the alias pattern. Rejecting it
// restores the columns and asks again, unless the factors fill the array.
void place_on_two_level_fraction(int factors) {
    const int first = design.min_factors + 1;
    if (factors < first) return;
    const bool all_columns = factors == design.array_cols;
    // The columns as they were before any added factor; each attempt starts from this copy,
    // otherwise the columns of a rejected attempt would still count as taken.
    ColumnFormat saved_formats[kMaxArrayCols + 1];
    bool saved_has[kMaxArrayCols + 1];
    for (int c = 1; c <= design.array_cols; ++c) {
        saved_formats[c] = sheet.formats[c];
        saved_has[c] = design.col_has_factor[c];
    }
    for (;;) {
        for (int c = 1; c <= design.array_cols; ++c) {
            sheet.formats[c] = saved_formats[c];
            design.col_has_factor[c] = saved_has[c];
        }
        draw_column_header();
        for (int i = first; i <= factors; ++i) {
            const int col = all_columns ? first_free_column() : ask_factor_column(i);
            // Words are numbered from the first added factor: with min_factors 3, factor 4 on
            // column 3 stores bit_of[4] | 3 in word 1. A new attempt overwrites the same words.
            design.generator_words[i - design.min_factors] = design.bit_of[i] | static_cast<uint32_t>(col);
            give_factor(col, i);
            draw_column_header();
        }
        // Declining the view accepts the placement as it stands.
        if (!ask_yes_no(kViewPattern, 398)) return;
        if (design.run_count == 16 && factors > 12) {
            clear_message();
            pcsim::outtextxy(kMessageX, kMessageY, "This operation may take several minutes...");
        }
        show_alias_pattern();
        bool again = false;
        if (!ask_yes_no("Is this pattern OK? <Y or N>", 246)) {
            // When the factors fill the array, a rejected pattern only brings the message, and the
            // placement is kept.
            if (!all_columns)
                again = true;
            else
                any_key_message("No other assignment is possible, choose new design type! Any key to cont...");
        }
        clear_message();
        pcsim::cleardevice();
        draw_frame();
        redraw_sheet(Redraw::Everything);
        // Tested after the redraw, so a new attempt also asks its columns with the worksheet on
        // screen.
        if (!again) return;
    }
}

// A full array needs no questions: factor c goes on column c. Otherwise the user picks a column
// for each factor above min_factors, and with none above it nothing changes.
void place_on_three_level(int factors) {
    if (factors == design.array_cols) {
        for (int c = 1; c <= design.array_cols; ++c) give_factor(c, c);
        draw_column_header();
        return;
    }
    // The header is redrawn after each answer, so the next question shows the columns already
    // taken.
    for (int i = design.min_factors + 1; i <= factors; ++i) {
        give_factor(ask_factor_column(i), i);
        draw_column_header();
    }
}

void place_in_column_order(int factors) {
    for (int f = 1; f <= factors; ++f) give_factor(f, f);
    draw_column_header();
}

}  // namespace

// The two-level arrays L8 and L16 share one procedure, as do the three-level L9 and L27; an array
// without a case of its own gets its factors on columns 1 to factors, unasked.
void place_factors(int item, int factors) {
    switch (item) {
        case kL4: place_on_l4(factors); break;
        case kL8:
        case kL16: place_on_two_level_fraction(factors); break;
        case kL9:
        case kL27: place_on_three_level(factors); break;
        default: place_in_column_order(factors); break;
    }
}

}  // namespace vantor
