/*
 * Checks the conversion between double and the six-byte Real48 in both directions: exact bytes for
 * simple numbers, values that must stay put once converted, and numbers beyond the format's range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pcsim/real48.h"

namespace {

using pcsim::Real48;

struct Example {
    double value;
    Real48 bytes;
};

TEST(Real48, EncodesTheDocumentedExamples) {
    // The first byte is the exponent, 0x81 for 1.0, and the last has the sign in its top bit. 5.0
    // is 1.25 * 4: exponent 0x83, fraction 0.25 as 0x20.
    const Example examples[] = {
        {1.0, {0x81, 0, 0, 0, 0, 0x00}},
        {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
        {5.0, {0x83, 0, 0, 0, 0, 0x20}},
        {0.5, {0x80, 0, 0, 0, 0, 0x00}},
        {0.0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Example& e : examples) {
        EXPECT_EQ(pcsim::encode_real48(e.value), e.bytes) << e.value;
        EXPECT_EQ(pcsim::decode_real48(e.bytes), e.value) << e.value;
    }
}

TEST(Real48, EveryHeldValueRoundTripsExactly) {
    // Values with 40 significant bits survive both directions unchanged.
    const double values[] = {0.1, -123.456, 1e-30, 3.0e37, 999999999.0, -0.0000012, 1.0 + std::ldexp(1.0, -39)};
    for (double v : values) {
        const double held = pcsim::decode_real48(pcsim::encode_real48(v));
        // Only this first conversion may round, so it alone gets a tolerance; the held value must
        // then convert exactly.
        EXPECT_NEAR(held, v, std::fabs(v) * 1e-11) << v;
        EXPECT_EQ(pcsim::encode_real48(held), pcsim::encode_real48(v));
        EXPECT_EQ(pcsim::decode_real48(pcsim::encode_real48(held)), held);
    }
}

TEST(Real48, OutOfRangeSaturatesAndSays) {
    bool in_range = true;
    const Real48 big = pcsim::encode_real48(1e300, &in_range);
    EXPECT_FALSE(in_range);
    EXPECT_EQ(big[0], 255);
    EXPECT_EQ(pcsim::encode_real48(1e-300), (Real48{0, 0, 0, 0, 0, 0}));
}

}  // namespace
