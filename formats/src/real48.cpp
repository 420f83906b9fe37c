#include "formats/real48.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace formats {

namespace {
constexpr double kFractionScale = 549755813888.0;  // 2^39
}

Real48 encode_real48(double value, bool* in_range) {
    Real48 out{};
    if (in_range) *in_range = true;
    if (value == 0.0 || std::isnan(value)) return out;
    const bool negative = std::signbit(value);
    int exponent = 0;
    // frexp gives [0.5, 1); the format wants 1.f, so the mantissa is doubled.
    const double mantissa = std::isinf(value) ? 2.0 : std::frexp(std::fabs(value), &exponent) * 2.0;
    long long biased = std::isinf(value) ? 256 : static_cast<long long>(exponent) - 1 + 129;
    double fraction = std::nearbyint((mantissa - 1.0) * kFractionScale);  // ties to even
    if (fraction >= kFractionScale) {
        fraction = 0;
        ++biased;
    }
    if (biased < 1) return out;  // below the smallest value the format holds
    uint64_t bits = static_cast<uint64_t>(fraction);
    if (biased > 255) {
        if (in_range) *in_range = false;
        biased = 255;
        bits = (1ULL << 39) - 1;
    }
    out[0] = static_cast<uint8_t>(biased);
    for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<uint8_t>(bits >> (8 * i));
    if (negative) out[5] |= 0x80;
    return out;
}

double decode_real48(const uint8_t* bytes) {
    if (bytes[0] == 0) return 0.0;
    uint64_t bits = 0;
    for (int i = 0; i < 5; ++i) bits |= uint64_t{bytes[1 + i]} << (8 * i);
    bits &= (1ULL << 39) - 1;
    const double magnitude = std::ldexp(1.0 + static_cast<double>(bits) / kFractionScale, bytes[0] - 129);
    return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

double shortest_real48_decimal(double value) {
    if (!std::isfinite(value)) return value;
    const Real48 held = encode_real48(value);
    // 17 significant digits always give the double back, and so the same bytes.
    for (int digits = 1; digits < 17; ++digits) {
        char text[40];
        double candidate = 0;
#if defined(__cpp_lib_to_chars)
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
        std::from_chars(text, written.ptr, candidate);
#else
        // A standard library without to_chars of doubles (Emscripten's): the C library's
        // conversions, rounded as correctly (the programs keep the C locale).
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        candidate = std::strtod(text, nullptr);
#endif
        // A decimal beyond the largest value saturates to its bytes too, but is not that value.
        bool in_range = false;
        if (encode_real48(candidate, &in_range) == held && in_range) return candidate;
    }
    return value;
}

}  // namespace formats
