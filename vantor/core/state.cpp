/*
 * Holds the program's shared records and puts them into a known starting state. initialize_state
 * belongs at program start and clears everything, hardware included; reset_worksheet is the
 * narrower reset for a return to the main menu and leaves hardware and the menu table as they are.
 * The narrower one relies on the first, since it copies the current menu from the table that
 * initialize_state filled.
 */
#include "core/state.h"

#include "core/column_rules.h"

namespace vantor {

Worksheet sheet;
Design design;
SheetView view;
MenuState menus;
Hardware hardware;

char type_letter(int type) {
    static const char kLetters[] = " YXWZ";
    return type >= 1 && type <= kMaxTypes ? kLetters[type] : ' ';
}

void initialize_state() {
    sheet = Worksheet{};
    design = Design{};
    view = SheetView{};
    menus = MenuState{};
    hardware = Hardware{};
    // Must follow the assignments above, which blank the menu table and label texts it fills.
    use_variant_texts(false);
}

namespace {

void reset_cells_and_formats() {
    for (int r = 1; r <= kSheetRows; ++r)
        for (int c = 1; c <= kSheetCols; ++c) sheet.cells[r][c] = Cell{0.0, false};
    for (int c = 1; c <= kSheetCols; ++c) {
        const uint8_t width = c <= 4 ? 3 : 5;
        // Decimals equal to the width select the general format, so 12.5 shows as 12.5 without
        // trailing zeros.
        sheet.formats[c] = ColumnFormat{width, width, ""};
    }
}

void reset_design() {
    Design& d = design;
    for (int t = 1; t <= kMaxTypes; ++t) {
        d.replicates[t] = 0;
        d.first_rep_col[t] = d.last_rep_col[t] = 0;
        d.bar_col[t] = d.prd_col[t] = d.sd_col[t] = d.sn_col[t] = 0;
    }
    for (int c = 1; c <= kMaxArrayCols; ++c) d.col_has_factor[c] = false;
    d.first_col = 1;
    d.last_col = 100;
    d.family = DesignFamily::Array;
    d.construction = CompositeConstruction::BoxWilson;
    d.sn_mode = SnMode::NominalTheBest;
    d.factorial_variant = false;
    d.main_effects_only = false;
    d.sheet_in_use = false;
    d.recalc_pending = false;
    d.pred_ready = false;
    d.pred_row_set = false;
    d.label_pos[1].row = -1;
    d.label_count = kLabelCount;
    // bit_of[1] is 1 and bit_of[32] is 2 to the power 31, which needs the unsigned 1u.
    for (int i = 1; i <= kBitCount; ++i) d.bit_of[i] = 1u << (i - 1);
}

void reset_view() {
    view.top_row = 1;
    view.left_col = 1;
    view.cur_col = view.cur_row = 1;
    view.prev_col = view.prev_row = 1;
    view.col_gap = 0;
    view.visible_rows = kWindowRows;
    view.focus = SheetFocus::Cursor;
    view.full_width = true;
}

void reset_menus() {
    menus.menu_id = kMenuNone;
    menus.menu_depth = 0;
    menus.menu = menus.menu_table[0];
    menus.graph_choice = GraphChoice::ThreeGraphs;
}

}  // namespace

void reset_worksheet() {
    reset_cells_and_formats();
    reset_design();
    reset_view();
    reset_menus();
    forget_column_rules();
}

}  // namespace vantor
