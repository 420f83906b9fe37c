/*
 * Draws the worksheet window at fixed pixel positions, with the numbers from sheet, the visible
 * part and cursor from view, and the summary labels from design. redraw_sheet clears the cell
 * area, draws the cells, then the row numbers or column header as asked, and the labels last, so a
 * label replaces a number in the same cell. Horizontal positions depend on view.col_gap, which
 * visible_columns and window_position refresh, so one of them runs before column_x. Clearing the
 * cell area also wipes the cursor box, which is why draw_cursor_box follows a redraw.
 */
#include "worksheet/sheet_draw.h"

#include "pcsim/graphics.h"

#include "core/state.h"
#include "core/text_format.h"
#include "core/worksheet_rows.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "worksheet/sheet_geometry.h"

namespace vantor {
namespace {

// Covers pixel rows 9k+14 to 9k+22, which meet those of the next window row without overlap. The
// bottom edge of the cursor box, at 9k+21, falls inside, so clearing the cell under the cursor
// cuts the box and it has to be drawn again.
void clear_cell(int j, int k) {
    const int x = column_x(j);
    const int w = sheet.formats[view.left_col + j - 1].width;
    clear_rect(x, 9 * k + 14, x + 8 * w - 1, row_text_y(k));
}

// Right-aligned in the column, asterisks when the text is wider than the column.
void draw_in_cell(int j, int k, const std::string& text) {
    const int w = sheet.formats[view.left_col + j - 1].width;
    const std::string shown = static_cast<int>(text.size()) > w ? std::string(static_cast<size_t>(w), '*') : text;
    if (shown.empty()) return;
    // A 5-character text in a column of width 8 starts 8 * 3 = 24 pixels in.
    const int x = column_x(j) + 8 * (w - static_cast<int>(shown.size()));
    pcsim::outtextxy(x, row_text_y(k), shown);
}

void draw_cell(int j, int k) {
    const int col = view.left_col + j - 1;
    const Cell& cell = sheet.cells[view.top_row + k - 1][col];
    if (!cell.filled) return;
    const ColumnFormat& f = sheet.formats[col];
    draw_in_cell(j, k, cell_text(cell.value, f.width, f.decimals));
}

void draw_label(int row, int col, const std::string& text) {
    int j = 0, k = 0;
    // This call also refreshes col_gap, which the column_x calls below depend on.
    if (!window_position(col, row, j, k)) return;
    if (column_x(j) + 8 * sheet.formats[col].width - 1 > sheet_right()) return;
    clear_cell(j, k);
    draw_in_cell(j, k, text);
}

void draw_summary_labels() {
    const Design& d = design;
    if (d.label_pos[1].row <= 0 || view.focus == SheetFocus::Loading) return;
    const std::string letter(1, type_letter(d.current_type));
    for (int i = 1; i <= 9; ++i) {
        // These three get the letter of the current type in front; label 12 below gets the letter
        // of the type whose columns it stands by.
        const bool typed = i == 1 || i == 2 || i == 9;
        draw_label(d.label_pos[i].row, d.label_pos[i].col, typed ? letter + d.label_text[i] : d.label_text[i]);
    }
    // Labels 10 to 12 by the summary columns of every type.
    const std::array<int, kLabelCount + 1> row = worksheet_rows().label_rows();
    for (int t = 1; t <= d.type_count; ++t) {
        draw_label(row[10], d.bar_col[t], d.label_text[10]);
        draw_label(row[11], d.bar_col[t] - 1, d.label_text[11]);
        draw_label(row[12], d.bar_col[t] + 1, std::string(1, type_letter(t)) + d.label_text[12]);
    }
}

int digit_count(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }

}  // namespace

void draw_frame() {
    pcsim::setcolor(pcsim::LIGHTGREEN);
    pcsim::rectangle(0, 0, 639, 199);
    pcsim::line(0, 178, 639, 178);
    // The divider of the half-width layout. At full width the cell and header clearing of
    // redraw_sheet removes it again, so the frame has to be drawn before the sheet.
    pcsim::line(319, 0, 319, 178);
    pcsim::line(40, 20, 319, 20);
    pcsim::line(40, 20, 40, 178);
    pcsim::line(0, 0, 40, 20);
    draw_text(4, 199, pcsim::WHITE, ">");
    pcsim::setcolor(pcsim::LIGHTGRAY);
}

void clear_right_half_with_divider() {
    clear_rect(319, 1, 638, 177);
    pcsim::setcolor(pcsim::LIGHTGREEN);
    pcsim::line(319, 0, 319, 178);
    pcsim::setcolor(pcsim::LIGHTGRAY);
}

void narrow_sheet() {
    // Set first, because sheet_right and visible_columns read it. From here on redraw_sheet clears
    // only up to pixel 318, so the right half needs its own clearing.
    view.full_width = false;
    clear_right_half_with_divider();
    redraw_sheet(Redraw::CellsAndHeader);
    erase_cursor_box(view.cur_col, view.cur_row);
    // The old cursor column may not fit in the narrower window.
    view.cur_col = view.cur_row = 1;
    draw_cursor_box();
}

// The cursor keeps its window position, since the columns visible before still fit. Its pixel
// position can move, because col_gap is worked out anew for the larger number of columns. The row
// numbers lie left of the cell area and stay as they are.
void widen_sheet() {
    view.full_width = true;
    clear_rect(319, 1, 638, 177);
    pcsim::setcolor(pcsim::LIGHTGREEN);
    pcsim::line(319, 20, 639, 20);
    redraw_sheet(Redraw::CellsAndHeader);
    draw_cursor_box();
}

void draw_row_numbers() {
    clear_rect(1, 21, 39, 177);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    for (int k = 1; k <= kWindowRows; ++k) pcsim::outtextxy(4, row_text_y(k), int_text(view.top_row + k - 1, 3));
}

void draw_column_header() {
    clear_rect(41, 1, sheet_right(), 19);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    const int count = visible_columns();
    for (int j = 1; j <= count; ++j) {
        const int col = view.left_col + j - 1;
        const ColumnFormat& f = sheet.formats[col];
        const int x = column_x(j);
        // Columns are numbered from first_col, which shows as 1, whatever their index in the
        // sheet.
        const int number = col - design.first_col + 1;
        pcsim::outtextxy(x + 8 * (f.width - digit_count(number)) / 2, 11, std::to_string(number));
        const int len = static_cast<int>(f.label.size());
        if (len == 0) continue;
        if (len <= f.width)
            pcsim::outtextxy(x + 8 * (f.width - len) / 2, 19, f.label);
        else
            pcsim::outtextxy(x, 19, f.label.substr(0, f.width));
    }
}

void redraw_sheet(Redraw what) {
    clear_rect(41, 21, sheet_right(), 177);
    if (view.full_width) {
        pcsim::setcolor(pcsim::LIGHTGREEN);
        pcsim::line(319, 20, 638, 20);
    }
    pcsim::setcolor(pcsim::LIGHTGRAY);
    // Called before the first draw_cell so that column_x works with the current col_gap.
    const int count = visible_columns();
    for (int k = 1; k <= kWindowRows; ++k)
        for (int j = 1; j <= count; ++j) draw_cell(j, k);
    if (what != Redraw::CellsAndHeader) draw_row_numbers();
    if (what != Redraw::CellsAndRows) draw_column_header();
    draw_summary_labels();
}

// Draws only the number: a summary label in this cell is wiped and comes back with the next
// redraw_sheet.
void redraw_cell(int col, int row) {
    int j = 0, k = 0;
    if (!window_position(col, row, j, k)) return;
    clear_cell(j, k);
    pcsim::setcolor(pcsim::LIGHTGRAY);
    draw_cell(j, k);
}

namespace {

void cursor_rectangle(int j, int k, int color) {
    visible_columns();  // col_gap for column_x
    const int x = column_x(j);
    const int w = sheet.formats[view.left_col + j - 1].width;
    pcsim::setcolor(color);
    // The right edge at x + 8w stops one pixel short of where the next column's box can begin.
    // Vertically the boxes touch: the bottom edge of row k, 9k+21, is also the top edge of row
    // k+1.
    pcsim::rectangle(x - 2, 9 * k + 12, x + 8 * w, 9 * k + 21);
    pcsim::setcolor(pcsim::LIGHTGRAY);
}

}  // namespace

void draw_cursor_box() { cursor_rectangle(view.cur_col, view.cur_row, pcsim::LIGHTRED); }

// Erase the old box before drawing the new one; in the other order a move by one row would black
// out the edge both boxes share.
void erase_cursor_box(int j, int k) { cursor_rectangle(j, k, pcsim::BLACK); }

void show_worksheet_again() {
    clear_message();
    clear_rect(1, 1, 638, 177);
    draw_frame();
    redraw_sheet(Redraw::Everything);
    draw_cursor_box();
    // The clearing above took the marker with it, while the flag in design still holds.
    if (design.recalc_pending) show_recalc_marker();
}

void show_recalc_marker() {
    pcsim::setcolor(pcsim::LIGHTGRAY);
    pcsim::outtextxy(20, 9, "*");
}

// The frame's diagonal passes x = 20 at y = 10, just below this rectangle, so it stays whole.
void clear_recalc_marker() { clear_rect(20, 2, 27, 9); }

void show_help_box() {
    show_help_box({"        Type:  / to use the menus,  Esc to \"Back up\" one menu",
                   "        Home/End, F1/F2 for corners of screen and spreadsheet",
                   "        Del clears an entry cell, * in UL corner means recalc",
                   "        F9 Recalculates prediction and spreadsheet"});
}

// Saves the screen under the box and the drawing colour, waits for a key, then puts both back.
void show_help_box(const HelpLines& lines) {
    const int color = pcsim::getcolor();
    save_region(50, 46, 572, 90);
    clear_rect(50, 46, 572, 90);
    pcsim::setcolor(pcsim::LIGHTBLUE);
    pcsim::rectangle(50, 46, 572, 90);
    pcsim::setcolor(pcsim::BLUE);
    pcsim::line(51, 47, 51, 89);
    pcsim::line(51, 89, 571, 89);
    draw_text(52, 58, pcsim::LIGHTRED, "Help!!!");
    pcsim::setcolor(pcsim::LIGHTGRAY);
    // The first line shares its row with "Help!!!" and the fourth, at y = 88, with the key prompt.
    // The first therefore starts with blanks, and the fourth has to end before the prompt.
    for (size_t i = 0; i < lines.size(); ++i) pcsim::outtextxy(52, 58 + 10 * static_cast<int>(i), lines[i]);
    draw_text(52, 88, pcsim::LIGHTRED, "                                                    Press any key");
    read_key();
    pcsim::setcolor(color);
    restore_region();
}

}  // namespace vantor
