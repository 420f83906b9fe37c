// Code page 437, the PC's character set and the one the suite's files hold their texts in
// (column labels, names), against Unicode and UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace formats {

// The Unicode character a code page 437 byte shows (0 shows as a blank).
char32_t cp437_to_unicode(uint8_t code);
// The code page 437 byte of a Unicode character; false when it has none.
bool unicode_to_cp437(char32_t ch, uint8_t* code);
// Appends the UTF-8 form of a character.
void append_utf8(std::string& out, char32_t ch);
// Decodes one UTF-8 character at `pos`, advancing it; false on a malformed sequence.
bool next_utf8(const std::string& text, size_t& pos, char32_t* ch);
// Code page 437 text as UTF-8 (control codes become their PC pictures).
std::string cp437_to_utf8(const std::string& text);

}  // namespace formats
