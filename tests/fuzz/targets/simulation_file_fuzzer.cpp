// The simulation-file decoder and the round trip of what it accepts: encoded again, a
// definition decodes the same, field for field, from a file of its stated length.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/simulation_file.h"
#include "fuzz_check.h"

namespace {

using formats::SimulationFile;

// Numbers are compared exactly, with no tolerance: a came out of the decoder, so its values have
// already been through the file's number format and a second trip must not change them.
void expect_same(const SimulationFile& a, const SimulationFile& b) {
    FUZZ_CHECK(a.factor_count == b.factor_count);
    FUZZ_CHECK(a.scenario == b.scenario);
    FUZZ_CHECK(a.factor_name == b.factor_name);
    FUZZ_CHECK(a.factor_type == b.factor_type);
    FUZZ_CHECK(a.low == b.low && a.high == b.high);
    FUZZ_CHECK(a.response_name == b.response_name);
    FUZZ_CHECK(a.response_low == b.response_low && a.response_high == b.response_high);
    FUZZ_CHECK(a.intercept == b.intercept);
    // Row 0 is compared along with the rows from 1 up, but column 0 is left out.
    for (int i = 0; i <= formats::kSimulationFactors; ++i)
        for (int j = 1; j <= formats::kSimulationFactors; ++j) FUZZ_CHECK(a.coef[i][j] == b.coef[i][j]);
    FUZZ_CHECK(a.sigma == b.sigma);
    FUZZ_CHECK(a.dispersion_factor == b.dispersion_factor);
    FUZZ_CHECK(a.dispersion_multiplier == b.dispersion_multiplier);
    FUZZ_CHECK(a.dispersion_level == b.dispersion_level);
    FUZZ_CHECK(a.optimum == b.optimum);
    FUZZ_CHECK(a.objective == b.objective);
    FUZZ_CHECK(a.spec_sds == b.spec_sds);
}

// 312 bytes and the sixteen strings.
size_t file_size(const SimulationFile& d) {
    // The fixed part does not depend on the text, and each string adds only its own length:
    // sixteen empty strings give 312, and 40 characters among them give 352. Slot 0 of both arrays
    // is not counted.
    size_t size = 312 + d.response_name.size();
    for (int i = 1; i <= formats::kScenarioLines; ++i) size += d.scenario[i].size();
    for (int i = 1; i <= formats::kSimulationFactors; ++i) size += d.factor_name[i].size();
    return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SimulationFile loaded;
    if (formats::decode_simulation_file(bytes, &loaded) != formats::SimulationDecodeResult::Ok) return 0;
    FUZZ_CHECK(loaded.factor_count >= 2 && loaded.factor_count <= formats::kSimulationFactors);
    // The saved bytes are held to the expected length and to decoding alike, not to equality with
    // the input.
    const std::string saved = formats::encode_simulation_file(loaded);
    FUZZ_CHECK(saved.size() == file_size(loaded));
    SimulationFile again;
    // A refusal ends the run quietly for the fuzzer's bytes above, but here it is a finding,
    // because the encoder wrote these.
    FUZZ_CHECK(formats::decode_simulation_file(saved, &again) == formats::SimulationDecodeResult::Ok);
    expect_same(loaded, again);
    return 0;
}
