/*
 * Checks UTF-8 one sequence at a time and prepares text for display and comparison. The sequence
 * check is the base: validation steps through the text by the lengths it returns, and the display
 * form uses the same lengths to decide which bytes to copy and which to write as hex.
 */
#include "utf8.h"

#include <cstdio>

namespace classroom {

size_t utf8_sequence_length(std::string_view text, size_t at) {
    // Reading past the end gives 0, so the lambda can be called for the first byte before the
    // bounds check below.
    const auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
    const unsigned first = byte(0);
    if (at >= text.size()) return 0;
    if (first < 0x80) return 1;
    // The range of the second byte depends on the first (Unicode's table 3-7); the
    // others are 80..BF.
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        if (first == 0xE0) low = 0xA0;   // below: overlong
        if (first == 0xED) high = 0x9F;  // above: surrogates
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0) low = 0x90;   // below: overlong
        if (first == 0xF4) high = 0x8F;  // above: beyond U+10FFFF
    } else {
        return 0;  // a continuation byte, C0, C1 (overlong) or F5..FF
    }
    // The length test refuses a truncated sequence. E2 82 AC passes and gives 3, while E0 80 80
    // fails because its second byte is below A0.
    if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

bool is_valid_utf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = utf8_sequence_length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string without_byte_order_mark(const std::string& text) {
    // A text shorter than three bytes compares unequal and comes back whole.
    return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
}

std::string shown(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t length = utf8_sequence_length(text, i);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The C1 controls U+0080 to U+009F are encoded as C2 80 to C2 9F, hence the test on the
        // second byte.
        const bool control = (length == 1 && (c < 0x20 || c == 0x7F)) ||
                             (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (length != 0 && !control) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        // A control character's bytes, or one byte that starts nothing well formed.
        for (size_t k = 0; k < (length == 0 ? 1 : length); ++k) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[i + k]));
            out += hex;
        }
        // After a malformed byte only that byte is skipped, so what follows gets its own check: FF
        // 41 becomes \xFF and then A.
        i += length == 0 ? 1 : length;
    }
    return out;
}

std::string ascii_upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace classroom
