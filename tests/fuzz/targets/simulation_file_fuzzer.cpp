// dravimor's simulation-file reader, and the round trip of what it accepts: written again,
// a definition reads back the same, field for field, and the file has its stated length.
#include <cstddef>
#include <cstdint>

#include "definition.h"
#include "fuzz_check.h"
#include "simulation_file.h"

namespace {

using dravimor::SimulationDefinition;

void expect_same(const SimulationDefinition& a, const SimulationDefinition& b) {
    FUZZ_CHECK(a.factor_count == b.factor_count);
    FUZZ_CHECK(a.scenario == b.scenario);
    FUZZ_CHECK(a.factor_name == b.factor_name);
    FUZZ_CHECK(a.factor_type == b.factor_type);
    FUZZ_CHECK(a.low == b.low && a.high == b.high);
    FUZZ_CHECK(a.response_name == b.response_name);
    FUZZ_CHECK(a.response_low == b.response_low && a.response_high == b.response_high);
    FUZZ_CHECK(a.intercept == b.intercept);
    for (int i = 0; i <= dravimor::kMaxFactors; ++i)
        for (int j = 1; j <= dravimor::kMaxFactors; ++j) FUZZ_CHECK(a.coef[i][j] == b.coef[i][j]);
    FUZZ_CHECK(a.sigma == b.sigma);
    FUZZ_CHECK(a.dispersion_factor == b.dispersion_factor);
    FUZZ_CHECK(a.dispersion_multiplier == b.dispersion_multiplier);
    FUZZ_CHECK(a.dispersion_level == b.dispersion_level);
    FUZZ_CHECK(a.optimum == b.optimum);
    FUZZ_CHECK(a.objective == b.objective);
    FUZZ_CHECK(a.spec_sds == b.spec_sds);
}

// 312 bytes and the sixteen strings.
size_t file_size(const SimulationDefinition& d) {
    size_t size = 312 + d.response_name.size();
    for (int i = 1; i <= dravimor::kScenarioLines; ++i) size += d.scenario[i].size();
    for (int i = 1; i <= dravimor::kMaxFactors; ++i) size += d.factor_name[i].size();
    return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const dravimor::Bytes bytes(data, data + size);
    SimulationDefinition loaded;
    if (dravimor::decode_simulation(bytes, &loaded) != dravimor::DecodeResult::ok) return 0;
    FUZZ_CHECK(loaded.factor_count >= 2 && loaded.factor_count <= dravimor::kMaxFactors);
    const dravimor::Bytes saved = dravimor::encode_simulation(loaded);
    FUZZ_CHECK(saved.size() == file_size(loaded));
    SimulationDefinition again;
    FUZZ_CHECK(dravimor::decode_simulation(saved, &again) == dravimor::DecodeResult::ok);
    expect_same(loaded, again);
    return 0;
}
