// The one-line command menus of the worksheet: "/" opens the main bar, some entries open a
// submenu on the same line, an entry is chosen by its first letter or by the highlight and
// Enter, and Esc backs up one menu.
#pragma once

#include "core/state.h"

namespace vantor {

// "/" in the worksheet: the main bar (the custom worksheet's record 1) with its first entry
// highlighted.
// Reads design; writes view and menus.
void open_menus();
// Every key while the menus drive the keyboard (F9 excepted): Left and Right move the
// highlight and Esc backs up one menu (0 then); a letter gives its upper case, Enter the
// letter of the highlighted entry (0 when there is none).
// Reads sheet and design; writes view and menus.
int chosen_menu_letter(const Key& key);

// The stack of menus to back up to. Overflow and underflow end the program. Both write menus.
void push_menu(int16_t id);
int16_t pop_menu();

// The box around entry i of the menu line, light red when on, black when off. Both read menus.
void highlight(int i, bool on);
void move_highlight(int old_item, int new_item);
// The highlight moves to entry n (prev_item keeps the one before). Writes menus.
void highlight_entry(int n);
// A submenu on the menu line, entered from the menu now on it (Esc comes back to that one).
// Reads design; writes menus.
void enter_submenu(int16_t id);

}  // namespace vantor
