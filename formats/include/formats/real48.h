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

}  // namespace formats
