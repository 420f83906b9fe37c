// The worksheet on the printer: the used area in pages of up to 56 rows, each page split
// into groups of columns that fit a 75-character line.
#pragma once

#include <string>
#include <vector>

namespace vantor {

// The used area of the worksheet: first and last column with a filled cell (from first_col
// to last_col) and first and last row (1..50) with one; false when nothing is filled.
// Reads sheet and design.
bool used_area(int& first_col, int& last_col, int& first_row, int& last_row);
// What is sent to the printer for the area, piece by piece: every line with its line end,
// the header line with its overprinted underline, the form feed after each group. Reads sheet.
std::vector<std::string> worksheet_printout(int first_col, int last_col, int first_row, int last_row);

// Print / the worksheet, once the printer is ready. A printer that fails on the way stops
// the printing with a message; the worksheet stays as it is. Reads sheet and design.
void print_worksheet();

}  // namespace vantor
