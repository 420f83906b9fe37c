/*
 * Checks the form of a text by walking over signs and digits, and converts it only when the walk
 * ends exactly at the end of the text. On refusal the caller's value is left untouched.
 */
#include "core/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "formats/real48.h"

namespace vantor {
namespace {

size_t skip_digits(const std::string& s, size_t i) {
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

size_t skip_sign(const std::string& s, size_t i) { return i < s.size() && (s[i] == '+' || s[i] == '-') ? i + 1 : i; }

}  // namespace

bool parse_integer(const std::string& text, long& value) {
    const size_t start = skip_sign(text, 0);
    const size_t end = skip_digits(text, start);
    // Nine digits at most, leading zeros included, keep the result within a 32-bit long.
    if (end == start || end != text.size() || end - start > 9) return false;
    value = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

bool is_real_numeral(const std::string& text) {
    size_t i = skip_sign(text, 0);
    const size_t whole = skip_digits(text, i);
    size_t digits = whole - i;
    i = whole;
    if (i < text.size() && text[i] == '.') {
        const size_t fraction = skip_digits(text, i + 1);
        digits += fraction - (i + 1);
        i = fraction;
    }
    // "5." and ".5" pass with one digit each, while "." and a lone sign have none.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const size_t exp_start = skip_sign(text, i + 1);
        const size_t exp_end = skip_digits(text, exp_start);
        if (exp_end == exp_start) return false;
        i = exp_end;
    }
    return i == text.size();
}

bool parse_real(const std::string& text, double& value) {
    // Checked first because strtod alone would also take "inf", hexadecimal and leading blanks.
    if (!is_real_numeral(text)) return false;
    const double v = std::strtod(text.c_str(), nullptr);
    bool in_range = true;
    const formats::Real48 stored = formats::encode_real48(v, &in_range);
    if (!std::isfinite(v) || !in_range) return false;
    // Only a value that would be stored as 0 is changed; others keep their full double precision.
    value = v != 0 && formats::decode_real48(stored) == 0 ? 0.0 : v;
    return true;
}

}  // namespace vantor
