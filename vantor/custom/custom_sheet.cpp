/*
 * Opens the custom worksheet, shows its help and erases it. Opening and erasing both drop the
 * column rules and finish by redrawing from the new state.
 */
#include "custom/custom_sheet.h"

#include <cstdint>

#include "pcsim/graphics.h"

#include "core/column_rules.h"
#include "core/sheet_layout.h"
#include "core/state.h"
#include "ui/menu_line.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "worksheet/sheet_draw.h"

namespace vantor {
namespace {

// Wide enough for what people type into a free sheet (11.25, 1234.5); the array worksheets'
// first columns are 3 wide, which would keep 11.2 as 11.
constexpr uint8_t kCustomColumnWidth = 7;

}  // namespace

void open_custom_sheet() {
    lay_out_custom_sheet();
    // Follows the layout so that these widths are the ones that stay, and precedes the redraw so
    // that the columns appear with them.
    for (int c = 1; c <= kSheetCols; ++c) sheet.formats[c].width = sheet.formats[c].decimals = kCustomColumnWidth;
    forget_column_rules();
    view.full_width = true;
    view.focus = SheetFocus::Cursor;
    pcsim::cleardevice();
    draw_frame();
    draw_menu_line();
    redraw_sheet(Redraw::Everything);
}

void show_custom_help() {
    show_help_box({"        Type:  / to use the menus,  Esc to \"Back up\" one menu",
                   "        Numbers go into any cell, Del clears one, Ctrl+T imports",
                   "        Home/End, F1/F2 for corners of screen and spreadsheet",
                   "        F9 recomputes Col Stats (* in UL)"});
}

void erase_all() {
    // Without a yes nothing has been changed yet.
    if (!ask_yes_no("OK to erase the whole spread sheet? <Y or N> ", 374)) return;
    for (int r = 1; r <= kSheetRows; ++r)
        for (int c = 1; c <= kSheetCols; ++c) sheet.cells[r][c] = Cell{0.0, false};
    // Only the labels go; column widths and decimals stay as the user set them.
    for (int c = 1; c <= kSheetCols; ++c) sheet.formats[c].label.clear();
    forget_column_rules();
    // With cells and rules gone nothing is left to recompute, so the flag and its marker on the
    // screen are cleared together.
    design.recalc_pending = false;
    clear_recalc_marker();
    redraw_sheet(Redraw::Everything);
    draw_cursor_box();
}

}  // namespace vantor
