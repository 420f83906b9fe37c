// Screen helpers shared by every screen of vantor: clearing, the message and menu lines,
// the bell, and saving a region of the screen to put it back later.
#pragma once

#include <string>

namespace vantor {

// The background colour over the rectangle; the corners may come in either order.
void clear_rect(int x1, int y1, int x2, int y2);
// One 8 x 8 character cell whose bottom row is y.
void clear_char(int x, int y);
void clear_message();
void clear_menu_line();
// Character 7 to the console.
void bell();
// Text at (x, y) in a colour; the drawing colour is left at that colour.
void draw_text(int x, int y, int color, const std::string& text);

// Keeps a copy of the pixels of a rectangle until restore_region puts them back.
void save_region(int x1, int y1, int x2, int y2);
void restore_region();
// Drops a kept copy without drawing it (a new run starts with none).
void forget_saved_region();

// Message line and the position of every message on it.
constexpr int kMessageX = 14;
constexpr int kMessageY = 199;

}  // namespace vantor
