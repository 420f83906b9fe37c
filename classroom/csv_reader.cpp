/*
 * Splits comma-separated text into rows of fields in one pass, and finds a column by its header
 * name. Characters gather in field, a comma or line end moves it into row, and a line end moves
 * row into table. On failure the rows already finished stay in the table.
 */
#include "csv_reader.h"

namespace classroom {

bool read_csv(const std::string& text, CsvTable& table) {
    table.clear();
    std::vector<std::string> row;
    std::string field;
    size_t i = 0;
    const size_t n = text.size();
    bool row_started = false;
    while (i < n) {
        const char c = text[i];
        // A quote opens a quoted field only while the field is still empty; in a"b it is an
        // ordinary character.
        if (c == '"' && field.empty()) {
            // A quoted field: to the closing quote, "" standing for one quote.
            for (++i;; ++i) {
                if (i >= n) return false;
                if (text[i] != '"') {
                    field += text[i];
                } else if (i + 1 < n && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            row_started = true;
            if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') return false;
            // The field is not stored yet: i is now at a separator or the end, and the code there
            // stores it.
            continue;
        }
        if (c == ',') {
            row.push_back(field);
            field.clear();
            row_started = true;
        } else if (c == '\n' || (c == '\r' && i + 1 < n && text[i + 1] == '\n')) {
            row.push_back(field);
            table.push_back(row);
            row.clear();
            field.clear();
            row_started = false;
            if (c == '\r') ++i;
        } else {
            field += c;
            row_started = true;
        }
        ++i;
    }
    // Stores a last row without a line end. Text ending in "a," still gives two fields, the second
    // empty, because the comma set row_started.
    if (row_started) {
        row.push_back(field);
        table.push_back(row);
    }
    return true;
}

int csv_column(const std::vector<std::string>& header, const std::string& name) {
    // Where a name occurs twice, the first column is taken.
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace classroom
