// Text on the graphics screen and numbers in their short printed forms.
#pragma once

#include <string>

namespace arbelune {

// Draws text in the default font with the justification and size given.
void draw_text(int x, int y, const std::string& text, int colour, int horizontal, int vertical, int size = 1);

// The number in the shortest decimal form with at most `digits` significant digits (250,
// 0.5, 35.123, 1e-05), as the C library's %g gives it.
std::string short_number(double value, int digits);

}  // namespace arbelune
