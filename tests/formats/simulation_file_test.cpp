// The simulation file: every field in its place, and the refusal of damaged files.
#include "formats/simulation_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "formats/real48.h"

namespace {

using formats::SimulationDecodeResult;
using formats::SimulationFile;

// Two factors in use, every field different, and every value one the 6-byte real holds
// exactly. Names Temp, Speed, Cure Time, Load, Mix and the response Yield.
SimulationFile distinct_simulation() {
    SimulationFile d;
    d.factor_count = 2;
    const char* names[] = {"", "Temp", "Speed", "Cure Time", "Load", "Mix"};
    // Factors count from 1, which leaves slot 0 of these arrays alone. Each low limit lies below
    // its high one, from -0.5 and 100.25 to -2.5 and 501.25, because the decoder refuses a factor
    // in use whose range is not ascending.
    for (int i = 1; i <= 5; ++i) {
        d.factor_name[i] = names[i];
        d.low[i] = -i * 0.5;
        d.high[i] = i * 100.25;
        d.factor_type[i] = i % 2 ? formats::kQuantitative : formats::kQualitative;
    }
    // All 30 coefficients differ, so a swapped row and column shows: coef[2][3] is 23.125 and
    // coef[3][2] is 32.125.
    for (int i = 0; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) d.coef[i][j] = i * 10 + j + 0.125;
    d.response_name = "Yield";
    d.response_low = -3.5;
    d.response_high = 1e5;
    d.intercept = 7.75;
    d.sigma = 0.25;
    d.optimum = -2;
    d.dispersion_factor = 'B';
    d.dispersion_multiplier = 3;
    d.dispersion_level = formats::kLevelHigh;
    d.objective = formats::kMinimum;
    d.spec_sds = 1.5;
    return d;
}

// Compares doubles exactly, which works after a round trip because the tests use values the
// six-byte real holds without rounding. Ranges and coefficients are taken from index 1, while the
// name and scenario arrays are compared whole.
void expect_same(const SimulationFile& a, const SimulationFile& b) {
    EXPECT_EQ(a.factor_count, b.factor_count);
    EXPECT_EQ(a.scenario, b.scenario);
    EXPECT_EQ(a.factor_name, b.factor_name);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(a.factor_type[i], b.factor_type[i]);
        EXPECT_EQ(a.low[i], b.low[i]);
        EXPECT_EQ(a.high[i], b.high[i]);
    }
    for (int i = 0; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) EXPECT_EQ(a.coef[i][j], b.coef[i][j]) << i << "," << j;
    EXPECT_EQ(a.response_name, b.response_name);
    EXPECT_EQ(a.response_low, b.response_low);
    EXPECT_EQ(a.response_high, b.response_high);
    EXPECT_EQ(a.intercept, b.intercept);
    EXPECT_EQ(a.sigma, b.sigma);
    EXPECT_EQ(a.optimum, b.optimum);
    EXPECT_EQ(a.dispersion_factor, b.dispersion_factor);
    EXPECT_EQ(a.dispersion_multiplier, b.dispersion_multiplier);
    EXPECT_EQ(a.dispersion_level, b.dispersion_level);
    EXPECT_EQ(a.objective, b.objective);
    EXPECT_EQ(a.spec_sds, b.spec_sds);
}

