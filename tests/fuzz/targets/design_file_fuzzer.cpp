// vantor's design-file reader, and the round trip of what it accepts: loaded into the
// worksheet and saved again, a file decodes to the same experiment.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/state.h"
#include "design/design_file_codec.h"
#include "fuzz_check.h"

namespace {

using vantor::DesignFileContents;

// The cells a load leaves in the rows and columns a save writes, by place (a later record of
// the same cell wins).
std::map<std::pair<int, int>, double> saved_cells(const DesignFileContents& f) {
    std::map<std::pair<int, int>, double> cells;
    for (const vantor::CellRecord& r : f.cells)
        if (r.row <= f.run_count && r.col <= f.last_col) cells[{r.row, r.col}] = r.value;
    return cells;
}

void expect_same_experiment(const DesignFileContents& a, const DesignFileContents& b) {
    FUZZ_CHECK(a.family == b.family);
    FUZZ_CHECK(a.main_effects_only == b.main_effects_only);
    FUZZ_CHECK(a.run_count == b.run_count);
    FUZZ_CHECK(a.factor_count == b.factor_count);
    FUZZ_CHECK(a.level_count == b.level_count);
    FUZZ_CHECK(a.type_count == b.type_count);
    FUZZ_CHECK(a.sn_mode == b.sn_mode);
    FUZZ_CHECK(a.min_factors == b.min_factors);
    FUZZ_CHECK(a.array_cols == b.array_cols);
    FUZZ_CHECK(a.assigned_factors == b.assigned_factors);
    FUZZ_CHECK(a.factorial_variant == b.factorial_variant);
    for (int c = 1; c <= a.array_cols; ++c) {
        FUZZ_CHECK(a.col_info[c].name == b.col_info[c].name);
        FUZZ_CHECK(a.col_info[c].factor == b.col_info[c].factor);
        FUZZ_CHECK(a.col_has_factor[c] == b.col_has_factor[c]);
    }
    for (int g = 1; g <= vantor::kMaxGenerators; ++g) FUZZ_CHECK(a.generator_words[g] == b.generator_words[g]);
    for (int t = 1; t <= a.type_count; ++t) FUZZ_CHECK(a.replicates[t] == b.replicates[t]);
    FUZZ_CHECK(a.last_col == b.last_col);
    for (int c = 1; c <= a.last_col; ++c) {
        FUZZ_CHECK(a.formats[c].width == b.formats[c].width);
        FUZZ_CHECK(a.formats[c].decimals == b.formats[c].decimals);
        FUZZ_CHECK(a.formats[c].label == b.formats[c].label);
    }
    FUZZ_CHECK(saved_cells(a) == saved_cells(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DesignFileContents loaded;
    if (!vantor::decode_design_file(bytes, loaded)) return 0;
    FUZZ_CHECK(loaded.run_count >= 1 && loaded.run_count <= vantor::kSheetRows);
    FUZZ_CHECK(loaded.last_col >= 1 && loaded.last_col <= vantor::kSheetCols);
    for (const vantor::CellRecord& r : loaded.cells)
        FUZZ_CHECK(r.row >= 1 && r.row <= vantor::kSheetRows && r.col >= 1 && r.col <= vantor::kSheetCols);
    vantor::initialize_state();
    vantor::reset_worksheet();
    vantor::view.focus = vantor::SheetFocus::Loading;
    vantor::apply_design_file(loaded);
    DesignFileContents again;
    FUZZ_CHECK(vantor::decode_design_file(vantor::encode_design_file(), again));
    expect_same_experiment(loaded, again);
    return 0;
}
