// Digits 1..5 in a 3 x 5 pixel figure, for small labels in plots.
#pragma once

namespace vantor {

// (x, y) is the bottom-left pixel; other values of k draw nothing.
void small_digit(int k, int x, int y);

}  // namespace vantor
