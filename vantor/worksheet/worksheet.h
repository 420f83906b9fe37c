// The worksheet's keys while the cursor or a number entry has the keyboard: cursor movement,
// number entry, Ctrl+R and Ctrl+T, and the hand-over of "/" to the command menus.
#pragma once

#include "core/state.h"

namespace vantor {

// The keys of the worksheet loop (shell/worksheet_loop.h), by the focus of the view.
// cursor_key writes sheet, design, view and menus. move_key writes sheet, design and view.
// start_entry (a number in a response cell or an editable prediction cell) reads sheet and
// design; writes view. begin_entry starts the number in the cell under the cursor,
// whatever it is; writes view. entry_key writes sheet, design and view.
void cursor_key(const Key& key);
void move_key(int scan_code);
void start_entry(int character);
void begin_entry(int character);
void entry_key(const Key& key);

// True when no replicate cell of the current response type in the runs is filled.
// Reads sheet and design.
bool current_block_empty();
// Worksheet position of the cursor into abs_col and abs_row. Writes view.
void locate_cursor();

}  // namespace vantor
