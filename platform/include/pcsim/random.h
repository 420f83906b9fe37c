// The run time's random numbers: a 15-bit integer generator and a uniform real generator.
#pragma once

namespace pcsim {

constexpr int RAND15_MAX = 32767;

// 0..32767.
int rand15();
void srand15(unsigned seed);
// Uniform in [0, 1).
double random_real();
// A whole number in 0..range - 1 from the uniform generator.
int random_below(int range);
// Seeds both generators from the time of day (or from the machine's fixed seed).
void randomize();

}  // namespace pcsim
