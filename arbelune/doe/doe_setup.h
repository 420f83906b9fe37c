// The questions that set a factorial matrix up: its size, then the factors it studies.
#pragma once

#include <array>
#include <cstdint>

#include "model/factor_table.h"

namespace arbelune {

// 0 "4 RUN", 1 "8 RUN", 2 "16 RUN", or -1 when the user goes back ("PREVIOUS WINDOW", Esc).
// Reads and writes mouse.
int ask_matrix_type();
// The use of every factor slot for a matrix of the type; asks only when there are more
// factors than a full factorial of that size studies. Reads and writes mouse.
std::array<int16_t, 8> ask_factor_usage(int type, const FactorTable& factors);

}  // namespace arbelune
