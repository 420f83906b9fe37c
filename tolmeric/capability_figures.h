// The capability figures of a process against its limits, and their text lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolmeric {

struct CapabilityFigures {
    double zmin = 0;  // distance to the nearer limit in deviations ("Sigma Capability")
    double cpk = 0;
    int32_t dpm = 0;  // defects per million, at most 1000000
};

CapabilityFigures capability_figures(float lsl, float usl, float mean, float sd);

// The seven lines shown beside the plot, from "Mean = " to "D.P.M. = ".
std::vector<std::string> figure_lines(float lsl, float usl, float mean, float sd, const CapabilityFigures& figures);

}  // namespace tolmeric
