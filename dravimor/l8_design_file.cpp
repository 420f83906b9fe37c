#include "l8_design_file.h"

#include "experiments/two_level_array.h"

namespace dravimor {

namespace {

// The L8 is the Taguchi variant of the two-level array of three basic factors; A..E sit on
// its columns 1, 2, 4, 7 and 6.
constexpr int kL8BasicFactors = 3;
constexpr int kFactorColumn[5] = {1, 2, 4, 7, 6};

// The generator words: D = ABC (bits of A, B, C, D) and E = BC (bits of B, C, E).
constexpr uint32_t kGeneratorD = 15;
// With A as bit 0, B, C and E give 2 + 4 + 16 = 22.
constexpr uint32_t kGeneratorE = 22;

constexpr int kColumnWidth = 5;
constexpr int kColumnDecimals = 5;
constexpr int kSnNominal = 2;
constexpr int kFewestFactors = 3;

formats::ColumnFormat column_format(const std::string& label) {
    return formats::ColumnFormat{kColumnWidth, kColumnDecimals, label};
}

formats::CellRecord cell(int row, int column, double value) {
    return formats::CellRecord{static_cast<uint8_t>(row), static_cast<uint8_t>(column), value};
}

}  // namespace

int l8_factor_column(int factor) { return kFactorColumn[factor - 1]; }

int l8_sign(int row, int factor) {
    return experiments::two_level_sign(kL8BasicFactors, false, row, l8_factor_column(factor));
}

std::string l8_column_name(int column, int factor_count) {
    // The generated factors D and E take the names of the interaction columns they sit on.
    for (int f = kFewestFactors + 1; f <= factor_count; ++f)
        if (l8_factor_column(f) == column) return std::string(1, static_cast<char>('A' + f - 1));
    return experiments::two_level_column_name(false, column);
}

// Needs k from 3 to 5, `low` and `high` reaching index k, and 8 * reps responses. The cells come
// out as factor settings first, then responses: 24 + 16 = 40 for three factors and two replicates.
formats::DesignFile l8_design_file(int k, int reps, const std::vector<double>& low, const std::vector<double>& high,
                                   const std::vector<double>& responses) {
    formats::DesignFile file;
    file.kind = formats::kKindArray;
    file.run_count = kL8Runs;
    file.factor_count = static_cast<int16_t>(k);
    file.level_count = 2;
    file.type_count = 1;
    file.sn_mode = kSnNominal;
    file.min_factors = kFewestFactors;
    file.array_cols = kL8Columns;
    file.assigned_factors = static_cast<int16_t>(k);
    file.factorial_variant = false;  // the Taguchi variant
    for (int c = 1; c <= kL8Columns; ++c) {
        const std::string name = l8_column_name(c, k);
        // A one-letter name means the column holds a factor; longer names are interactions, which
        // get "*" as their label below.
        file.col_info[c] = formats::ArrayColumn{name, name.size() == 1};
        for (int f = 1; f <= k; ++f) file.col_has_factor[c] = file.col_has_factor[c] || l8_factor_column(f) == c;
        file.formats[c] = column_format(name.size() == 1 ? name : "*");
    }
    // Three factors need no generator word, four need the one for D, five need both.
    if (k >= 4) file.generator_words[1] = kGeneratorD;
    if (k == 5) file.generator_words[2] = kGeneratorE;
    file.replicates[1] = static_cast<int16_t>(reps);
    int column = kL8Columns;
    // The array takes columns 1 to 7, so Y1 lands in column 8. With three replicates Ybar, Yprd,
    // SD and S/N follow in 11 to 14; they get a format here but no cells.
    for (int j = 1; j <= reps; ++j) file.formats[++column] = column_format("Y" + std::to_string(j));
    for (const char* label : {"Ybar", "Yprd", "SD", "S/N"}) file.formats[++column] = column_format(label);
    for (int row = 1; row <= kL8Runs; ++row)
        for (int f = 1; f <= k; ++f)
            file.cells.push_back(cell(row, l8_factor_column(f), l8_sign(row, f) > 0 ? high[f] : low[f]));
    // Responses lie row after row: with three replicates, the first one of row 2 is element 3.
    for (int row = 1; row <= kL8Runs; ++row)
        for (int j = 1; j <= reps; ++j)
            file.cells.push_back(cell(row, kL8Columns + j, responses[static_cast<size_t>((row - 1) * reps + j - 1)]));
    return file;
}

}  // namespace dravimor
