// vantor's data-file import (plain, comma, semicolon and tab separated text), both ways it
// is read: as the response block of a design, whose count the first two bytes give (as
// many as 50 runs of 80 replicates), and line by line into the custom worksheet at a
// cursor the next two bytes place, which takes the block only when it fits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data_text.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int count = (data[0] | data[1] << 8) % 4001;
    const int row = 1 + data[2] % vantor::kSheetRows;
    const int col = 1 + data[3] % vantor::kSheetCols;
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
    response_block(text, count);
    rows_at_cursor(text, row, col);
    return 0;
}
