// Commands the worksheet and the main menu already dispatch to but that this version of
// vantor does not have yet. Each one answers as "nothing happens" (or "no design") so the
// callers behave as if the user had changed their mind; the commands replace these bodies
// when they arrive.
#pragma once

#include <string>

#include "core/state.h"

namespace vantor {

// "/" in the worksheet: opens the command menus (then sheet_mode goes up by kMenuStep).
void open_menus();
// A key while the command menus drive the keyboard.
void menu_key(const Key& key);
// F9 in any state of the worksheet: recalculation of the summary columns and predictions.
void recalculation_key();
// Ctrl+T with an empty replicate block: responses read from a data file.
void read_data_file();
// Main menu 6 (sheet_mode 0): a design file; true when a design was loaded.
bool load_design();
// Main menu 3, choice 2: a central composite design from its definition file.
bool build_central_composite(const std::string& definition_file);

}  // namespace vantor
