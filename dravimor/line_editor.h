// The one-line field editor every prompt uses, and the number and letter fields built on it.
#pragma once

#include <string>

namespace dravimor {

// Edits `text` in place at (x, y), at most max_len characters. The text is shown as the
// default; Enter at once keeps it, any other first key wipes it. True when the text was typed
// (false when Enter at once kept the default).
bool edit_line(std::string& text, int x, int y, int max_len);

// A complete number after leading blanks ("12", "-1.5", "3.", ".5", "1e3").
bool parse_real(const std::string& text, double* value);
// A whole number after leading blanks ("7", "-2").
bool parse_whole(const std::string& text, long* value);

// A number field: the current value as the default (fixed point, right-aligned in `width`,
// cut to the field), edited until it holds a number. Enter at once on a default that fits
// the field keeps the value exactly, however many decimals it has beyond those shown.
double edit_real(double current, int x, int y, int length, int width, int decimals);
// A field that starts with `initial` and is edited until it holds a number.
double edit_real_blank(const std::string& initial, int x, int y, int length);
// A whole number typed into a field that starts with `initial`; a non-number beeps.
long edit_whole(const std::string& initial, int x, int y, int length);
// A one-character field: the answer upper-cased (a blank when nothing is left), echoed.
char edit_letter(char current, int x, int y);

}  // namespace dravimor
