/*
 * Turns a design file into the description of a regression: which CSV fields are factors, which
 * are sign columns, which are responses, and how physical values become codes. It walks the array
 * columns in order, looks each one up among the table's columns to get its field, and for array
 * designs works out the physical levels from the cells of the runs. The names of factors, sign
 * columns and the response share one set, so no two are equal. The column list must be the one the
 * CSV was written with, or the fields point at the wrong data.
 */
#include "coded_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "design_table.h"
#include "experiments/two_level_array.h"
#include "formats/cp437.h"

namespace kalvemont_csv {
namespace {

// Turns a worksheet column number into its position in the CSV; -1 means the table left the column
// out.
int field_of(const std::vector<int>& columns, int col) {
    const auto it = std::find(columns.begin(), columns.end(), col);
    return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

std::map<int, double> run_values(const formats::DesignFile& file, int col) {
    std::map<int, double> values;  // run -> value; a cell written twice keeps its last
    for (const formats::CellRecord& cell : file.cells)
        if (cell.col == col && cell.row >= 1 && cell.row <= file.run_count) values[cell.row] = cell.value;
    return values;
}

// The physical levels of an array factor, low first, as vantor codes them: low is the value
// of the first run coded -1 (run 1 of every array but a factorial's odd product column), high
// the value farthest from it, middle (three-level designs) the value nearest their centre.
void physical_levels(const formats::DesignFile& file, int col, CodedFactor& factor) {
    const std::map<int, double> values = run_values(file, col);
    if (values.empty()) return;
    const int k = two_level_basic_factors(file);
    // The map is ordered by run, so this is the earliest run with a value; it stands when no run
    // is coded -1 or the design is not a two-level array.
    double low = values.begin()->second;
    if (k != 0)
        for (const auto& [run, value] : values)
            if (experiments::two_level_sign(k, file.factorial_variant, run, col) < 0) {
                low = value;
                break;
            }
    // Distance decides, not size, so high can be the smaller number: with low 180 and another
    // value 150, high is 150 and is coded +1.
    double high = low;
    for (const auto& entry : values)
        if (std::fabs(entry.second - low) > std::fabs(high - low)) high = entry.second;
    factor.levels = {low, high};
    factor.codes = {-1, 1};
    // Column 1 of the 18-run array has two levels although the design is a three-level one, so it
    // gets no middle.
    if (file.level_count != 3 || (file.run_count == 18 && col == 1)) return;
    const double centre = (low + high) / 2;
    std::optional<double> middle;
    for (const auto& entry : values) {
        const double v = entry.second;
        if (v == low || v == high) continue;
        if (!middle || std::fabs(v - centre) < std::fabs(*middle - centre)) middle = v;
    }
    // With no third value in the cells, the two-level coding set above stands.
    if (!middle) return;
    factor.levels = {low, *middle, high};
    factor.codes = {-1, 0, 1};
}

std::string unique_name(std::string name, std::set<std::string>& taken) {
    if (name.find_first_not_of(' ') == std::string::npos) name = "X";
    std::string candidate = name;
    // Numbering starts at 2: a second "Temp" becomes "Temp_2" and a third "Temp_3".
    for (int n = 2; taken.count(candidate); ++n) candidate = name + "_" + std::to_string(n);
    taken.insert(candidate);
    return candidate;
}

}  // namespace

bool coded_model(const formats::DesignFile& file, const std::vector<int>& columns, CodedModel& model,
                 std::string& error) {
    model = CodedModel{};
    if (file.kind == formats::kKindCustom) {
        error = "a custom worksheet holds no design to regress";
        return false;
    }
    std::set<std::string> taken;
    int letter = 0;
    for (int c = 1; c <= file.array_cols; ++c) {
        const int field = field_of(columns, c);
        if (!file.col_has_factor[c]) {
            if (two_level_basic_factors(file) != 0 && field >= 0)
                model.signs.push_back(
                    {unique_name(experiments::two_level_column_name(file.factorial_variant, c), taken), field});
            continue;
        }
        // The letter advances before the check for a missing field, so when the second factor's
        // column is empty the third is still C.
        const std::string letter_name(1, static_cast<char>('A' + letter++));
        const std::string& label = file.formats[c].label;
        CodedFactor factor;
        factor.field = field;
        if (field < 0) continue;  // a factor column holding nothing: no term
        // Other designs keep empty levels, which marks their values as already coded.
        if (file.kind == formats::kKindArray) physical_levels(file, c, factor);
        factor.name = unique_name(label == "*" ? letter_name : formats::cp437_to_utf8(label), taken);
        model.factors.push_back(factor);
    }
    model.quadratic = file.kind == formats::kKindCentralComposite && !file.main_effects_only;
    for (int r = 1; r <= file.replicates[1]; ++r) {
        const int field = field_of(columns, file.array_cols + r);
        if (field >= 0) model.replicate_fields.push_back(field);
    }
    if (model.factors.empty() || model.replicate_fields.empty()) {
        error = "the design has no factor settings or no responses to regress";
        return false;
    }
    // Named last, so a factor labelled "Y" keeps its name and the response becomes "Y_2".
    model.response = unique_name("Y", taken);
    return true;
}

}  // namespace kalvemont_csv
