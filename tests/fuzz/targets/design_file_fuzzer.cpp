// The design-file decoder, every kind (the custom worksheet's column rules too), and the
// round trips of what it accepts: encoded again, a file decodes to the same contents; loaded
// into vantor's worksheet and saved from it, to the same experiment (the cells a save
// writes: those of the runs and the layout's columns).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/state.h"
#include "design/design_file_contents.h"
#include "formats/design_file.h"
#include "fuzz_check.h"

namespace {

using formats::DesignFile;

// The cells a load leaves in the rows and columns a save writes, by place (a later record of
// the same cell wins).
std::map<std::pair<int, int>, double> saved_cells(const DesignFile& f) {
    std::map<std::pair<int, int>, double> cells;
    const int last = formats::last_column(f);
    for (const formats::CellRecord& r : f.cells)
        if (r.row <= f.run_count && r.col <= last) cells[{r.row, r.col}] = r.value;
    return cells;
}

void expect_same_experiment(const DesignFile& a, const DesignFile& b) {
    FUZZ_CHECK(a.kind == b.kind);
    FUZZ_CHECK(a.main_effects_only == b.main_effects_only);
    FUZZ_CHECK(a.run_count == b.run_count && a.factor_count == b.factor_count);
    FUZZ_CHECK(a.level_count == b.level_count && a.type_count == b.type_count && a.sn_mode == b.sn_mode);
    FUZZ_CHECK(a.min_factors == b.min_factors && a.array_cols == b.array_cols);
    FUZZ_CHECK(a.assigned_factors == b.assigned_factors && a.factorial_variant == b.factorial_variant);
    for (int c = 1; c <= a.array_cols; ++c) {
        FUZZ_CHECK(a.col_info[c].name == b.col_info[c].name && a.col_info[c].factor == b.col_info[c].factor);
        FUZZ_CHECK(a.col_has_factor[c] == b.col_has_factor[c]);
    }
    // The custom worksheet has no design, so no generator words to keep.
    if (a.kind != formats::kKindCustom)
        for (int g = 1; g <= formats::kMaxGenerators; ++g) FUZZ_CHECK(a.generator_words[g] == b.generator_words[g]);
    for (int t = 1; t <= a.type_count; ++t) FUZZ_CHECK(a.replicates[t] == b.replicates[t]);
    FUZZ_CHECK(formats::last_column(a) == formats::last_column(b));
    FUZZ_CHECK(a.rules.size() == b.rules.size());
    for (size_t i = 0; i < a.rules.size(); ++i) {
        const formats::ColumnRule& x = a.rules[i];
        const formats::ColumnRule& y = b.rules[i];
        FUZZ_CHECK(x.statistic == y.statistic && x.first == y.first && x.last == y.last);
        FUZZ_CHECK(x.result == y.result && x.sn_mode == y.sn_mode);
    }
    for (int c = 1; c <= formats::last_column(a); ++c) {
        FUZZ_CHECK(a.formats[c].width == b.formats[c].width && a.formats[c].decimals == b.formats[c].decimals);
        FUZZ_CHECK(a.formats[c].label == b.formats[c].label);
    }
}

// Everything the file holds, the reserved bytes and label fillers and every cell record in
// its order included.
void expect_same_contents(const DesignFile& a, const DesignFile& b) {
    expect_same_experiment(a, b);
    for (int g = 1; g <= formats::kMaxGenerators; ++g) FUZZ_CHECK(a.generator_words[g] == b.generator_words[g]);
    for (int t = 1; t <= a.type_count; ++t) FUZZ_CHECK(a.reserved[t] == b.reserved[t]);
    for (int c = 1; c <= formats::last_column(a); ++c)
        if (a.formats[c].label.size() < formats::kMaxLabelLength)
            FUZZ_CHECK(a.formats[c].label_fill == b.formats[c].label_fill);
    FUZZ_CHECK(a.cells.size() == b.cells.size());
    for (size_t i = 0; i < a.cells.size(); ++i) {
        FUZZ_CHECK(a.cells[i].row == b.cells[i].row && a.cells[i].col == b.cells[i].col);
        FUZZ_CHECK(a.cells[i].value == b.cells[i].value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DesignFile file;
    if (!formats::decode_design_file(bytes, file)) return 0;
    FUZZ_CHECK(file.run_count >= 1 && file.run_count <= formats::kSheetRows);
    FUZZ_CHECK(formats::last_column(file) >= 1 && formats::last_column(file) <= formats::kSheetCols);
    for (const formats::CellRecord& r : file.cells)
        FUZZ_CHECK(r.row >= 1 && r.row <= formats::kSheetRows && r.col >= 1 && r.col <= formats::kSheetCols);

    DesignFile again;
    FUZZ_CHECK(formats::decode_design_file(formats::encode_design_file(file), again));
    expect_same_contents(file, again);

    vantor::DesignFamily family;
    FUZZ_CHECK(vantor::family_of_kind(file.kind, family));
    vantor::initialize_state();
    vantor::reset_worksheet();
    vantor::view.focus = vantor::SheetFocus::Loading;
    vantor::apply_design_file(file);
    DesignFile saved;
    FUZZ_CHECK(formats::decode_design_file(formats::encode_design_file(vantor::worksheet_design_file()), saved));
    expect_same_experiment(file, saved);
    FUZZ_CHECK(saved_cells(file) == saved_cells(saved));
    return 0;
}
