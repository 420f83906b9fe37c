// The worksheet's key loop: every key goes to the cursor, the number entry or the command
// menus, whichever has the keyboard, until the user leaves the worksheet for the main menu.
#pragma once

#include "core/state.h"

namespace vantor {

// Writes every global but hardware, which it reads.
void run_worksheet();

// A key while the command menus have the keyboard: the highlight moves, a menu backs up, or
// the chosen entry's command runs. Writes every global but hardware, which it reads.
void menu_key(const Key& key);

}  // namespace vantor
