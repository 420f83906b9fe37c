#include "core/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vantor {
namespace {

// |x| with exactly `decimals` decimals, correctly rounded from the exact binary value as
// printf's "%.*f" does. std::to_chars gives the same digits several times faster, which the
// worksheet's redraws feel: every cell is formatted with 40 guard decimals. printf only when
// the text would not fit the buffer, or where the library has no floating-point to_chars (the
// browser build's).
std::string fixed_digits(double magnitude, int decimals) {
#if defined(__cpp_lib_to_chars)
    char buffer[512];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    if (error == std::errc()) return std::string(buffer, end);
#endif
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, magnitude);
    std::string digits(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(digits.data(), digits.size(), "%.*f", decimals, magnitude);
    digits.pop_back();
    return digits;
}

// The decimal text of x with d decimals, rounded half away from zero on the exact binary
// value (the C library rounds exact halves to even, which would show 12.5 as 12). A result
// that rounds to zero carries no minus sign.
std::string fixed_text(double x, int d) {
    if (!std::isfinite(x)) return x != x ? "nan" : (x < 0 ? "-inf" : "inf");
    const std::string digits = fixed_digits(std::fabs(x), d + 40);
    const size_t point = digits.find('.');
    std::string kept = digits.substr(0, point + 1 + static_cast<size_t>(d));
    const bool round_up = digits[point + 1 + static_cast<size_t>(d)] >= '5';
    if (round_up) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[i] == '.') continue;
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
        }
        if (i < 0) kept.insert(0, "1");
    }
    if (d == 0) kept.pop_back();  // the point
    const bool all_zero = kept.find_first_not_of("0.") == std::string::npos;
    return (x < 0 && !all_zero) ? "-" + kept : kept;
}

std::string exponent_text(double x, int w) {
    // Seven characters go to the sign, first digit, point, E, exponent sign and two exponent
    // digits; a width of 10 leaves 3 decimals.
    const int decimals = std::max(1, w - 7);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", decimals, x);
    return buf;
}

std::string right_aligned(const std::string& s, int w) {
    return static_cast<int>(s.size()) < w ? std::string(static_cast<size_t>(w) - s.size(), ' ') + s : s;
}

std::string general_text(double value, int width) {
    if (value == 0.0) return "0";
    std::string s = fixed_text(value, width);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point ends the loop above, so 100.00000 loses only its decimals and then this point,
    // giving 100.
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (static_cast<int>(s.size()) > width) {
        // The whole part with its sign: a negative value that rounds to 0 still needs room
        // for its minus.
        const std::string whole_text = fixed_text(value, 0);
        const int whole = static_cast<int>(whole_text.size()) + (value < 0 && whole_text[0] != '-');
        // 123.456 in width 5 has a whole part of 3 characters, so 1 decimal remains and 123.5 is
        // shown. The whole part is counted after rounding: 9.99996 counts as 10 and becomes 10.00.
        const int decimals = width - whole - 1;
        if (decimals < 0) return std::string(static_cast<size_t>(width), '*');
        s = fixed_text(value, decimals);
    }
    return s;
}

}  // namespace

std::string int_text(long n, int w) { return right_aligned(std::to_string(n), w); }

std::string real_text(double x, int w, int d) {
    return right_aligned(d < 0 ? exponent_text(x, w) : fixed_text(x, d), w);
}

std::string fit_real(double x, int w) {
    std::string s = real_text(x, w, w - 2);
    if (static_cast<int>(s.size()) > w) {
        if (static_cast<int>(fixed_text(std::trunc(x), 0).size()) > w) {
            s = std::string(static_cast<size_t>(w), '*');
        } else {
            // Cut, not rounded again: 12.345 in 5 characters gives 12.34, and 1234.5 gives 1234,
            // which the return below pads to 5.
            s = s.substr(0, static_cast<size_t>(w));
            if (s.back() == '.') s.pop_back();
        }
    }
    return right_aligned(s, w);
}

std::string pad_text(const std::string& s, int w, bool left_aligned) {
    const int n = static_cast<int>(s.size());
    if (n >= w) return s.substr(0, static_cast<size_t>(std::max(w, 0)));
    const std::string blanks(static_cast<size_t>(w - n), ' ');
    return left_aligned ? s + blanks : blanks + s;
}

std::string cell_text(double value, int width, int decimals) {
    const std::string s = decimals == width ? general_text(value, width) : fixed_text(value, decimals);
    return static_cast<int>(s.size()) > width ? std::string(static_cast<size_t>(width), '*') : s;
}

}  // namespace vantor
