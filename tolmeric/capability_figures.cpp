#include "capability_figures.h"

#include "normal_math.h"

namespace tolmeric {
namespace {

constexpr float kMillion = 1000000.0f;

// The value to three significant digits, in whichever of the fixed and the exponent
// notation is shorter (the exponent form on a tie): 1000 rather than 1e+03, 1.23e-05
// rather than 0.0000123.
std::string short_number(double value) {
    char exponent_form[32];
    std::snprintf(exponent_form, sizeof exponent_form, "%.3g", value);
    if (!std::strchr(exponent_form, 'e')) return exponent_form;
    const double rounded = std::strtod(exponent_form, nullptr);
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    const int decimals = magnitude >= 2 ? 0 : 2 - magnitude;
    char fixed_form[400];
    std::snprintf(fixed_form, sizeof fixed_form, "%.*f", decimals, rounded);
    std::string fixed = fixed_form;
    if (fixed.find('.') != std::string::npos) {
        while (fixed.back() == '0') fixed.pop_back();
        if (fixed.back() == '.') fixed.pop_back();
    }
    return fixed.size() < std::strlen(exponent_form) ? fixed : exponent_form;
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
