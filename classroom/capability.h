// How capable a student's process is at a setting of its factors, as dravimor's production
// runs judge it, and the most capable setting within the factors' ranges.
//
// At coded settings x the responses are normal with the model's mean and the sd sigma x
// the dispersion scale (the spread dravimor's response generator draws with: the
// dispersion factor's multiplier growing linearly towards its level, never below 1). The
// spec limits are the optimum -+ spec_sds x sigma. Cpk is dravimor's, signed: (mean - LSL)
// / 3 sd for a maximum, (USL - mean) / 3 sd for a minimum, the smaller of the two for a
// target; below 0 when the mean is out of the specs. The response bounds dravimor clips to
// are left out: a response pinned at a bound has no spread, and its Cpk would grow without
// limit.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "formats/simulation_file.h"

namespace classroom {

using CodedSettings = std::array<double, formats::kSimulationFactors + 1>;  // x[1..k], -1 low, +1 high

struct ProcessAt {
    double mean = 0;
    double sd = 0;
    std::optional<double> cpk;  // none without spread (sigma 0)
};

double spec_lower(const formats::SimulationFile& simulation);
double spec_upper(const formats::SimulationFile& simulation);
// The factor the sd multiplies with by dravimor's response generator.
double dispersion_scale(const formats::SimulationFile& simulation, const CodedSettings& x);

ProcessAt process_at(const formats::SimulationFile& simulation, const CodedSettings& x);

// The setting of the largest Cpk in the coded box (qualitative factors at their two levels
// only; a factor the mean and the sd do not depend on at its centre, `matters` false).
struct BestSetting {
    CodedSettings x{};
    std::array<bool, formats::kSimulationFactors + 1> matters{};
    ProcessAt process;
};
// None without spread. Exact up to rounding: a quadratic's extremes over a box lie at a
// vertex or at the stationary point of one of its faces; the dispersion factor, on which
// alone the sd depends, is tried at each setting where the best Cpk along one face's
// stationary points can turn (see capability.cpp).
std::optional<BestSetting> best_setting(const formats::SimulationFile& simulation);

// "Temp high, Cure Time 22.5, Speed low (Load does not matter)": by the factors' names, a
// factor at a limit by the limit.
std::string setting_text(const formats::SimulationFile& simulation, const BestSetting& best);

}  // namespace classroom
