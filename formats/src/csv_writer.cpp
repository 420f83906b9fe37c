#include "formats/csv_writer.h"

#include <charconv>
#include <cmath>

namespace formats {

namespace {

bool needs_quotes(const std::string& text) {
    if (text.find_first_of(",\"\r\n") != std::string::npos) return true;
    // Many readers trim blanks at a field's ends; quotes keep them.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

}  // namespace

std::string csv_field(const std::string& text) {
    if (!needs_quotes(text)) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string csv_row(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += csv_field(fields[i]);
    }
    out += "\r\n";
    return out;
}

std::string csv_number(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (value == 0.0) return "0";
    // to_chars without a format gives the shortest text that reads back as the same double,
    // fixed or scientific, whichever is shorter.
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace formats
