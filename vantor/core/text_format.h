// Turning numbers into the texts the worksheet, the tables and the graph scales show.
#pragma once

#include <string>

namespace vantor {

// The one character of a digit 0..9.
inline std::string digit_text(int d) { return std::string(1, static_cast<char>('0' + d)); }
// The integer right-aligned in at least w characters.
std::string int_text(long n, int w);
// The real with d decimals (rounded half away from zero) right-aligned in at least w
// characters; a negative d gives the exponent form.
std::string real_text(double x, int w, int d);
// Exactly w characters: the number cut to fit, or w asterisks when its whole part is wider.
std::string fit_real(double x, int w);
// s padded with blanks to w characters (after s when left_aligned), or its first w.
std::string pad_text(const std::string& s, int w, bool left_aligned);
// What a worksheet cell of the given format shows for a value: at most `width` characters,
// or `width` asterisks when the value does not fit.
std::string cell_text(double value, int width, int decimals);

}  // namespace vantor
