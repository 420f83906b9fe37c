/*
 * Reads numbers from plain text and puts them into the worksheet as responses. read_data_file
 * works out from the design how many numbers are needed and has parse_data_block collect them in a
 * list. The cells are written only once that list is complete, so a refused file leaves them as
 * they were. parse_data_rows uses the same separators but keeps the line structure of the text.
 */
#include "core/data_import.h"

#include "core/file_dialog.h"
#include "core/numbers.h"
#include "core/prompts.h"
#include "core/recalculation.h"
#include "core/state.h"

namespace vantor {
namespace {

constexpr char kDosEndOfFile = 26;

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

DataBlock parse_data_block(const std::string& text, int count, std::vector<double>& values) {
    values.clear();
    // find gives npos when the character is absent, and min turns that into the length of the
    // text.
    const size_t end = std::min(text.find(kDosEndOfFile), text.size());
    size_t i = 0;
    while (static_cast<int>(values.size()) < count) {
        while (i < end && is_separator(text[i])) ++i;
        if (i >= end) return DataBlock::ends_early;
        const size_t start = i;
        while (i < end && !is_separator(text[i])) ++i;
        double v = 0;
        if (!parse_real(text.substr(start, i - start), v)) return DataBlock::not_a_number;
        values.push_back(v);
    }
    return DataBlock::complete;
}

DataBlock parse_data_rows(const std::string& text, std::vector<std::vector<double>>& rows) {
    rows.clear();
    const size_t end = std::min(text.find(kDosEndOfFile), text.size());
    size_t i = 0;
    while (i < end) {
        std::vector<double>& row = rows.emplace_back();
        while (i < end && text[i] != '\n') {
            while (i < end && text[i] != '\n' && is_separator(text[i])) ++i;
            // Blanks before a line end leave nothing to parse: "1 2 " gives two numbers and not a
            // failed third.
            if (i >= end || text[i] == '\n') break;
            const size_t start = i;
            while (i < end && !is_separator(text[i])) ++i;
            double v = 0;
            if (!parse_real(text.substr(start, i - start), v)) return DataBlock::not_a_number;
            row.push_back(v);
        }
        ++i;  // the line end
    }
    return DataBlock::complete;
}

void read_data_file() {
    std::string text;
    if (!read_file_for_worksheet("dat", text)) return;
    const Design& d = design;
    const int t = d.current_type;
    const int first = d.first_rep_col[t];
    // Both end columns count: replicates in columns 5 to 7 make 3 per run, so 8 runs need 24
    // numbers.
    const int per_run = d.last_rep_col[t] - first + 1;
    std::vector<double> values;
    switch (parse_data_block(text, d.run_count * per_run, values)) {
        case DataBlock::ends_early:
            any_key_message("Data file ends before the responses are complete! Any key to cont...");
            return;
        case DataBlock::not_a_number:
            any_key_message("Data file holds text that is not a number! Any key to cont...");
            return;
        case DataBlock::complete:
            break;
    }
    size_t next = 0;
    for (int r = 1; r <= d.run_count; ++r)
        for (int j = 0; j < per_run; ++j) sheet.cells[r][first + j] = Cell{values[next++], true};
    note_cell_change(false);
}

}  // namespace vantor
