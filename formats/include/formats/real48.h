// The 6-byte real of the design and simulation files. Byte 0 is the exponent biased by 129
// (0 means zero); bytes 1..5 hold a 39-bit fraction, least significant byte first, with the
// sign in bit 7 of byte 5. value = sign * 2^(exponent - 129) * (1 + fraction / 2^39).
#pragma once

#include <array>
#include <cstdint>

namespace formats {

using Real48 = std::array<uint8_t, 6>;

// Rounds to the nearest value the format holds (ties to even). Values too small become 0;
// values too large become the largest value of their sign and `in_range` is set false.
Real48 encode_real48(double value, bool* in_range = nullptr);
double decode_real48(const uint8_t* bytes);
inline double decode_real48(const Real48& bytes) { return decode_real48(bytes.data()); }

// The number with the fewest significant decimal digits that the format rounds to the same
// bytes as `value`, within its range (the largest value is not shown as 2e+38, which only
// saturates to it): 0.1 for the bytes 0.1 is stored as, which themselves hold
// 0.09999999999990905. So a value read from a file is shown as it was typed, not with the
// digits of the 6-byte rounding.
double shortest_real48_decimal(double value);

}  // namespace formats
