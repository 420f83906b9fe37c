/*
 * Prints the filled part of the worksheet as text. used_area finds its bounds, worksheet_printout
 * cuts them into row pages and then into column groups that fit the line, and print_group turns
 * each group into strings. The whole printout is built in memory before send_to_printer gets it.
 */
#include "worksheet/worksheet_print.h"

#include "core/state.h"
#include "core/text_format.h"
#include "ui/printer.h"
#include "ui/prompts.h"

namespace vantor {
namespace {

constexpr int kRowsPerPage = 56;
constexpr int kLineWidth = 75;
const char* const kLineEnd = "\r\n";

bool column_used(int col) {
    for (int r = 1; r <= kSheetRows; ++r)
        if (sheet.cells[r][col].filled) return true;
    return false;
}

bool row_used(int row, int from, int to) {
    for (int c = from; c <= to; ++c)
        if (sheet.cells[row][c].filled) return true;
    return false;
}

int width_of(int col) { return sheet.formats[col].width; }

std::string cell_for_print(int row, int col) {
    const Cell& cell = sheet.cells[row][col];
    const ColumnFormat& f = sheet.formats[col];
    if (!cell.filled) return std::string(f.width, ' ');
    return pad_text(cell_text(cell.value, f.width, f.decimals), f.width, false);
}

// Columns [first, last] of one row page.
void print_group(std::vector<std::string>& out, int page, bool continued, int first, int last, int top, int bottom) {
    // Five characters for the row number and bar plus two blanks come before the first column, and
    // two blanks before each later one. worksheet_printout counts the same way, so the two have to
    // change together.
    int line_width = width_of(first) + 7;
    for (int c = first + 1; c <= last; ++c) line_width += width_of(c) + 2;
    out.push_back(kLineEnd);
    out.push_back(std::string(30, ' ') + "Page: " + std::to_string(page) + (continued ? " (cont)" : "") + kLineEnd);
    out.push_back(kLineEnd);
    out.push_back(kLineEnd);
    std::string header = "     ";
    for (int c = first; c <= last; ++c) header += "  " + pad_text(sheet.formats[c].label, width_of(c), false);
    // The lone carriage return goes back to the line start without a feed, so the underscores
    // print over the header. Three blanks and line_width - 3 underscores end exactly under the
    // last column.
    out.push_back(header + "\r" + "   " + std::string(static_cast<size_t>(line_width - 3), '_') + kLineEnd);
    for (int r = top; r <= bottom; ++r) {
        std::string line = int_text(r, 3) + "| ";
        // A row with nothing in this group prints its number alone.
        if (row_used(r, first, last))
            for (int c = first; c <= last; ++c) line += "  " + cell_for_print(r, c);
        out.push_back(line + kLineEnd);
    }
    out.push_back("\r\f");
}

}  // namespace

bool used_area(int& first_col, int& last_col, int& first_row, int& last_row) {
    const int from = std::max<int>(design.first_col, 1);
    const int to = std::min<int>(design.last_col, kSheetCols);
    // Zero means not found yet, and it also stops the column searches at their first hit.
    first_col = last_col = first_row = last_row = 0;
    for (int c = from; c <= to && !first_col; ++c)
        if (column_used(c)) first_col = c;
    if (!first_col) return false;
    for (int c = to; c >= from && !last_col; --c)
        if (column_used(c)) last_col = c;
    for (int r = 1; r <= kSheetRows; ++r)
        if (row_used(r, from, to)) {
            if (!first_row) first_row = r;
            last_row = r;
        }
    return true;
}

std::vector<std::string> worksheet_printout(int first_col, int last_col, int first_row, int last_row) {
    std::vector<std::string> out;
    int page = 1;
    for (int top = first_row; top <= last_row; top += kRowsPerPage, ++page) {
        const int bottom = std::min(top + kRowsPerPage - 1, last_row);
        for (int g = first_col; g <= last_col;) {
            // The group starts with one column whatever its width, so an overwide column still
            // prints and the loop moves on. With width 8 the line grows 15, 25, up to 75, which
            // makes seven columns.
            int end = g;
            int line_width = width_of(g) + 7;
            while (end < last_col && line_width + width_of(end + 1) + 2 <= kLineWidth)
                line_width += width_of(++end) + 2;
            // Groups of the same rows share a page number; those after the first are marked as
            // continued.
            print_group(out, page, g != first_col, g, end, top, bottom);
            g = end + 1;
        }
    }
    return out;
}

void print_worksheet() {
    int a = 0, z = 0, r1 = 0, r2 = 0;
    if (!used_area(a, z, r1, r2)) {
        any_key_message("Empty spread sheet, nothing to print!  Hit any key to continue...");
        return;
    }
    any_key_message("Adjust printer to top of form.  Hit any key to continue...");
    send_to_printer(worksheet_printout(a, z, r1, r2));
}

}  // namespace vantor
