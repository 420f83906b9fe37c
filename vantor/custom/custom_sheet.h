// The custom worksheet (main menu 5): a free sheet of 50 rows by 126 columns for designs no
// menu builds. The user types values into any cell, imports blocks of them, lays array
// templates into it, computes column statistics and draws and fits any columns.
#pragma once

namespace vantor {

// Main menu 5: the empty worksheet over the whole width, ready for its key loop.
// Writes sheet, design, view, menus and column_rules.
void open_custom_sheet();

// F5: the help box of the custom worksheet. Reads sheet, design and view.
void show_custom_help();

// Worksheet / Erase All: after a yes, every cell and label blank and no column rules left.
// Writes sheet, design, view and column_rules.
void erase_all();

}  // namespace vantor
