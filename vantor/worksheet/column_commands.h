// The Worksheet menu's column commands: width, format and label of a column (or, for width
// and format, of every column).
#pragma once

#include "core/state.h"

namespace vantor {

// Width w: a column in general format, or with more decimals than w, becomes general
// format of width w; any other column keeps its decimals.
void apply_width(ColumnFormat& format, int w);
// Decimals d (1..8), or general format at the column's own width for d = 0.
void apply_format(ColumnFormat& format, int d);

// Worksheet / Col Width, Format Col and Label Col: the column asked for (the cursor's by
// default). All read design and menus and write sheet and view.
void set_column_width();
void set_column_format();
void set_column_label();

// The three column entries both worksheets' Worksheet menus begin with (C, F, L: entries 1 to
// 3), highlighted and run; false, and nothing done, for another letter.
bool column_menu_command(int letter);

}  // namespace vantor
