/*
 * Lays a design file's cells out on a sheet, decides which columns and rows are worth writing, and
 * formats them as CSV. Cells go in first and the computed signs of a two-level array's free
 * columns go over them; the header and the lines then follow one shared column list, which is
 * returned with the text so that callers can find a column's field.
 */
#include "design_table.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "experiments/two_level_array.h"
#include "formats/cp437.h"
#include "formats/csv_writer.h"
#include "formats/real48.h"

namespace kalvemont_csv {
namespace {

using Sheet = std::vector<std::vector<std::optional<double>>>;  // [row][col], from 1

bool own_label(const std::string& label) { return label.find_first_not_of(' ') != std::string::npos && label != "*"; }

// An interaction (or unassigned) column of a two-level array: the worksheet shows its signs.
bool sign_column(const formats::DesignFile& file, int col) {
    // The bound on col is tested before col_has_factor is indexed, as callers pass every column of
    // the sheet.
    return two_level_basic_factors(file) != 0 && col <= file.array_cols && !file.col_has_factor[col];
}

}  // namespace

int two_level_basic_factors(const formats::DesignFile& file) {
    if (file.kind != formats::kKindArray || file.level_count != 2) return 0;
    const int k = experiments::basic_factors_for_runs(file.run_count);
    // The column count must match as well: k = 3 asks for exactly (1 << 3) - 1 = 7 array columns.
    return k != 0 && file.array_cols == (1 << k) - 1 ? k : 0;
}

DesignTable design_table(const formats::DesignFile& file, Rows rows) {
    // Row 0 and column 0 stay unused so that worksheet numbers index directly; the cells' rows and
    // columns must lie within the sheet.
    Sheet sheet(formats::kSheetRows + 1, std::vector<std::optional<double>>(formats::kSheetCols + 1));
    int last_row = 0;
    std::vector<bool> used(formats::kSheetCols + 1, false);
    std::vector<bool> row_used(formats::kSheetRows + 1, false);
    // A cell written twice holds its last value, as a worksheet loading the file shows it.
    for (const formats::CellRecord& cell : file.cells) {
        sheet[cell.row][cell.col] = cell.value;
        used[cell.col] = true;
        row_used[cell.row] = true;
        if (cell.row > last_row) last_row = cell.row;
    }
    const int k = two_level_basic_factors(file);
    for (int c = 1; c <= formats::kSheetCols; ++c) {
        if (own_label(file.formats[c].label)) used[c] = true;
        if (!sign_column(file, c)) continue;
        used[c] = true;
        // The signs replace any cell stored in these runs; rows below the runs keep their cells.
        for (int r = 1; r <= file.run_count; ++r)
            sheet[r][c] = experiments::two_level_sign(k, file.factorial_variant, r, c);
        // Signs count as content, so Rows::All reaches the last run even when the cells stop
        // earlier.
        last_row = std::max<int>(last_row, file.run_count);
    }

    DesignTable table;
    for (int c = 1; c <= formats::kSheetCols; ++c)
        if (used[c]) table.columns.push_back(c);
    // Returns before the header is written, so a sheet with nothing used gives empty text.
    if (table.columns.empty()) return table;

    std::vector<int> row_list;
    const bool custom = file.kind == formats::kKindCustom;
    for (int r = 1; r <= formats::kSheetRows; ++r) {
        // A custom sheet with cells in rows 1 and 4 gives two lines for RunsOnly and four for All,
        // where rows 2 and 3 are written with empty fields.
        const bool keep = rows == Rows::All ? r <= last_row : custom ? row_used[r] : r <= file.run_count;
        if (keep) row_list.push_back(r);
    }

    std::vector<std::string> fields;
    for (int c : table.columns) {
        const std::string& label = file.formats[c].label;
        if (sign_column(file, c))
            fields.push_back(experiments::two_level_column_name(file.factorial_variant, c));
        else
            fields.push_back(own_label(label) ? formats::cp437_to_utf8(label) : "C" + std::to_string(c));
    }
    table.csv = formats::csv_row(fields);
    for (int r : row_list) {
        fields.clear();
        for (int c : table.columns) {
            const std::optional<double>& cell = sheet[r][c];
            fields.push_back(cell ? formats::csv_number(formats::shortest_real48_decimal(*cell)) : "");
        }
        table.csv += formats::csv_row(fields);
    }
    return table;
}

std::string design_table_csv(const formats::DesignFile& file, Rows rows) { return design_table(file, rows).csv; }

}  // namespace kalvemont_csv
