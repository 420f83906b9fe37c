// Reading numbers from typed text: the whole text must be the number.
#pragma once

#include <string>

namespace vantor {

// Optional sign and digits.
bool parse_integer(const std::string& text, long& value);
// Optional sign, digits with at most one point (at least one digit), optional exponent.
bool is_real_numeral(const std::string& text);
// A real numeral whose value the 6-byte real of the files holds: beyond its largest magnitude
// (about 1.7e38) it is refused, below its smallest (about 2.9e-39) it is 0, as the file
// would store it.
bool parse_real(const std::string& text, double& value);

}  // namespace vantor
