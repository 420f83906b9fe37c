// The worksheet's key loop: every key goes to the cursor, the number entry or the command
// menus, whichever has the keyboard, until the user leaves the worksheet for the main menu.
#pragma once

#include "core/state.h"

namespace vantor {

void run_worksheet();

// A key while the command menus have the keyboard: the highlight moves, a menu backs up, or
// the chosen entry's command runs.
void menu_key(const Key& key);

}  // namespace vantor
