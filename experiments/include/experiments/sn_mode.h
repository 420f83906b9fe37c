// Which signal-to-noise ratio summarises a run's replicates.
#pragma once

#include <cstdint>

namespace experiments {

// The numbers are those the user types and the design file stores.
enum class SnMode : int16_t { SmallerTheBetter = 1, NominalTheBest = 2, LargerTheBetter = 3 };

}  // namespace experiments
