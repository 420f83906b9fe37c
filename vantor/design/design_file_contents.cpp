#include "design/design_file_contents.h"

#include "core/column_rules.h"
#include "core/sheet_layout.h"
#include "core/worksheet_rows.h"
#include "design/arrays.h"

namespace vantor {

// The worksheet's limits are those of the file.
static_assert(kSheetRows == formats::kSheetRows && kSheetCols == formats::kSheetCols);
static_assert(kMaxArrayCols == formats::kMaxArrayCols && kMaxTypes == formats::kMaxTypes);
static_assert(kMaxGenerators == formats::kMaxGenerators);

uint8_t kind_of_family(DesignFamily family) {
    switch (family) {
        case DesignFamily::Array: return formats::kKindArray;
        case DesignFamily::CentralComposite: return formats::kKindCentralComposite;
        case DesignFamily::Custom: return formats::kKindCustom;
    }
    return 0;
}

bool family_of_kind(uint8_t kind, DesignFamily& family) {
    switch (kind) {
        case formats::kKindArray: family = DesignFamily::Array; return true;
        case formats::kKindCentralComposite: family = DesignFamily::CentralComposite; return true;
        case formats::kKindCustom: family = DesignFamily::Custom; return true;
        default: return false;
    }
}

namespace {

// The array columns of the prediction row.
int pred_columns() { return std::clamp<int>(design.array_cols, 0, kMaxArrayCols); }

bool pred_row_in_sheet() { return prediction_row() >= 1 && prediction_row() <= kSheetRows; }

// A column carries a factor when its first run is filled.
bool carries_factor(int col) { return sheet.cells[1][col].filled; }

// The prediction row of an array design after a selection, one record per array column: a
// factor in the equation at its setting, a column in the equation without a setting of its
// own (an interaction) as 0, and every column outside the equation as the mark the
// worksheet shows for it. The worksheet marks an interaction in the equation as it marks
// one outside it, so the file says which it is.
void append_prediction_row(formats::DesignFile& f) {
    const Design& d = design;
    if (!is_array_family() || !d.pred_row_set || !pred_row_in_sheet()) return;
    const int row = prediction_row();
    for (int c = 1; c <= pred_columns(); ++c) {
        const Cell& cell = sheet.cells[row][c];
        double value = kNotInModel;
        if (d.pred_terms[c].in_model) value = carries_factor(c) ? cell.value : 0.0;
        f.cells.push_back({static_cast<uint8_t>(row), static_cast<uint8_t>(c), value});
    }
}

// A prediction row read with the runs becomes the selection it was saved from: the
// in-model marks of the terms (their coefficients come from the next analysis) and the row
// as the selection leaves it, every column without a setting of its own marked.
void restore_prediction_row(const formats::DesignFile& f) {
    Design& d = design;
    if (!pred_row_in_sheet()) return;
    const int row = prediction_row();
    for (const formats::CellRecord& r : f.cells)
        if (r.row == row && r.col >= 1 && r.col <= pred_columns()) d.pred_row_set = true;
    if (!d.pred_row_set) return;
    for (int c = 1; c <= pred_columns(); ++c) {
        Cell& cell = sheet.cells[row][c];
        const bool in_model = cell.filled && cell.value != kNotInModel;
        d.pred_terms[c] = PredTerm{0.0, in_model};
        if (!in_model || !carries_factor(c)) cell = Cell{kNotInModel, true};
    }
}

}  // namespace

formats::DesignFile worksheet_design_file() {
    const Design& d = design;
    formats::DesignFile f;
    f.kind = kind_of_family(d.family);
    f.main_effects_only = d.main_effects_only;
    f.run_count = d.run_count;
    f.factor_count = d.factor_count;
    f.level_count = d.level_count;
    f.type_count = d.type_count;
    f.sn_mode = static_cast<int16_t>(d.sn_mode);
    f.min_factors = d.min_factors;
    f.array_cols = d.array_cols;
    f.assigned_factors = d.assigned_factors;
    f.factorial_variant = d.factorial_variant;
    for (int c = 1; c <= kMaxArrayCols; ++c) {
        f.col_info[c] = formats::ArrayColumn{d.col_info[c].name, d.col_info[c].factor};
        f.col_has_factor[c] = d.col_has_factor[c];
    }
    for (int g = 1; g <= kMaxGenerators; ++g) f.generator_words[g] = d.generator_words[g];
    for (int t = 1; t <= kMaxTypes; ++t) f.replicates[t] = d.replicates[t];
    const int last = std::clamp<int>(d.last_col, 0, kSheetCols);
    for (int c = 1; c <= last; ++c) {
        const ColumnFormat& format = sheet.formats[c];
        f.formats[c] = formats::ColumnFormat{format.width, format.decimals, format.label};
    }
    // The custom worksheet's rules: its record is empty, its runs are the sheet's rows.
    if (is_custom_sheet())
        for (int i = 0; i < column_rules.count; ++i) {
            const ColumnRule& r = column_rules.rules[i];
            f.rules.push_back({static_cast<uint8_t>(r.stat), static_cast<uint8_t>(r.first),
                               static_cast<uint8_t>(r.last), static_cast<uint8_t>(r.result),
                               static_cast<uint8_t>(r.sn_mode)});
        }
    const int runs = std::clamp<int>(d.run_count, 0, kSheetRows);
    for (int r = 1; r <= runs; ++r)
        for (int c = 1; c <= last; ++c)
            if (sheet.cells[r][c].filled)
                f.cells.push_back({static_cast<uint8_t>(r), static_cast<uint8_t>(c), sheet.cells[r][c].value});
    append_prediction_row(f);
    return f;
}

namespace {

// The level values of the factor columns, as the runs show them (the first run at each
// coded level); a level no run shows keeps its coded value.
void rebuild_level_values() {
    Design& d = design;
    for (int c = 1; c <= d.array_cols; ++c) {
        bool seen[3] = {false, false, false};
        for (int k = 0; k < 3; ++k) d.level_values[c][k] = d.col_has_factor[c] ? k - 1 : 0;
        if (!d.col_has_factor[c]) continue;
        for (int r = 1; r <= d.run_count; ++r) {
            const int k = d.coded[r][c] + 1;
            if (seen[k] || !sheet.cells[r][c].filled) continue;
            d.level_values[c][k] = sheet.cells[r][c].value;
            seen[k] = true;
        }
    }
}

// The custom worksheet: every format of the file, the cells and the column rules.
void apply_custom_sheet(const formats::DesignFile& f) {
    Design& d = design;
    lay_out_custom_sheet();
    d.sn_mode = static_cast<SnMode>(f.sn_mode);
    use_variant_texts(false);
    for (int c = 1; c <= kMaxArrayCols; ++c) {
        d.col_info[c] = ColumnInfo{};
        d.col_has_factor[c] = false;
        d.pred_terms[c] = PredTerm{};
    }
    for (int g = 1; g <= kMaxGenerators; ++g) d.generator_words[g] = 0;
    for (int r = 1; r <= kSheetRows; ++r)
        for (int c = 1; c <= kSheetCols; ++c) sheet.cells[r][c] = Cell{0.0, false};
    for (int c = 1; c <= kSheetCols; ++c)
        sheet.formats[c] = ColumnFormat{f.formats[c].width, f.formats[c].decimals, f.formats[c].label};
    for (const formats::CellRecord& r : f.cells) sheet.cells[r.row][r.col] = Cell{r.value, true};
    forget_column_rules();
    for (const formats::ColumnRule& r : f.rules)
        remember_column_rule(ColumnRule{static_cast<ColumnStat>(r.statistic), r.first, r.last, r.result,
                                        static_cast<SnMode>(r.sn_mode)});
    d.recalc_pending = true;
}

}  // namespace

void apply_design_file(const formats::DesignFile& f) {
    Design& d = design;
    family_of_kind(f.kind, d.family);
    if (view.focus == SheetFocus::Loading) view.focus = SheetFocus::Cursor;
    switch (d.family) {
        case DesignFamily::Array:
        case DesignFamily::CentralComposite: break;
        case DesignFamily::Custom: apply_custom_sheet(f); return;
    }
    // The rules belong to the custom worksheet.
    forget_column_rules();
    const bool arrays = d.family == DesignFamily::Array;
    d.main_effects_only = f.main_effects_only;
    d.run_count = f.run_count;
    d.factor_count = f.factor_count;
    d.level_count = f.level_count;
    d.type_count = f.type_count;
    d.sn_mode = static_cast<SnMode>(f.sn_mode);
    d.min_factors = f.min_factors;
    d.array_cols = f.array_cols;
    d.assigned_factors = f.assigned_factors;
    d.factorial_variant = f.factorial_variant;
    use_variant_texts(f.factorial_variant);
    for (int c = 1; c <= kMaxArrayCols; ++c) {
        d.col_info[c] = c <= f.array_cols ? ColumnInfo{f.col_info[c].name, f.col_info[c].factor} : ColumnInfo{};
        d.col_has_factor[c] = c <= f.array_cols ? f.col_has_factor[c] : 0;
        d.pred_terms[c] = PredTerm{};
    }
    for (int g = 1; g <= kMaxGenerators; ++g) d.generator_words[g] = f.generator_words[g];
    for (int t = 1; t <= kMaxTypes; ++t) d.replicates[t] = t <= f.type_count ? f.replicates[t] : 0;
    lay_out_columns();
    for (int r = 1; r <= kSheetRows; ++r)
        for (int c = 1; c <= d.last_col; ++c) sheet.cells[r][c] = Cell{0.0, false};
    for (int c = 1; c <= d.last_col; ++c)
        sheet.formats[c] = ColumnFormat{f.formats[c].width, f.formats[c].decimals, f.formats[c].label};
    for (const formats::CellRecord& r : f.cells) sheet.cells[r.row][r.col] = Cell{r.value, true};
    d.pred_ready = false;
    d.pred_row_set = false;
    d.current_type = 1;
    d.recalc_pending = true;
    if (arrays) {
        for (auto& run : d.coded)
            for (int8_t& level : run) level = 0;
        fill_coded_matrix(array_for_runs(d.run_count), d.factorial_variant);
        set_label_positions();
        rebuild_level_values();
        restore_prediction_row(f);
    }
}

}  // namespace vantor
