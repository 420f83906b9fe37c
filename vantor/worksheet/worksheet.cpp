/*
 * Dispatches the keys pressed while the cursor has the keyboard: movement, the menus, the start of
 * a number, or filling the current response block. The two filling keys act only on an empty
 * block, so they cannot overwrite responses already entered.
 */
#include "worksheet/worksheet.h"

#include "pcsim/random.h"

#include "worksheet/command_menus.h"
#include "worksheet/data_import.h"
#include "worksheet/recalculation.h"
#include "worksheet/sheet_draw.h"

namespace vantor {

// Both positions count from 1, so left_col 5 with cur_col 3 gives column 7.
void locate_cursor() {
    view.abs_col = static_cast<int16_t>(view.left_col + view.cur_col - 1);
    view.abs_row = static_cast<int16_t>(view.top_row + view.cur_row - 1);
}

bool current_block_empty() {
    const int t = design.current_type;
    for (int r = 1; r <= design.run_count; ++r)
        for (int c = design.first_rep_col[t]; c <= design.last_rep_col[t]; ++c)
            if (sheet.cells[r][c].filled) return false;
    return true;
}

namespace {

void fill_random_responses() {
    const int t = design.current_type;
    for (int r = 1; r <= design.run_count; ++r)
        for (int c = design.first_rep_col[t]; c <= design.last_rep_col[t]; ++c)
            sheet.cells[r][c] = Cell{static_cast<double>(pcsim::random_below(100)), true};
    // New responses make the prediction equation out of date, so this also clears pred_ready.
    note_cell_change(false);
}

constexpr int kCtrlR = 18;
constexpr int kCtrlT = 20;

}  // namespace

void cursor_key(const Key& key) {
    if (key.extended) {
        move_key(key.code);
        return;
    }
    const int c = key.code;
    if (c == '/') {
        open_menus();
    } else if (c == '-' || c == '.' || (c >= '0' && c <= '9')) {
        start_entry(c);
    } else if ((c == kCtrlT || c == kCtrlR) && current_block_empty() && design.type_count > 0) {
        if (c == kCtrlT)
            read_data_file();
        else
            fill_random_responses();
        // The row numbers do not change, but the redraw wipes the cursor box.
        redraw_sheet(Redraw::CellsAndHeader);
        draw_cursor_box();
    }
}

}  // namespace vantor
