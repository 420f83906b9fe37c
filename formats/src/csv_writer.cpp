#include "formats/csv_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace formats {

namespace {

bool needs_quotes(const std::string& text) {
    if (text.find_first_of(",\"\r\n") != std::string::npos) return true;
    // Many readers trim blanks at a field's ends; quotes keep them.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

#if !defined(__cpp_lib_to_chars)
// What to_chars gives, for a standard library without to_chars of doubles (Emscripten's): the
// fewest significant digits that read back as the same double, written fixed or scientific,
// whichever is shorter (fixed when both are as long).
std::string shortest_text(double value) {
    char scientific[40];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
        if (std::strtod(scientific, nullptr) == value) break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), value);
    return std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}
#endif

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

std::string csv_text(const std::string& text) {
    if (text.empty() || std::string("=+-@\t\r").find(text.front()) == std::string::npos) return text;
    return "'" + text;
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
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    return shortest_text(value);
#endif
}

}  // namespace formats
