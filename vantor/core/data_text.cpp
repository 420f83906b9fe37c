#include "core/data_text.h"

#include "core/numbers.h"

namespace vantor {
namespace {

constexpr char kDosEndOfFile = 26;

enum class Separator { Blanks, Commas, Semicolons };

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

Separator separator_of(const std::string& line) {
    if (line.find(';') != std::string::npos) return Separator::Semicolons;
    if (line.find(',') != std::string::npos) return Separator::Commas;
    return Separator::Blanks;
}

std::string trimmed(const std::string& s) {
    size_t from = 0, to = s.size();
    while (from < to && is_blank(s[from])) ++from;
    while (to > from && is_blank(s[to - 1])) --to;
    return s.substr(from, to - from);
}

// The fields of a line. Blanks: the runs of other characters. Commas or semicolons: the
// text between them, trimmed of blanks and of a pair of quotes, a separator between
// quotes being part of its field; empty fields at the end are left out.
std::vector<std::string> fields_of(const std::string& line, Separator separator) {
    std::vector<std::string> fields;
    if (separator == Separator::Blanks) {
        for (size_t i = 0; i < line.size();) {
            while (i < line.size() && is_blank(line[i])) ++i;
            const size_t start = i;
            while (i < line.size() && !is_blank(line[i])) ++i;
            if (i > start) fields.push_back(line.substr(start, i - start));
        }
        return fields;
    }
    const char split = separator == Separator::Semicolons ? ';' : ',';
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || (line[i] == split && !quoted)) {
            field = trimmed(field);
            if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
                field = field.substr(1, field.size() - 2);
            fields.push_back(field);
            field.clear();
            continue;
        }
        if (line[i] == '"') quoted = !quoted;
        field += line[i];
    }
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    return fields;
}

bool number_of(std::string field, Separator separator, double& value) {
    if (separator == Separator::Semicolons && field.find(',') != std::string::npos) {
        if (field.find('.') != std::string::npos) return false;  // 1.234,5: a thousands point is no decimal point
        field[field.find(',')] = '.';
    }
    return parse_real(field, value);
}

bool has_number(const std::vector<std::string>& fields, Separator separator) {
    double v;
    for (const std::string& f : fields)
        if (number_of(f, separator, v)) return true;
    return false;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    const size_t end = std::min(text.find(kDosEndOfFile), text.size());
    for (size_t at = 0; at < end;) {
        const size_t nl = std::min(text.find('\n', at), end);
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

// The lines that hold data, and how their fields are separated: a first non-blank line
// with no number on it is a header, left out; the separator is the first data line's.
// Blank lines stay (the custom worksheet keeps an empty row for each).
struct DataLines {
    std::vector<std::string> lines;
    Separator separator = Separator::Blanks;
};

DataLines data_lines_of(const std::string& text, bool* header_skipped) {
    if (header_skipped) *header_skipped = false;
    DataLines data{lines_of(text)};
    auto first = data.lines.begin();
    while (first != data.lines.end() && trimmed(*first).empty()) ++first;
    if (first == data.lines.end()) return data;
    if (!has_number(fields_of(*first, separator_of(*first)), separator_of(*first))) {
        if (header_skipped) *header_skipped = true;
        first = data.lines.erase(first);
        while (first != data.lines.end() && trimmed(*first).empty()) ++first;
    }
    if (first != data.lines.end()) data.separator = separator_of(*first);
    return data;
}

}  // namespace

DataBlock parse_data_block(const std::string& text, int count, std::vector<double>& values, bool* header_skipped) {
    values.clear();
    const DataLines data = data_lines_of(text, header_skipped);
    for (const std::string& line : data.lines) {
        for (const std::string& field : fields_of(line, data.separator)) {
            if (static_cast<int>(values.size()) >= count) return DataBlock::Complete;
            if (field.empty()) return DataBlock::EmptyField;
            double v = 0;
            if (!number_of(field, data.separator, v)) return DataBlock::NotANumber;
            values.push_back(v);
        }
    }
    return static_cast<int>(values.size()) >= count ? DataBlock::Complete : DataBlock::EndsEarly;
}

DataBlock parse_data_rows(const std::string& text, std::vector<DataRow>& rows, bool* header_skipped) {
    rows.clear();
    const DataLines data = data_lines_of(text, header_skipped);
    for (const std::string& line : data.lines) {
        DataRow& row = rows.emplace_back();
        for (const std::string& field : fields_of(line, data.separator)) {
            double v = 0;
            if (field.empty()) {
                row.push_back(std::nullopt);
            } else if (number_of(field, data.separator, v)) {
                row.push_back(v);
            } else {
                return DataBlock::NotANumber;
            }
        }
    }
    return DataBlock::Complete;
}

}  // namespace vantor
