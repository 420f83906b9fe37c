#include "formats/simulation_noise.h"

namespace formats {

double dispersion_scale(const SimulationFile& simulation, const double* x) {
    // Only factors 1..k have settings; any other letter (a damaged file) means none.
    const int d = simulation.dispersion_factor - 'A' + 1;
    if (d < 1 || d > simulation.factor_count) return 1;
    const double xd = x[d];
    const double multiplier = simulation.dispersion_multiplier;
    const double m =
        simulation.dispersion_level == kLevelHigh ? ((xd + 1) / 2) * multiplier : ((1 - xd) * multiplier) / 2;
    return m < 1 ? 1 : m;
}

}  // namespace formats
