// UTF-8 as the Unicode standard defines it well formed (its table of well-formed byte
// sequences): no overlong forms, no surrogates (U+D800..U+DFFF), nothing above U+10FFFF, no
// truncated sequence or lone continuation byte; and text shown safely on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace classroom {

// The length of the well-formed sequence starting at `at` (1 to 4), or 0 when the bytes
// there are not one.
size_t utf8_sequence_length(std::string_view text, size_t at);

// True when the whole text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// The text without a leading byte-order mark (EF BB BF), which editors and spreadsheet
// tools put before the first line.
std::string without_byte_order_mark(const std::string& text);

// The text with every control character (C0, DEL, C1) and every byte that is not part of
// well-formed UTF-8 written as \xHH, so a name cannot move the cursor or recolour a terminal.
std::string shown(const std::string& text);

// The text with its ASCII letters in upper case, every other byte kept: DOS names and file
// names are compared so.
std::string ascii_upper(std::string text);

}  // namespace classroom
