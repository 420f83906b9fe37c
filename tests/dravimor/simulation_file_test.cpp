// The simulation file: its layout, and saving and loading from the screens.
#include "simulation_file.h"

#include <gtest/gtest.h>

#include <tuple>

#include "dravimor_test_support.h"
#include "pcsim/real48.h"

namespace {

using namespace dravimor;
using dravimor_test::bells;
using dravimor_test::file_bytes;
using dravimor_test::run_script;

// Every field different, and every value one the 6-byte real holds exactly.
SimulationDefinition distinct_definition() {
    SimulationDefinition d = dravimor_test::sample_definition(2);
    for (int i = 1; i <= 10; ++i) d.scenario[i].clear();
    for (int i = 1; i <= 5; ++i) {
        d.low[i] = -i * 0.5;
        d.high[i] = i * 100.25;
        d.factor_type[i] = i % 2 ? kQuantitative : kQualitative;
    }
    for (int i = 0; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) d.coef[i][j] = i * 10 + j + 0.125;
    d.response_low = -3.5;
    d.response_high = 1e5;
    d.intercept = 7.75;
    d.sigma = 0.25;
    d.optimum = -2;
    d.dispersion_factor = 'B';
    d.dispersion_multiplier = 3;
    d.dispersion_level = kLevelHigh;
    d.objective = kMinimum;
    d.spec_sds = 1.5;
    return d;
}

void expect_same(const SimulationDefinition& a, const SimulationDefinition& b) {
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

TEST(DravimorSimulationFile, HoldsEveryFieldInItsPlace) {
    const SimulationDefinition d = distinct_definition();
    const Bytes bytes = encode_simulation(d);
    // Names Temp, Speed, Cure Time, Load, Mix and the response Yield.
    ASSERT_EQ(312u + 4 + 5 + 9 + 4 + 3 + 5, bytes.size());
    EXPECT_EQ((Bytes{251, 252, 253, 254, 255}), Bytes(bytes.begin(), bytes.begin() + 5));
    const pcsim::Real48 low1 = pcsim::encode_real48(-0.5);
    EXPECT_TRUE(std::equal(low1.begin(), low1.end(), bytes.begin() + 5));
    // Ten empty scenario lines, then "Temp" shifted, then its type letter.
    size_t at = 65;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(0, bytes[at++]);
    EXPECT_EQ(4, bytes[at++]);
    EXPECT_EQ(static_cast<uint8_t>('T' + kCharacterShift), bytes[at]);
    EXPECT_EQ(std::string::npos, std::string(bytes.begin(), bytes.end()).find("Temp"));
    at += 4;
    EXPECT_EQ('R', bytes[at]);
    // After the response name and bounds: level, objective, dispersion factor and k.
    at = 65 + 10 + (1 + 4 + 1) + (1 + 5 + 1) + (1 + 9 + 1) + (1 + 4 + 1) + (1 + 3 + 1) + (1 + 5) + 12;
    EXPECT_EQ((Bytes{'H', 'N', 'B', 2}), Bytes(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4));

    SimulationDefinition back;
    ASSERT_EQ(DecodeResult::ok, decode_simulation(bytes, &back));
    expect_same(d, back);
}

TEST(DravimorSimulationFile, DamagedFilesAreRefusedAndNothingIsLoaded) {
    const Bytes good = encode_simulation(distinct_definition());
    const size_t k_at = good.size() - 6 * 35 - 1;
    struct Case {
        const char* what;
        Bytes bytes;
        DecodeResult expected;
    };
    std::vector<Case> cases;
    Bytes first = good;
    first[0] = 0;
    cases.push_back({"first byte", first, DecodeResult::wrong_signature});
    Bytes fifth = good;
    fifth[4] = 250;
    cases.push_back({"fifth byte", fifth, DecodeResult::wrong_signature});
    cases.push_back({"four bytes", Bytes(good.begin(), good.begin() + 4), DecodeResult::wrong_signature});
    for (uint8_t k : {0, 1, 6, 255}) {
        Bytes count = good;
        count[k_at] = k;
        cases.push_back({"factor count", count, DecodeResult::damaged});
    }
    Bytes long_line = good;
    long_line[65] = 81;
    cases.push_back({"string of 81", long_line, DecodeResult::damaged});
    for (size_t n = 5; n < good.size(); n += 7)
        cases.push_back({"ends early", Bytes(good.begin(), good.begin() + static_cast<long>(n)), DecodeResult::damaged});
    cases.push_back({"one short", Bytes(good.begin(), good.end() - 1), DecodeResult::damaged});
    // A factor in use whose upper limit is not above the lower one: no setting could be typed.
    for (const auto& [factor, low, high] : {std::tuple{1, 5.0, 5.0}, {2, 3.0, -3.0}}) {
        SimulationDefinition d = distinct_definition();
        d.low[factor] = low;
        d.high[factor] = high;
        cases.push_back({"range out of order", encode_simulation(d), DecodeResult::damaged});
    }
    // Factors beyond k keep whatever range they have (new ones are 0..0).
    SimulationDefinition unused = distinct_definition();
    unused.low[3] = unused.high[3] = 0;
    unused.low[5] = 9;
    SimulationDefinition unused_back;
    EXPECT_EQ(DecodeResult::ok, decode_simulation(encode_simulation(unused), &unused_back));
    expect_same(unused, unused_back);

    for (const Case& c : cases) {
        SimulationDefinition target = dravimor_test::sample_definition(4);
        EXPECT_EQ(c.expected, decode_simulation(c.bytes, &target)) << c.what << " " << c.bytes.size();
        expect_same(dravimor_test::sample_definition(4), target);
    }
}

TEST(DravimorSimulationFile, SavedFileLoadsAndSavesAgainUnchanged) {
    kalvemont_test::ScratchFolder folder;
    run_script("defaults.keys");
    const auto run = run_script("reload_and_save.keys");
    EXPECT_EQ(0, run.status);
    // The input menu after the load: every option but 6 and 12 green, option 1 current.
    EXPECT_TRUE(run.trace_has("put 14 2 12 \"Situation\""));
    for (const char* label : {"put 14 4 10 \"Factor Names\"", "put 14 10 10 \"Response Error σ\"",
                              "put 54 2 10 \"Dispersion Effect\"", "put 54 10 10 \"Spec Limits\"",
                              "put 14 12 11 \"Quit/Run Simulation\"", "put 54 12 11 \"File\""})
        EXPECT_TRUE(run.trace_has(label)) << label;
    EXPECT_EQ(file_bytes("defaults.sim"), file_bytes("again.sim"));
    EXPECT_EQ(2, simulation.factor_count);
}

TEST(DravimorSimulationFile, LoadDialogueRefusesWhatItCannotRead) {
    kalvemont_test::ScratchFolder folder;
    SimulationDefinition d = dravimor_test::sample_definition(3);
    d.high[1] = 1234567;
    dravimor_test::write_simulation("good.sim", d);
    const Bytes good = encode_simulation(d);
    Bytes bad = good;
    bad[0] = 0;
    kalvemont_test::write_file("bad.sim", std::string(bad.begin(), bad.end()));
    kalvemont_test::write_file("short.sim", std::string(good.begin(), good.end() - 10));
    Bytes six = good;
    six[good.size() - 6 * 35 - 1] = 6;
    kalvemont_test::write_file("six.sim", std::string(six.begin(), six.end()));

    const auto run = run_script("load_refusals.keys");
    EXPECT_TRUE(run.trace_has("put 61 10 12 \"X\""));
    EXPECT_TRUE(run.trace_has("put 17 12 12 \"Response must be N or O! Any key to continue...\""));
    EXPECT_TRUE(run.trace_has("put 5 16 10 \"Enter filename to read from: \""));
    EXPECT_EQ(1u, run.trace_lines("put 5 18 10 \"Invalid file name! Any key to cont...\"").size());
    EXPECT_EQ(3u, run.trace_lines("put 5 18 10 \"Incompatible file type! Any key to cont...\"").size());
    EXPECT_EQ(1, bells(run));  // only the missing file beeps

    // After the load, saving is offered at once; n to the overwrite question keeps the file.
    EXPECT_TRUE(run.trace_has("put 28 17 11 \"1 --> Save To File\""));
    EXPECT_TRUE(run.trace_has("put 34 24 11 \"[1..3]: \""));
    EXPECT_TRUE(run.trace_has("put 5 18 10 \"OK to overwrite existing file? <Y or N> \""));
    EXPECT_EQ(2u, run.trace_lines("put 5 16 10 \"Enter filename to save to: \"").size());
    EXPECT_EQ(good, file_bytes("good.sim"));
    EXPECT_EQ(good, file_bytes("copy.sim"));

    // Enter on the range fields keeps what fits the six characters: 1234567 reads back cut.
    EXPECT_EQ(123456.0, simulation.high[1]);
    EXPECT_EQ(10.0, simulation.high[2]);
    EXPECT_TRUE(definition_status.complete);
}

}  // namespace
