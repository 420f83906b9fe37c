// Small drawing helpers: the white fill the program clears with, and screen pieces kept in
// memory to be put back later.
#pragma once

#include <cstdint>
#include <vector>

namespace ostrane {

// Makes the fill a solid pattern in WHITE, which every clearing bar uses.
void use_white_fill();
// Clears a rectangle to white.
void clear_bar(int left, int top, int right, int bottom);
// Clears the whole screen to white.
void clear_screen();
// A copy of a screen rectangle, and putting it back.
std::vector<uint8_t> keep_image(int left, int top, int right, int bottom);
void put_kept(const std::vector<uint8_t>& image, int x, int y);

}  // namespace ostrane
