/*
 * Sorts the keys of the custom worksheet, handling those with a meaning of their own and passing
 * the rest to cursor_key.
 */
#include "custom/custom_keys.h"

#include "pcsim/keyboard.h"

#include "custom/cursor_import.h"
#include "custom/custom_sheet.h"
#include "worksheet/recalculation.h"
#include "worksheet/sheet_draw.h"
#include "worksheet/worksheet.h"

namespace vantor {
namespace {

// The ASCII control code of T: 84 - 64.
constexpr int kCtrlT = 20;

void delete_cell() {
    locate_cursor();
    Cell& cell = sheet.cells[view.abs_row][view.abs_col];
    // Deleting an empty cell changes no value, so no change is noted.
    if (cell.filled) note_cell_change(false);
    cell = Cell{0.0, false};
    redraw_cell(view.abs_col, view.abs_row);
    draw_cursor_box();
}

}  // namespace

void custom_cursor_key(const Key& key) {
    const int c = key.code;
    if (key.extended && c == pcsim::SC_F5) {
        show_custom_help();
    } else if (key.extended && c == pcsim::SC_DEL) {
        delete_cell();
    } else if (!key.extended && (c == '-' || c == '.' || (c >= '0' && c <= '9'))) {
        begin_entry(c);
    } else if (!key.extended && c == kCtrlT) {
        import_at_cursor();
        // import_at_cursor reports no result, so the redraw also follows an abandoned import.
        redraw_sheet(Redraw::CellsAndHeader);
        draw_cursor_box();
    } else {
        cursor_key(key);
    }
}

}  // namespace vantor
