// Analyze / TFact Des: an array of the Taguchi menu laid into the custom worksheet as a
// template, in Taguchi's level numbers 1, 2 (and 3), labelled with its design names.
#pragma once

namespace vantor {

// The level number of a coded setting (-1, 0, +1): 1 low, 2 middle or high of a two-level
// column, 3 high of a three-level column.
int template_level(int coded, bool three_levels);
// True when the array (item 1..7, L-4 .. L-27) laid from column `col` would end at or before
// the last column of the worksheet.
bool template_fits(int item, int col);
// Array `item` into rows 1..N of columns col.. col + K - 1, with the columns' labels; the
// change is marked for recalculation. Writes sheet and design.
void lay_template(int item, int col);

// The templates menu (record 4): "1" .. "7" or Enter on an entry lays L-4 .. L-27 from the
// cursor's column, refused when it would pass column 126 and asked before it covers filled
// cells. Writes sheet, design, view and menus.
void template_command(int letter);

}  // namespace vantor
