// vantor's data-file import (plain, comma, semicolon and tab separated text), both ways it
// is read: as the response block of a design, whose count the first two bytes give (as
// many as 50 runs of 80 replicates), and line by line into the custom worksheet at a
// cursor the next two bytes place, which takes the block only when it fits; and in a book's
// form, its header and lines matched to the runs of a two-factor design by their settings.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/run_matching.h"
#include "core/state.h"
#include "custom/cursor_import.h"
#include "fuzz_check.h"

namespace {

void response_block(const std::string& text, int count) {
    std::vector<double> values;
    bool header_skipped = false;
    const vantor::DataBlock result = vantor::parse_data_block(text, count, values, &header_skipped);
    if (result == vantor::DataBlock::Complete)
        FUZZ_CHECK(static_cast<int>(values.size()) == count);
    else
        FUZZ_CHECK(static_cast<int>(values.size()) < count);
    for (double v : values) FUZZ_CHECK(std::isfinite(v));
}

// Whether the block fits, counted the long way.
vantor::BlockFit reference_fit(const std::vector<vantor::DataRow>& rows, int row, int col) {
    long long last_row = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        long long last_number = 0;
        for (size_t j = 0; j < rows[i].size(); ++j)
            if (rows[i][j]) last_number = static_cast<long long>(j) + 1;
        if (last_number == 0) continue;
        last_row = row + static_cast<long long>(i);
        if (col + last_number - 1 > vantor::kSheetCols) return vantor::BlockFit::TooManyColumns;
    }
    return last_row > vantor::kSheetRows ? vantor::BlockFit::TooManyRows : vantor::BlockFit::Fits;
}

void rows_at_cursor(const std::string& text, int row, int col) {
    std::vector<vantor::DataRow> rows;
    if (vantor::parse_data_rows(text, rows) != vantor::DataBlock::Complete) return;
    for (const vantor::DataRow& r : rows)
        for (const auto& v : r)
            if (v) FUZZ_CHECK(std::isfinite(*v));
    FUZZ_CHECK(vantor::block_fit(rows, row, col) == reference_fit(rows, row, col));
}

// Four runs of factors A and B at -1 / +1 (also their physical levels), responses Y1 and Y2.
void lines_by_settings(const std::string& text) {
    vantor::RunSettings design{4, {{{"A"}, {}}, {{"B"}, {}}}, {"Y1", "Y2"}};
    const double signs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& run : signs)
        for (int f = 0; f < 2; ++f)
            for (int form = 0; form < vantor::kLevelForms; ++form)
                design.factors[f].settings[form].push_back(form == 2 ? (run[f] < 0 ? 1 : 2) : run[f]);
    std::vector<std::string> header;
    const vantor::LineSource lines = vantor::read_header(vantor::lines_of_text(text), header);
    const std::optional<vantor::HeaderColumns> columns = vantor::header_columns(design, header);
    if (!columns) return;
    std::vector<vantor::DataLine> rows;
    if (vantor::parse_data_lines(lines, rows, 5) != vantor::DataBlock::Complete) return;
    FUZZ_CHECK(rows.size() <= 5);
    for (size_t i = 1; i < rows.size(); ++i) FUZZ_CHECK(rows[i].number > rows[i - 1].number);
    const vantor::RunMatch m = vantor::match_runs(design, *columns, rows);
    if (m.outcome == vantor::MatchOutcome::Matched) FUZZ_CHECK(rows.size() == 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int count = (data[0] | data[1] << 8) % 4001;
    const int row = 1 + data[2] % vantor::kSheetRows;
    const int col = 1 + data[3] % vantor::kSheetCols;
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
    response_block(text, count);
    rows_at_cursor(text, row, col);
    lines_by_settings(text);
    return 0;
}
