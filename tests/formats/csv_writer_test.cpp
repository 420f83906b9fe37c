/*
 * Pins down the CSV text byte for byte, from single fields through whole rows to numbers. Fields
 * and numbers run through tables of input and expected text, rows are spelled out one by one, and
 * a last test parses numbers back with strtod to show that no digit was lost.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "formats/csv_writer.h"

namespace {

struct FieldCase {
    const char* text;
    const char* field;
};

TEST(FormatsCsvWriter, QuotesAFieldOnlyWhenItMust) {
    // Commas, quotes, line breaks, a leading tab and spaces at either end call for quotes, while a
    // space inside does not. A quote within the field is doubled, so a lone one becomes four
    // characters.
    const FieldCase cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"two words", "two words"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"line\rbreak", "\"line\rbreak\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"\r\n", "\"\r\n\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {" ", "\" \""},
        {"\ttab", "\"\ttab\""},
        {"Temp\xC3\xA9rature", "Temp\xC3\xA9rature"},    // UTF-8 passes through untouched
        {"\xCE\xB1,\xCE\xB2", "\"\xCE\xB1,\xCE\xB2\""},  // and is quoted like any text
        {"1;5", "1;5"},
        {"'quoted'", "'quoted'"},
    };
    for (const FieldCase& c : cases) EXPECT_EQ(formats::csv_field(c.text), c.field) << c.text;
}

TEST(FormatsCsvWriter, RowsJoinFieldsWithCommasAndEndInCrLf) {
    EXPECT_EQ(formats::csv_row({"A", "B C", "x,y", ""}), "A,B C,\"x,y\",\r\n");
    // Two empty fields still need their separating comma; no fields at all give a bare line end.
    EXPECT_EQ(formats::csv_row({"", ""}), ",\r\n");
    EXPECT_EQ(formats::csv_row({"only"}), "only\r\n");
    EXPECT_EQ(formats::csv_row({}), "\r\n");
    EXPECT_EQ(formats::csv_row({"a\r\nb", "c"}), "\"a\r\nb\",c\r\n");
}

struct NumberCase {
    double value;
    const char* text;
};

TEST(FormatsCsvWriter, NumbersInTheirShortestExactForm) {
    const double inf = std::numeric_limits<double>::infinity();
    const NumberCase cases[] = {
        {1.5, "1.5"},
        {-0.25, "-0.25"},
        {1e-9, "1e-09"},
        {12, "12"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e300, "1e+300"},
        {-1e300, "-1e+300"},
        {0.0, "0"},
        {-0.0, "0"},
        {123456789012.0, "123456789012"},
        {-7.0, "-7"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {inf, "Inf"},
        {-inf, "-Inf"},
    };
    // Comparing text rather than doubles lets NaN match and tells 0 from -0.
    for (const NumberCase& c : cases) EXPECT_EQ(formats::csv_number(c.value), c.text) << c.text;
}

TEST(FormatsCsvWriter, EveryFiniteNumberReadsBackAsTheSameDouble) {
    const double values[] = {0.1,    1.0 / 3.0,   -2.0 / 7.0, 6.02214076e23, 5e-324,   1.7976931348623157e308,
                             3.0e37, 999999999.0, -0.0000012, 100000.0,      1234567.0};
    for (double v : values) {
        const std::string text = formats::csv_number(v);
        // Exact equality, with no tolerance: the text must identify the very same double.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        EXPECT_EQ(text.find(','), std::string::npos) << text;  // never a decimal comma
    }
}

}  // namespace
