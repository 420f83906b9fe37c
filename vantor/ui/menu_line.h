// The menu line above the message line: the entries of the current menu record, or the
// input prompt while no menu is open.
#pragma once

namespace vantor {

// x of menu entry i (1..7).
inline int menu_entry_x(int i) { return 8 + 92 * (i - 1); }
constexpr int kMenuY = 190;

// Clears the menu and message lines and draws the menu record (or the prompt).
// Reads design and menus.
void draw_menu_line();
// No menu open: record 0 on the line, the stack empty. Writes menus.
void close_menus();

}  // namespace vantor