// char may be signed, so without the cast a byte above 0x7F would turn negative and fail against
// an unsigned value.
uint8_t byte_at(const std::string& bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

TEST(FormatsSimulationFile, HoldsEveryFieldInItsPlace) {
    const SimulationFile d = distinct_simulation();
    const std::string bytes = formats::encode_simulation_file(d);
    // 312 bytes are fixed: 5 of signature, 47 reals of 6, 16 string lengths, 5 factor types and 4
    // for level, objective, dispersion factor and k. The rest are the letters of the six names, 30
    // here.
    ASSERT_EQ(312u + 4 + 5 + 9 + 4 + 3 + 5, bytes.size());
    EXPECT_EQ("\xFB\xFC\xFD\xFE\xFF", bytes.substr(0, 5));
    const formats::Real48 low1 = formats::encode_real48(-0.5);
    EXPECT_EQ(std::string(low1.begin(), low1.end()), bytes.substr(5, 6));
    // Ten empty scenario lines, then "Temp" shifted, then its type letter.
    size_t at = 65;
    // Offset 65 is the 5 signature bytes plus ten limits of 6 bytes; an empty line takes a single
    // length byte of 0.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(0, byte_at(bytes, at++));
    EXPECT_EQ(4, byte_at(bytes, at++));
    EXPECT_EQ(static_cast<uint8_t>('T' + formats::kCharacterShift), byte_at(bytes, at));
    EXPECT_EQ(std::string::npos, bytes.find("Temp"));
    at += 4;
    EXPECT_EQ('R', bytes[at]);
    // After the response name and bounds: level, objective, dispersion factor and k.
    at = 65 + 10 + (1 + 4 + 1) + (1 + 5 + 1) + (1 + 9 + 1) + (1 + 4 + 1) + (1 + 3 + 1) + (1 + 5) + 12;
    // The sum comes to 128: a factor name costs its length byte, letters and type letter, the
    // response name has no type letter, and 12 covers the two response bounds.
    EXPECT_EQ(std::string("HNB\x02"), bytes.substr(at, 4));

    SimulationFile back;
    ASSERT_EQ(SimulationDecodeResult::Ok, formats::decode_simulation_file(bytes, &back));
    expect_same(d, back);
    EXPECT_EQ(bytes, formats::encode_simulation_file(back));
}

// The file written out by hand from its layout, field by field: every real distinct (its own
// exponent and fraction bytes, least significant first, the sign in the top bit), every string
// distinct, so two fields swapped by the writer, or by the reader, give other bytes or values.
class HandLayout {
public:
    void byte(uint8_t b) { bytes_ += static_cast<char>(b); }
    // Writes the next real and returns the double it stands for, so one call gives both the file's
    // bytes and the expected field. The running count n picks the bytes, which makes the order of
    // calls part of the result.
    double real(bool negative) {
        const int n = reals_++;
        const uint8_t fraction[5] = {static_cast<uint8_t>(n + 1), 0x40, 0x00, 0x11, static_cast<uint8_t>(n + 2)};
        const uint8_t exponent = static_cast<uint8_t>(120 + n % 20);
        byte(exponent);
        for (int i = 0; i < 4; ++i) byte(fraction[i]);
        // The sign shares a byte with the top 7 fraction bits, so n + 2 has to stay below 0x80;
        // the 47 reals here reach 48.
        byte(static_cast<uint8_t>(fraction[4] | (negative ? 0x80 : 0x00)));
        double f = 0;
        // Builds the 39-bit integer from the most significant byte down; dividing by 2^39 gives
        // the fraction. For n = 0 the top byte 2 adds 2/128 to the significand 1, and exponent 120
        // scales it by 2^-9.
        for (int i = 4; i >= 0; --i) f = f * 256 + fraction[i];
        const double magnitude = std::ldexp(1.0 + std::ldexp(f, -39), exponent - 129);
        return negative ? -magnitude : magnitude;
    }
    // The length byte goes out as it is and only the characters are shifted. The plain string is
    // handed back for the caller to store in the struct.
    std::string text(const std::string& s) {
        byte(static_cast<uint8_t>(s.size()));
        for (char c : s) byte(static_cast<uint8_t>(static_cast<uint8_t>(c) + formats::kCharacterShift));
        return s;
    }
    const std::string& bytes() const { return bytes_; }
    int reals() const { return reals_; }

private:
    std::string bytes_;
    int reals_ = 0;
};

// The statements follow the file's order, most of them filling the struct as they write the bytes.
// Decoding these hand-made bytes, not the writer's output, exposes a mistake that writer and
// reader share and a round trip would hide.
TEST(FormatsSimulationFile, TheLayoutWrittenOutByHand) {
    HandLayout file;
    SimulationFile d;
    for (uint8_t b : {251, 252, 253, 254, 255}) file.byte(b);
    for (int i = 1; i <= 5; ++i) d.low[i] = file.real(true);
    for (int i = 1; i <= 5; ++i) d.high[i] = file.real(false);
    for (int i = 1; i <= 10; ++i) d.scenario[i] = file.text("Line " + std::string(static_cast<size_t>(i), 'a' + i));
    const char* const names[] = {"", "Temp", "Speed", "Cure Time", "Load", "Mix"};
    const char types[] = {0, 'R', 'I', 'I', 'R', 'I'};
    for (int i = 1; i <= 5; ++i) {
        d.factor_name[i] = file.text(names[i]);
        d.factor_type[i] = types[i];
        file.byte(static_cast<uint8_t>(types[i]));
    }
    d.response_name = file.text("Yield");
    d.response_low = file.real(true);
    d.response_high = file.real(false);
    d.dispersion_level = formats::kLevelLow;
    d.objective = formats::kMaximum;
    d.dispersion_factor = 'D';
    d.factor_count = 4;
    for (char b : {'L', 'M', 'D', '\x04'}) file.byte(static_cast<uint8_t>(b));
    d.intercept = file.real(true);
    for (int i = 0; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) d.coef[i][j] = file.real((i + j) % 2 == 1);
    d.sigma = file.real(false);
    d.optimum = file.real(true);
    d.dispersion_multiplier = file.real(false);
    d.spec_sds = file.real(false);
    ASSERT_EQ(47, file.reals());
    // Ten times "Line " gives 50, the repeated letters 55 and the six names 30, so the file has
    // 447 bytes.
    const size_t strings = 10 * 5 + (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10) + 4 + 5 + 9 + 4 + 3 + 5;
    ASSERT_EQ(312 + strings, file.bytes().size());

    const std::string written = formats::encode_simulation_file(d);
    ASSERT_EQ(file.bytes().size(), written.size());
    for (size_t at = 0; at < written.size(); ++at)
        EXPECT_EQ(byte_at(file.bytes(), at), byte_at(written, at)) << "byte " << at;
    SimulationFile read;
    ASSERT_EQ(SimulationDecodeResult::Ok, formats::decode_simulation_file(file.bytes(), &read));
    expect_same(d, read);
}

TEST(FormatsSimulationFile, StringsLongerThanTheFileHoldsAreCut) {
    SimulationFile d = distinct_simulation();
    // One character over the 80 a line holds: the writer cuts it, while a file that claims 81 is
    // refused as damaged.
    d.scenario[3] = std::string(81, 'x');
    SimulationFile back;
    ASSERT_EQ(SimulationDecodeResult::Ok, formats::decode_simulation_file(formats::encode_simulation_file(d), &back));
    EXPECT_EQ(std::string(80, 'x'), back.scenario[3]);
}

TEST(FormatsSimulationFile, DamagedFilesAreRefusedAndNothingIsFilledIn) {
    const std::string good = formats::encode_simulation_file(distinct_simulation());
    // k is followed by 35 reals: the intercept, 30 coefficients and 4 more.
    const size_t k_at = good.size() - 6 * 35 - 1;
    struct Case {
        const char* what;
        std::string bytes;
        SimulationDecodeResult expected;
    };
    std::vector<Case> cases;
    std::string first = good;
    first[0] = 0;
    cases.push_back({"first byte", first, SimulationDecodeResult::WrongSignature});
    std::string fifth = good;
    fifth[4] = static_cast<char>(250);
    cases.push_back({"fifth byte", fifth, SimulationDecodeResult::WrongSignature});
    cases.push_back({"four bytes", good.substr(0, 4), SimulationDecodeResult::WrongSignature});
    for (int k : {0, 1, 6, 255}) {
        std::string count = good;
        count[k_at] = static_cast<char>(k);
        cases.push_back({"factor count", count, SimulationDecodeResult::Damaged});
    }
    std::string long_line = good;
    long_line[65] = 81;
    cases.push_back({"string of 81", long_line, SimulationDecodeResult::Damaged});
    // Starts at 5, since a shorter piece loses part of the signature and counts as WrongSignature
    // instead.
    for (size_t n = 5; n < good.size(); n += 7)
        cases.push_back({"ends early", good.substr(0, n), SimulationDecodeResult::Damaged});
    cases.push_back({"one short", good.substr(0, good.size() - 1), SimulationDecodeResult::Damaged});
    // A factor in use whose upper limit is not above the lower one: no setting could be typed.
    for (const auto& [factor, low, high] : {std::tuple{1, 5.0, 5.0}, {2, 3.0, -3.0}}) {
        SimulationFile d = distinct_simulation();
        d.low[factor] = low;
        d.high[factor] = high;
        cases.push_back({"range out of order", formats::encode_simulation_file(d), SimulationDecodeResult::Damaged});
    }
    // Factors beyond k keep whatever range they have (new ones are 0..0).
    SimulationFile unused = distinct_simulation();
    // Only factors 1 and 2 are in use, so a 0..0 range for factor 3 passes.
    unused.low[3] = unused.high[3] = 0;
    unused.low[5] = 9;
    SimulationFile unused_back;
    EXPECT_EQ(SimulationDecodeResult::Ok,
              formats::decode_simulation_file(formats::encode_simulation_file(unused), &unused_back));
    expect_same(unused, unused_back);

    SimulationFile untouched;
    untouched.factor_count = 4;
    untouched.response_name = "untouched";
    for (const Case& c : cases) {
        // A fresh copy for each case; its values differ from the good file's, so a partly filled
        // result would show.
        SimulationFile target = untouched;
        EXPECT_EQ(c.expected, formats::decode_simulation_file(c.bytes, &target)) << c.what << " " << c.bytes.size();
        expect_same(untouched, target);
    }
}

// The run-mode mark takes the last empty scenario line, survives the file, is put only once,
// and cannot be put when every line holds text.
TEST(FormatsSimulationFile, TheRunModeMarkTakesTheLastEmptyScenarioLine) {
    SimulationFile d = distinct_simulation();
    d.scenario[1] = "Make widgets";
    d.scenario[10] = "Last line";
    EXPECT_FALSE(formats::marked_for_run_mode(d));
    ASSERT_TRUE(formats::mark_for_run_mode(d));
    EXPECT_EQ(formats::kRunModeMark, d.scenario[9]);
    EXPECT_EQ("Last line", d.scenario[10]);
    SimulationFile back;
    ASSERT_EQ(SimulationDecodeResult::Ok, formats::decode_simulation_file(formats::encode_simulation_file(d), &back));
    EXPECT_TRUE(formats::marked_for_run_mode(back));
    const SimulationFile marked = d;
    EXPECT_TRUE(formats::mark_for_run_mode(d));
    EXPECT_EQ(marked.scenario, d.scenario);

    SimulationFile full = distinct_simulation();
    for (int i = 1; i <= formats::kScenarioLines; ++i) full.scenario[i] = "line " + std::to_string(i);
    EXPECT_FALSE(formats::mark_for_run_mode(full));
    EXPECT_FALSE(formats::marked_for_run_mode(full));
    EXPECT_EQ("line 10", full.scenario[10]);
}

// A bill rides in the mark's line: it reads back through the file, replaces the mark in its
// own line, and a line that only looks like a bill is none.
TEST(FormatsSimulationFile, ABillRidesInTheMarksLine) {
    SimulationFile d = distinct_simulation();
    d.scenario[10] = "Last line";
    ASSERT_TRUE(formats::mark_for_run_mode(d));
    EXPECT_FALSE(formats::run_bill(d).has_value());
    ASSERT_TRUE(formats::mark_for_run_mode(d, formats::RunBill{2.5, 2000}));
    EXPECT_EQ("(A class exercise: run it with dravimor --run) Run cost 2.5, budget 2000.", d.scenario[9]);
    EXPECT_TRUE(d.scenario[8].empty());
    SimulationFile back;
    ASSERT_EQ(SimulationDecodeResult::Ok, formats::decode_simulation_file(formats::encode_simulation_file(d), &back));
    EXPECT_TRUE(formats::marked_for_run_mode(back));
    const auto bill = formats::run_bill(back);
    ASSERT_TRUE(bill.has_value());
    EXPECT_EQ(2.5, bill->run_cost);
    EXPECT_EQ(2000, bill->budget);
    EXPECT_TRUE(formats::mark_for_run_mode(back));  // already marked: the bill stays
    EXPECT_EQ(d.scenario, back.scenario);

    SimulationFile odd = distinct_simulation();
    const std::string mark = formats::kRunModeMark;
    // In turn: a cost of zero, a budget that is no number, no closing full stop, a doubled space
    // and a stray character after the mark.
    for (const std::string& line :
         {mark + " Run cost 0, budget 10.", mark + " Run cost 5, budget x.", mark + " Run cost 5, budget 10",
          mark + " Run cost  5, budget 10.", mark + "X Run cost 5, budget 10."}) {
        odd.scenario[1] = line;
        EXPECT_FALSE(formats::run_bill(odd).has_value()) << line;
    }
    SimulationFile full = distinct_simulation();
    // The scenario lines are empty here, so room is not the trouble: the digits of this bill push
    // the text past the 80 characters a line can hold.
    EXPECT_FALSE(formats::mark_for_run_mode(full, formats::RunBill{0.123456789012345, 1e300 / 3}));
}

}  // namespace
