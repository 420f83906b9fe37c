// The worksheet's key loop: cursor movement, number entry, and the hand-over of "/" to the
// command menus, until the user leaves the worksheet for the main menu.
#pragma once

#include "core/state.h"

namespace vantor {

void run_worksheet();

// The pieces of the loop, by sheet_mode.
void cursor_key(const Key& key);
void move_key(int scan_code);
void start_entry(int character);
void entry_key(const Key& key);

// True when no replicate cell of the current response type in the runs is filled.
bool current_block_empty();
// Worksheet position of the cursor into abs_col and abs_row.
void locate_cursor();

}  // namespace vantor
