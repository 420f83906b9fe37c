#include "design_table.h"

#include <optional>
#include <vector>

#include "formats/cp437.h"
#include "formats/csv_writer.h"
#include "formats/real48.h"

namespace kalvemont_csv {
namespace {

using Sheet = std::vector<std::vector<std::optional<double>>>;  // [row][col], from 1

bool own_label(const std::string& label) { return label.find_first_not_of(' ') != std::string::npos && label != "*"; }

}  // namespace

std::string design_table_csv(const formats::DesignFile& file) {
    Sheet sheet(formats::kSheetRows + 1, std::vector<std::optional<double>>(formats::kSheetCols + 1));
    int last_row = 0;
    std::vector<bool> used(formats::kSheetCols + 1, false);
    // A cell written twice holds its last value, as a worksheet loading the file shows it.
    for (const formats::CellRecord& cell : file.cells) {
        sheet[cell.row][cell.col] = cell.value;
        used[cell.col] = true;
        if (cell.row > last_row) last_row = cell.row;
    }
    for (int c = 1; c <= formats::kSheetCols; ++c)
        if (own_label(file.formats[c].label)) used[c] = true;

    std::vector<int> columns;
    for (int c = 1; c <= formats::kSheetCols; ++c)
        if (used[c]) columns.push_back(c);
    if (columns.empty()) return "";

    std::vector<std::string> fields;
    for (int c : columns) {
        const std::string& label = file.formats[c].label;
        fields.push_back(own_label(label) ? formats::cp437_to_utf8(label) : "C" + std::to_string(c));
    }
    std::string out = formats::csv_row(fields);
    for (int r = 1; r <= last_row; ++r) {
        fields.clear();
        for (int c : columns) {
            const std::optional<double>& cell = sheet[r][c];
            fields.push_back(cell ? formats::csv_number(formats::shortest_real48_decimal(*cell)) : "");
        }
        out += formats::csv_row(fields);
    }
    return out;
}

}  // namespace kalvemont_csv
