/*
 * Tests the six-byte real by its exact bytes: the first holds the exponent biased by 129, the next
 * five a 39-bit fraction, least significant byte first, with the sign in the top bit of the last.
 * Known values, random patterns and the limits go through encode_real48 and decode_real48.
 * shortest_real48_decimal is then checked on decoded values, and its result must encode to the
 * same bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "formats/real48.h"

namespace {

using formats::Real48;

struct Example {
    double value;
    Real48 bytes;
};

TEST(FormatsReal48, EncodesTheDocumentedExamples) {
    // 5.0 is 1.25 * 2^2: the exponent byte is 129 + 2 = 0x83, and the fraction 0.25 * 128 = 0x20
    // lands in the last byte.
    const Example examples[] = {
        {1.0, {0x81, 0, 0, 0, 0, 0x00}}, {-1.0, {0x81, 0, 0, 0, 0, 0x80}}, {5.0, {0x83, 0, 0, 0, 0, 0x20}},
        {0.5, {0x80, 0, 0, 0, 0, 0x00}}, {0.0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Example& e : examples) {
        EXPECT_EQ(formats::encode_real48(e.value), e.bytes) << e.value;
        EXPECT_EQ(formats::decode_real48(e.bytes), e.value) << e.value;
    }
}

TEST(FormatsReal48, EveryHeldValueRoundTripsExactly) {
    // Values with 40 significant bits survive both directions unchanged.
    const double values[] = {0.1, -123.456, 1e-30, 3.0e37, 999999999.0, -0.0000012, 1.0 + std::ldexp(1.0, -39)};
    for (double v : values) {
        const double held = formats::decode_real48(formats::encode_real48(v));
        // Rounding to 40 significant bits moves a value by at most 2^-40 of itself, about 9.1e-13,
        // well inside this bound.
        EXPECT_NEAR(held, v, std::fabs(v) * 1e-11) << v;
        EXPECT_EQ(formats::encode_real48(held), formats::encode_real48(v));
        EXPECT_EQ(formats::decode_real48(formats::encode_real48(held)), held);
    }
}

TEST(FormatsReal48, OutOfRangeSaturatesAndSays) {
    bool in_range = true;
    const Real48 big = formats::encode_real48(1e300, &in_range);
    EXPECT_FALSE(in_range);
    EXPECT_EQ(big[0], 255);
    // Too small a value becomes zero, whereas too large a one stops at the biggest exponent.
    EXPECT_EQ(formats::encode_real48(1e-300), (Real48{0, 0, 0, 0, 0, 0}));
}

TEST(FormatsReal48, EveryBytePatternDecodesAndEncodesBackToItself) {
    // Any exponent 1..255, any 39-bit fraction, either sign: decoding then encoding gives
    // the same six bytes, so a file read and written again is unchanged.
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 20000; ++i) {
        Real48 bytes;
        const uint64_t r = random();
        for (int b = 0; b < 6; ++b) bytes[b] = static_cast<uint8_t>(r >> (8 * b));
        // Exponent 0 decodes to zero whatever the fraction, so such a pattern could not come back
        // unchanged.
        if (bytes[0] == 0) bytes[0] = 1;
        ASSERT_EQ(formats::encode_real48(formats::decode_real48(bytes)), bytes) << formats::decode_real48(bytes);
    }
}

TEST(FormatsReal48, TheExtremesOfTheFormat) {
    const Real48 smallest = {1, 0, 0, 0, 0, 0};
    EXPECT_EQ(formats::decode_real48(smallest), std::ldexp(1.0, -128));
    EXPECT_EQ(formats::encode_real48(std::ldexp(1.0, -128)), smallest);
    const Real48 largest = {255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    // Exponent byte 255 means 2^126, and 39 one bits make the significand 2 - 2^-39.
    const double largest_value = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
    EXPECT_EQ(formats::decode_real48(largest), largest_value);
    bool in_range = false;
    EXPECT_EQ(formats::encode_real48(largest_value, &in_range), largest);
    EXPECT_TRUE(in_range);
    EXPECT_EQ(formats::encode_real48(-largest_value * 2, &in_range), (Real48{255, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_FALSE(in_range);
    // Below half the smallest value: zero.
    EXPECT_EQ(formats::encode_real48(std::ldexp(1.0, -130)), (Real48{0, 0, 0, 0, 0, 0}));
}

TEST(FormatsReal48, RoundsToTheNearestHeldValueTiesToEven) {
    const double ulp = std::ldexp(1.0, -39);                                            // of values in [1, 2)
    EXPECT_EQ(formats::encode_real48(1.0 + ulp / 2), (Real48{0x81, 0, 0, 0, 0, 0}));    // tie: to even
    // One and a half steps lies between fractions 1 and 2; the even one, 2, wins.
    EXPECT_EQ(formats::encode_real48(1.0 + ulp * 1.5), (Real48{0x81, 2, 0, 0, 0, 0}));  // tie: to even
    EXPECT_EQ(formats::encode_real48(1.0 + ulp * 0.75), (Real48{0x81, 1, 0, 0, 0, 0}));
    EXPECT_EQ(formats::encode_real48(2.0 - ulp / 4), (Real48{0x82, 0, 0, 0, 0, 0}));  // carries into the exponent
}

TEST(FormatsReal48, AZeroExponentIsZeroWhateverTheOtherBytes) {
    EXPECT_EQ(formats::decode_real48(Real48{0, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0.0);
    // Negative zero loses its sign, and NaN, which the format cannot express, is stored as zero.
    EXPECT_EQ(formats::encode_real48(-0.0), (Real48{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(formats::encode_real48(std::nan("")), (Real48{0, 0, 0, 0, 0, 0}));
}

TEST(FormatsReal48, CommonValuesOfTheDesignFiles) {
    // 0.1 is 1.6 * 2^-4, so its exponent byte is 125 = 0x7D; the fraction repeats without end and
    // rounds up to a lowest byte of 0xCD.
    const Example examples[] = {
        {10.0, {0x84, 0, 0, 0, 0, 0x20}},
        {-2.5, {0x82, 0, 0, 0, 0, 0xA0}},
        {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {100.0, {0x87, 0, 0, 0, 0, 0x48}},
    };
    for (const Example& e : examples) EXPECT_EQ(formats::encode_real48(e.value), e.bytes) << e.value;
}

TEST(FormatsReal48, ShortestDecimalGivesBackWhatWasTyped) {
    // A typed number comes back from its bytes with its own digits, not the rounding's.
    const double typed[] = {0.1, 1.5, -0.25, 12.0, 123.456, 3.14159, -0.0001, 1e-9, 2.5e30, 99999.9, 0.3, 0.0};
    for (double v : typed) {
        const double held = formats::decode_real48(formats::encode_real48(v));
        // Exact comparison with the typed double, though held differs from it for values such as
        // 0.1.
        EXPECT_EQ(formats::shortest_real48_decimal(held), v) << v;
    }
    EXPECT_NE(formats::decode_real48(formats::encode_real48(0.1)), 0.1);  // why it is needed
}

TEST(FormatsReal48, ShortestDecimalKeepsTheBytes) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 5000; ++i) {
        Real48 bytes;
        const uint64_t r = random();
        for (int b = 0; b < 6; ++b) bytes[b] = static_cast<uint8_t>(r >> (8 * b));
        if (bytes[0] == 0) bytes[0] = 1;
        const double held = formats::decode_real48(bytes);
        ASSERT_EQ(formats::encode_real48(formats::shortest_real48_decimal(held)), bytes) << held;
    }
}

TEST(FormatsReal48, ShortestDecimalOfTheExtremesIsWithinTheRange) {
    // The largest value and its neighbours below: a shorter decimal above the largest would
    // saturate to the same bytes, yet be up to 17.5 % too large.
    const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
    for (const double held :
         {largest, -largest, std::nextafter(largest, 0.0), std::ldexp(1.99, 126), std::ldexp(1.0, -128)}) {
        // Some of these inputs carry more than 40 bits, so they are first brought to a value the
        // format holds; the neighbour just below the largest rounds back to the largest.
        const double held_exactly = formats::decode_real48(formats::encode_real48(held));
        const double shortest = formats::shortest_real48_decimal(held_exactly);
        bool in_range = false;
        EXPECT_EQ(formats::encode_real48(shortest, &in_range), formats::encode_real48(held_exactly)) << held;
        // Equal bytes alone would not do: 2e38 saturates to the bytes of the largest value, about
        // 1.7014e38, and only the flag and the bound below tell them apart.
        EXPECT_TRUE(in_range) << held << " shown as " << shortest;
        EXPECT_LE(std::fabs(shortest - held_exactly), std::fabs(held_exactly) * 1e-11) << held;
    }
}

}  // namespace
