// The 6-byte real of the design and simulation files, both ways: six bytes decode to a value
// that encodes to the same bytes (zero as six zeros), as does the shortest decimal standing
// for it, read back from the text the CSV writer prints, in range and without saturating; a double encodes to the
// nearest value the format holds, or to the largest one with the range reported.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/csv_writer.h"
#include "formats/real48.h"
#include "fuzz_check.h"

namespace {

const double kLargest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
// Values from here on round to a number above the largest.
const double kOverflow = std::ldexp(2.0 - std::ldexp(1.0, -40), 126);
const double kSmallest = std::ldexp(1.0, -128);

void bytes_round_trip(const uint8_t* bytes) {
    const double value = formats::decode_real48(bytes);
    FUZZ_CHECK(std::isfinite(value));
    const formats::Real48 again = formats::encode_real48(value);
    if (bytes[0] == 0) {
        FUZZ_CHECK(value == 0.0);
        for (uint8_t b : again) FUZZ_CHECK(b == 0);
        return;
    }
    FUZZ_CHECK(std::memcmp(again.data(), bytes, 6) == 0);
    // The value as it was typed, with the fewest digits, as the CSV writer prints it, stands
    // for the same bytes, and not by saturating to them.
    const std::string printed = formats::csv_number(formats::shortest_real48_decimal(value));
    bool in_range = false;
    FUZZ_CHECK(formats::encode_real48(std::strtod(printed.c_str(), nullptr), &in_range) == again);
    FUZZ_CHECK(in_range);
}

void double_round_trip(double value) {
    bool in_range = false;
    const formats::Real48 bytes = formats::encode_real48(value, &in_range);
    const double back = formats::decode_real48(bytes);
    FUZZ_CHECK(std::isfinite(back));
    if (std::isnan(value)) {
        FUZZ_CHECK(back == 0.0);
        return;
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= kOverflow) {
        FUZZ_CHECK(!in_range);
        FUZZ_CHECK(std::fabs(back) == kLargest && std::signbit(back) == std::signbit(value));
        return;
    }
    FUZZ_CHECK(in_range);
    if (magnitude < kSmallest) {
        FUZZ_CHECK(back == 0.0 || std::fabs(back) == kSmallest);
        return;
    }
    // Rounded to 39 fraction bits: within half a unit in the last place, with the sign kept.
    FUZZ_CHECK(std::fabs(back - value) <= std::ldexp(1.0, std::ilogb(magnitude) - 40));
    FUZZ_CHECK(std::signbit(back) == std::signbit(value));
    // And what it rounded to is held exactly.
    FUZZ_CHECK(formats::decode_real48(formats::encode_real48(back)) == back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 6) bytes_round_trip(data);
    if (size >= 8) {
        double value;
        std::memcpy(&value, data, sizeof value);
        double_round_trip(value);
    }
    return 0;
}
