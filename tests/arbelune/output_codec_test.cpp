// The bytes of the output files: fields, MYSTAT records, the design file's values and the
// three experiment files of the DOE screen.
#include <gtest/gtest.h>

#include <cstring>

#include "arbelune_runs.h"
#include "formats/real48.h"
#include "model/factor_table.h"
#include "model/factorial_design.h"
#include "output/experiment_files.h"
#include "output/file_fields.h"

namespace {

using namespace arbelune;
using arbelune_test::hex;

// A float as the bytes of the 6-byte real the design file holds for it.
std::string real_bytes(float x) {
    // The value passes through design_file_value before it is encoded, so expectations built with
    // this helper include the flattening of tiny numbers to zero.
    const formats::Real48 r = formats::encode_real48(design_file_value(x));
    return std::string(r.begin(), r.end());
}

std::string real_hex(float x) { return hex(real_bytes(x)); }

// The first byte is the exponent, with 81 for 1.0, and the last byte holds the sign in its top bit
// above the leading fraction bits. So 5.0 = 1.25 * 4 gives 83, and its fraction .25 gives 20; the
// leading 1 is not stored.
TEST(ArbeluneCodec, DesignFileValues) {
    EXPECT_EQ(real_hex(1.0f), "81 00 00 00 00 00");
    EXPECT_EQ(real_hex(-2.0f), "82 00 00 00 00 80");
    EXPECT_EQ(real_hex(5.0f), "83 00 00 00 00 20");
    EXPECT_EQ(real_hex(0.5f), "80 00 00 00 00 00");
    // Tiny values become a plain zero without a sign bit. The cut lies between 0.0000001, which is
    // flattened here, and 0.00000012, which must survive below.
    EXPECT_EQ(real_hex(0.00000005f), "00 00 00 00 00 00");
    EXPECT_EQ(real_hex(-0.0000001f), "00 00 00 00 00 00");
    EXPECT_EQ(real_hex(0.0f), "00 00 00 00 00 00");
    // Every float is held exactly: the workbench reads back the same number.
    for (float x : {250.0f, 35.123f, -3.7f, 0.00000012f, 1e30f, 97.25f})
        EXPECT_EQ(static_cast<float>(formats::decode_real48(formats::encode_real48(design_file_value(x)))), x) << x;
}

TEST(ArbeluneCodec, TwelveColumnFieldsAndShortNumbers) {
    EXPECT_EQ(field12("$TRAIN"), "$TRAIN      ");
    // A longer name is cut to twelve characters and leaves no blank before the next column.
    EXPECT_EQ(field12("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKL");
    EXPECT_EQ(field12(""), std::string(12, ' '));
    EXPECT_EQ(g5(250), "250");
    EXPECT_EQ(g5(35.12345f), "35.123");
    EXPECT_EQ(g5(-3), "-3");
    EXPECT_EQ(g5(0), "0");
    // Five significant digits, so large numbers turn to exponent form; at ten characters this
    // still fits a field.
    EXPECT_EQ(g5(123456), "1.2346e+05");
}

TEST(ArbeluneCodec, MystatHeaderAndRecords) {
    const std::string header = mystat_header({"$TRAIN", "# JETS", "#EMPLY", "%OVERB", "OUTPUT"});
    const std::string start = "4B 06 1E 00 00 00 F7 FF 06 48";
    EXPECT_EQ(hex(header.substr(0, 10)), start);
    EXPECT_EQ(header.substr(10, 72), std::string(72, '$'));
    EXPECT_EQ(hex(header.substr(82, 9)), "48 06 05 00 01 00 02 00 06");
    // The fixed part is 10 + 72 + 9 = 91 bytes. Each name then takes 14: a length byte of 12, the
    // padded field, and the length again.
    ASSERT_EQ(header.size(), 91u + 5 * 14);
    // A hex escape in C++ swallows every hex digit after it. These names are fine because '$' and
    // 'O' are none, but a name starting with A to F would need its literal split.
    EXPECT_EQ(header.substr(91, 14), "\x0C$TRAIN      \x0C");
    EXPECT_EQ(header.substr(91 + 4 * 14, 14), "\x0COUTPUT      \x0C");

    // Five doubles of 8 bytes stand between two bytes of hex 28, which is 40, their total length.
    // The last double therefore starts at 1 + 4 * 8 = 33.
    const std::string record = mystat_record({250, 4, 15, 15, -3});
    ASSERT_EQ(record.size(), 42u);
    EXPECT_EQ(record[0], '\x28');
    EXPECT_EQ(record[41], '\x28');
    double last = 0;
    // Copied rather than read through a pointer, as offset 33 is not aligned for a double. The
    // bytes are low end first, so this expects a little-endian machine.
    std::memcpy(&last, record.data() + 33, 8);
    EXPECT_EQ(last, -3.0);
    EXPECT_EQ(hex(record.substr(1, 8)), "00 00 00 00 00 40 6F 40");  // 250.0
}

// An experiment as the DOE screen holds it: factors at their full ranges, responses numbered.
Experiment experiment(int type, std::array<int16_t, 8> usage, int replications) {
    // Fills the global factor table, from which the names and ranges below are read, so it has to
    // come first.
    reset_factors(0);
    Experiment e;
    e.design = build_design(type, usage, 4);
    for (int f = 0; f < 8; ++f) {
        e.short_names[f] = factor_table.factors[f].short_name;
        const FactorRecord& r = factor_table.factors[f];
        // A constant factor gets its low value and level -1 at both ends, so whichever level is
        // looked up gives the same setting.
        e.settings[f] =
            usage[f] == kConstant ? ExperimentSetting{r.low, r.low, -1, -1} : ExperimentSetting{r.low, r.high, -1, 1};
    }
    // The value tells its origin: replication 2 of run 1 is 10.5. This is unique only up to ten
    // runs, because run 11 of replication 1 is 10.5 too. All places are filled, and
    // filled_replications limits what counts.
    for (int n = 0; n < kMaxReplications; ++n)
        for (int j = 0; j < kMaxRuns; ++j) e.responses[n][j] = static_cast<float>(10 * n + j) + 0.5f;
    e.filled_replications = static_cast<int16_t>(replications);
    return e;
}

// 1 varies a factor, 2 aliases it, and 0 or a missing entry holds it constant. The list must not
// exceed eight entries, as the copy does not check.
std::array<int16_t, 8> usage_of(std::initializer_list<int16_t> uses) {
    std::array<int16_t, 8> usage{};
    std::copy(uses.begin(), uses.end(), usage.begin());
    return usage;
}

// The names of field 14: length byte, name, flag byte, for `count` effect columns.
std::vector<std::string> effect_names(const std::string& bytes, int count, size_t* end) {
    std::vector<std::string> names;
    // The names begin after the 17 fixed bytes. They differ in length, so everything behind them
    // can be located only by walking through them; that is why the end position is handed back.
    size_t at = 17;
    for (int i = 0; i < count; ++i) {
        // Without the cast, a length byte above 127 could turn negative where char is signed and
        // become a huge size.
        const size_t length = static_cast<uint8_t>(bytes[at]);
        names.push_back(bytes.substr(at + 1, length) + "/" + std::to_string(int(bytes[at + 1 + length])));
        at += length + 2;
    }
    *end = at;
    return names;
}

TEST(ArbeluneCodec, DesignFileOfAnEightRunFullFactorial) {
    const Experiment e = experiment(kEightRuns, usage_of({1, 1, 1, 0}), 5);
    const std::string bytes = design_file(e);
    EXPECT_EQ(hex(bytes.substr(0, 17)), "FF FE FD FC FB 01 00 00 08 03 02 01 02 03 07 03 01");
    size_t at = 0;
    // A column's number is the sum of its letters' values, A = 1, B = 2 and C = 4, so AB is column
    // 3 and C column 4. The flag is 1 where a factor sits on the column and 0 for an interaction.
    EXPECT_EQ(effect_names(bytes, 7, &at),
              (std::vector<std::string>{"A/1", "B/1", "AB/0", "C/1", "AC/0", "BC/0", "ABC/0"}));
    EXPECT_EQ(hex(bytes.substr(at, 7)), "01 01 00 01 00 00 00");
    at += 7;
    EXPECT_EQ(bytes.substr(at, 44), std::string(44, '\0'));
    at += 44;
    // The last of these seven bytes is the number of replications, 5 here.
    EXPECT_EQ(hex(bytes.substr(at, 7)), "71 17 0A 00 00 00 05");
    at += 7;
    // 7 + 5 + 3 headings of 11 bytes.
    const std::vector<std::string> headings = {
        std::string("\x08\x08\x06$TRAIN\0\0", 11),
        std::string("\x08\x08\x06# JETS\0\0", 11),
        std::string("\x08\x08\x01*       ", 11),
        std::string("\x08\x08\x06#EMPLY\0\0", 11),
    };
    // A heading is two bytes, the name's length and eight characters. Factor names are padded with
    // zero bytes, the '*' of an interaction with blanks. The explicit size of 11 is needed because
    // the zeros would otherwise end the string.
    for (size_t i = 0; i < headings.size(); ++i) EXPECT_EQ(bytes.substr(at + 11 * i, 11), headings[i]) << i;
    EXPECT_EQ(bytes.substr(at + 11 * 7, 11), std::string("\x08\x08\x02Y1\0\0\0\0\0\0", 11));
    EXPECT_EQ(bytes.substr(at + 11 * 12, 11), std::string("\x08\x08\x04Ybar\0\0\0\0", 11));
    EXPECT_EQ(bytes.substr(at + 11 * 14, 11), std::string("\x08\x08\x02SD\0\0\0\0\0\0", 11));
    at += 15 * 11;
    // Eight runs with three factor cells and five responses each. A cell is 8 bytes: run, column,
    // and the 6-byte real.
    ASSERT_EQ(bytes.size() - at, 64u * 8);
    // Run 1: A, B and C at their lows in columns 1, 2 and 4; then Y1..Y5 in columns 8..12.
    const auto cell = [&](int i) { return bytes.substr(at + 8 * i, 8); };
    const auto real = real_bytes;
    EXPECT_EQ(cell(0), std::string("\x01\x01", 2) + real(200));
    EXPECT_EQ(cell(1), std::string("\x01\x02", 2) + real(3));
    EXPECT_EQ(cell(2), std::string("\x01\x04", 2) + real(10));
    EXPECT_EQ(cell(3), std::string("\x01\x08", 2) + real(0.5f));
    // Y5 of run 1 is 10 * 4 + 0 + 0.5 = 40.5. Response columns follow the seven effects, so Y5 is
    // column 12.
    EXPECT_EQ(cell(7), std::string("\x01\x0C", 2) + real(40.5f));
    // Run 8: all highs.
    EXPECT_EQ(cell(56), std::string("\x08\x01", 2) + real(300));
    EXPECT_EQ(cell(58), std::string("\x08\x04", 2) + real(20));
    EXPECT_EQ(cell(63), std::string("\x08\x0C", 2) + real(47.5f));
    // The same design saved again gives the same bytes.
    EXPECT_EQ(design_file(e), bytes);
}

TEST(ArbeluneCodec, DesignFileOfHalfFractionsNamesTheAliasedColumn) {
    const Experiment eight = experiment(kEightRuns, usage_of({1, 1, 1, 2}), 5);
    const std::string bytes = design_file(eight);
    EXPECT_EQ(hex(bytes.substr(8, 8)), "08 04 02 01 02 03 07 04");
    size_t at = 0;
    EXPECT_EQ(effect_names(bytes, 7, &at),
              (std::vector<std::string>{"A/1", "B/1", "AB/0", "C/1", "AC/0", "BC/0", "D/1"}));
    // The generator word has one bit for each letter: D = ABC gives 1 + 2 + 4 + 8 = 0F. In the
    // full factorial above the same bytes are zero.
    EXPECT_EQ(hex(bytes.substr(at + 7, 8)), "0F 00 00 00 00 00 00 00");
    EXPECT_EQ(bytes.substr(at + 7 + 4, 40), std::string(40, '\0'));
    const size_t cells = at + 7 + 44 + 7 + 15 * 11;
    // Counts back from the cells over three summary headings and five responses to the seventh
    // effect, which now bears the factor's name instead of '*'.
    EXPECT_EQ(bytes.substr(cells - 5 * 11 - 3 * 11 - 11, 11), std::string("\x08\x08\x06%OVERB\0\0", 11));
    ASSERT_EQ(bytes.size() - cells, 8u * (4 + 5) * 8);
    // Run 2: D = ABC is high, so overbooking 25 in column 7.
    EXPECT_EQ(bytes.substr(cells + 9 * 8 + 3 * 8, 2), "\x02\x07");
    EXPECT_EQ(bytes.substr(cells + 9 * 8 + 3 * 8 + 2, 6), real_bytes(25));

    // Sixteen runs: E takes the ABCD column; its generator word holds A, B, C, D and E.
    const Experiment sixteen = experiment(kSixteenRuns, usage_of({1, 1, 1, 1}), 3);
    const std::string full16 = design_file(sixteen);
    // All four factors are varied here and there is no fifth, so the last column keeps the name
    // ABCD and the generator word stays zero.
    EXPECT_EQ(hex(full16.substr(8, 8)), "10 04 02 01 02 04 0F 04");
    const std::vector<std::string> names16 = effect_names(full16, 15, &at);
    EXPECT_EQ(names16.back(), "ABCD/0");
    EXPECT_EQ(names16[7], "D/1");
    EXPECT_EQ(full16.substr(at + 15, 4), std::string(4, '\0'));
    // 21 headings are 15 effects, 3 responses and 3 summaries.
    ASSERT_EQ(full16.size() - (at + 15 + 44 + 7 + 21 * 11), 16u * (4 + 3) * 8);
}

TEST(ArbeluneCodec, DesignFileOfFourRunsNamesItsInteractionWithABlank) {
    const Experiment e = experiment(kFourRuns, usage_of({0, 1, 0, 1}), 9);
    const std::string bytes = design_file(e);
    EXPECT_EQ(hex(bytes.substr(8, 8)), "04 02 02 01 02 02 03 02");
    size_t at = 0;
    // Letters go by matrix column, so the factors in slots 1 and 3 are called A and B. The blank
    // after AB is part of the name and counts in its length.
    EXPECT_EQ(effect_names(bytes, 3, &at), (std::vector<std::string>{"A/1", "B/1", "AB /0"}));
    // Skips one byte per effect, the 44 bytes and six of the seven that follow, to land on the
    // replication count.
    at += 3 + 44 + 6;
    EXPECT_EQ(bytes[at], 9);
    EXPECT_EQ(bytes.substr(at + 1, 11), std::string("\x08\x08\x06# JETS\0\0", 11));
    EXPECT_EQ(bytes.substr(at + 12, 11), std::string("\x08\x08\x06%OVERB\0\0", 11));
    EXPECT_EQ(bytes.size() - (at + 1 + 15 * 11), 4u * (2 + 9) * 8);
}

TEST(ArbeluneCodec, HalfFractionOfSixteenRunsGetsItsGeneratorWord) {
    const Experiment e = experiment(kSixteenRuns, usage_of({1, 1, 1, 1}), 3);
    Experiment half = e;
    // The simulation offers four factors, so the fifth is added by hand. Usage, full, columns and
    // column_order have to agree with each other; the product levels are already there from
    // build_design.
    half.design.usage = usage_of({1, 1, 1, 1, 2});
    half.design.full = 0;
    half.design.columns = 5;
    half.design.column_order = {0, 1, 2, 3, 4, 0, 0, 0};
    half.short_names[4] = "E5";
    half.settings[4] = ExperimentSetting{1, 2, -1, 1};
    const std::string bytes = design_file(half);
    size_t at = 0;
    EXPECT_EQ(effect_names(bytes, 15, &at).back(), "E/1");
    // E = ABCD sets five bits: 1 + 2 + 4 + 8 + 16 = 1F.
    EXPECT_EQ(hex(bytes.substr(at + 15, 4)), "1F 00 00 00");
}

TEST(ArbeluneCodec, TextExperimentEndsItsLinesWithCarriageReturns) {
    const Experiment e = experiment(kFourRuns, usage_of({1, 0, 1, 0}), 2);
    const std::string text = text_experiment(e);
    const std::string line_end = "\r\n";
    // Constant factors get no column. Settings are in real units, and each run is one line with
    // its replications side by side, so run 3 reads 300, 10, 2.5, 12.5.
    const std::string expected = field12("$TRAIN") + field12("#EMPLY") + field12("Y1") + field12("Y2") + line_end +
                                 field12("200") + field12("10") + field12("0.5") + field12("10.5") + line_end +
                                 field12("200") + field12("20") + field12("1.5") + field12("11.5") + line_end +
                                 field12("300") + field12("10") + field12("2.5") + field12("12.5") + line_end +
                                 field12("300") + field12("20") + field12("3.5") + field12("13.5") + line_end;
    EXPECT_EQ(text, expected);
}

// Unlike the text file, this one holds coded levels and one response per record: all eight runs of
// the first replication, then all of the second. That makes 16 records of 42 bytes and the closing
// byte.
TEST(ArbeluneCodec, MystatExperimentGoesReplicationByReplication) {
    const Experiment e = experiment(kEightRuns, usage_of({1, 1, 1, 2}), 2);
    const std::string bytes = mystat_experiment(e);
    const std::string header = mystat_header({"$TRAIN", "# JETS", "#EMPLY", "%OVERB", "OUTPUT"});
    ASSERT_EQ(bytes.size(), header.size() + 16 * 42 + 1);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    EXPECT_EQ(bytes.back(), '\x82');
    // The second replication's first run: coded levels -1 -1 -1 -1 and its response.
    const std::string second = bytes.substr(header.size() + 8 * 42, 42);
    EXPECT_EQ(second, mystat_record({-1, -1, -1, -1, 10.5}));
    // Run 2 has C high, and so has the aliased factor: (-1)(-1)(1) = 1.
    EXPECT_EQ(bytes.substr(header.size() + 42, 42), mystat_record({-1, -1, 1, 1, 1.5}));
}

}  // namespace
