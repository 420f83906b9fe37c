// The error of a simulation's responses: how much its spread grows at a run, by the
// dispersion effect. dravimor draws its responses with it; the class tool tests handed-in
// responses against it.
#pragma once

#include "formats/simulation_file.h"

namespace formats {

// The factor by which sigma is multiplied at the coded settings x[1..k] (-1 at a factor's low
// limit, +1 at its high one): 1 without a dispersion effect, else the multiplier times the
// share of the way towards the level where dispersion grows, never below 1.
double dispersion_scale(const SimulationFile& simulation, const double* coded);

}  // namespace formats
