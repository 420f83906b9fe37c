// Number texts of the worksheet cells, tables and scales.
#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/text_format.h"

namespace {

using namespace vantor;

// One call of cell_text and the exact text it must return. The text is not padded: 0 in width 3 is
// just "0".
struct CellCase {
    double value;
    int width;
    int decimals;
    const char* text;
};

// In general format the whole part and the point come first and decimals get the rest: 3.14159 in
// 5 leaves 5 - 1 - 1 = 3, so 3.142. Zeros at the end are dropped there but kept in fixed format,
// and a number that does not fit becomes stars across the width.
TEST(VantorCellText, GeneralAndFixedFormats) {
    const CellCase cases[] = {
        // general format (decimals == width)
        {3.14159, 5, 5, "3.142"},
        {12.5, 5, 5, "12.5"},
        {100, 5, 5, "100"},
        {3.14159, 3, 3, "3.1"},
        {12.5, 3, 3, "13"},  // halves round away from zero
        {1000, 3, 3, "***"},
        {0, 3, 3, "0"},
        {-0.5, 3, 3, "-1"},
        {-1, 3, 3, "-1"},
        {-12.5, 3, 3, "***"},  // whole part as wide as the column
        {99999, 5, 5, "99999"},
        {123456, 5, 5, "*****"},
        {0.000001, 5, 5, "0"},
        {150, 5, 5, "150"},
        {20.5, 5, 5, "20.5"},
        {8.25, 5, 5, "8.25"},
        {-0.1733, 5, 5, "-0.17"},  // the minus counts in the whole part
        {-0.25, 4, 4, "-0.3"},
        {-0.04, 3, 3, "0"},
        // fixed format
        {3.14159, 5, 2, "3.14"},
        {2.5, 5, 1, "2.5"},
        {1234.5, 5, 2, "*****"},
        {0.125, 5, 2, "0.13"},
        {-0.001, 5, 2, "0.00"},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(cell_text(c.value, c.width, c.decimals), c.text)
            << c.value << " width " << c.width << " dec " << c.decimals;
}

// Nothing is rounded here: 123.456 in 5 is cut to 123.4, where rounding would give 123.5. Short
// numbers are filled up with zeros, so each result has exactly the width asked for.
TEST(VantorTextHelpers, FitRealCutsToTheWidth) {
    EXPECT_EQ(fit_real(123.456, 5), "123.4");
    EXPECT_EQ(fit_real(-0.5, 4), "-0.5");
    EXPECT_EQ(fit_real(12345.6, 4), "****");
    EXPECT_EQ(fit_real(123.5, 4), " 123");  // the point is not left at the end
    EXPECT_EQ(fit_real(1.5, 6), "1.5000");
    EXPECT_EQ(fit_real(2, 8), "2.000000");
}

// For int_text and real_text the width is a minimum, so 1234 in 2 runs over; pad_text also cuts.
TEST(VantorTextHelpers, IntRealAndPadTexts) {
    EXPECT_EQ(int_text(7, 3), "  7");
    EXPECT_EQ(int_text(1234, 2), "1234");
    EXPECT_EQ(real_text(2.345, 7, 2), "   2.35");
    EXPECT_EQ(real_text(-1.5, 1, 0), "-2");
    // Negative decimals ask for the exponent form; only its E is checked.
    EXPECT_EQ(real_text(1234.5, 12, -1).find('E') != std::string::npos, true);
    EXPECT_EQ(pad_text("ab", 4, true), "ab  ");
    EXPECT_EQ(pad_text("ab", 4, false), "  ab");
    EXPECT_EQ(pad_text("abcdef", 4, true), "abcd");
}

// A digit is needed beside the point and after an e. Forms that strtod would take, such as inf,
// 0x10 or a leading blank, are refused.
TEST(VantorTypedNumbers, WholeTextMustBeTheNumber) {
    double v = 0;
    for (const char* good : {"1", "-2", "0.", "12.5", ".5", "-.25", "1e3", "+4", "2.5E-2"})
        EXPECT_TRUE(parse_real(good, v)) << good;
    for (const char* bad : {"", "-", ".", "1.2.3", "1x", "e5", "1e", "inf", "nan", " 1", "0x10", "--1"})
        EXPECT_FALSE(parse_real(bad, v)) << bad;
    EXPECT_TRUE(parse_real("-.25", v));
    EXPECT_DOUBLE_EQ(v, -0.25);
    // Typed numbers are 6-byte reals: beyond the largest magnitude refused (the bell), below
    // the smallest 0.
    for (const char* beyond : {"1e308", "1.8e38", "-1.71e38", "1e39"}) EXPECT_FALSE(parse_real(beyond, v)) << beyond;
    // The comparison is exact: 3e-39 comes back as the full double, and -1e-39 is accepted as 0,
    // not refused.
    for (const std::pair<const char*, double>& kept :
         {std::pair{"1.7e38", 1.7e38}, {"-1e-39", 0.0}, {"3e-39", 3e-39}}) {
        EXPECT_TRUE(parse_real(kept.first, v)) << kept.first;
        EXPECT_EQ(v, kept.second) << kept.first;
    }
    long n = 0;
    EXPECT_TRUE(parse_integer("12", n));
    EXPECT_EQ(n, 12);
    // Ten digits are refused even though 1234567890 would fit a 32-bit long.
    for (const char* bad : {"", "-", "1.5", "x", "3a", "1234567890"}) EXPECT_FALSE(parse_integer(bad, n)) << bad;
}

}  // namespace
