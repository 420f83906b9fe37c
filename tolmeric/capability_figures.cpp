#include "capability_figures.h"

#include "normal_math.h"

namespace tolmeric {
namespace {

constexpr float kMillion = 1000000.0f;

// The shortest form with at most three significant digits.
std::string short_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

}  // namespace

CapabilityFigures capability_figures(float lsl, float usl, float mean, float sd) {
    CapabilityFigures result;
    // Absolute distances, so a mean outside the limits still gives positive figures.
    const float z_lower = std::fabs(lsl - mean) / sd;
    const float z_upper = std::fabs(usl - mean) / sd;
    result.zmin = z_lower < z_upper ? z_lower : z_upper;
    result.cpk = result.zmin / 3;
    const double below = normal_cdf(mean, sd, lsl);
    const double above = 1 - normal_cdf(mean, sd, usl);
    const float per_million = static_cast<float>((below + above) * 1000000);
    result.dpm = per_million > kMillion ? 1000000 : static_cast<int32_t>(per_million);
    return result;
}

std::vector<std::string> figure_lines(float lsl, float usl, float mean, float sd, const CapabilityFigures& figures) {
    return {
        "Mean = " + short_number(mean),
        "Std Dev = " + short_number(sd),
        "LSL = " + short_number(lsl),
        "USL = " + short_number(usl),
        "Zmin = Sigma Capability = " + short_number(figures.zmin),
        "Cpk = " + short_number(figures.cpk),
        "D.P.M. = " + std::to_string(figures.dpm),
    };
}

}  // namespace tolmeric
