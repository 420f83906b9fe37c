// Reading numbers from typed text: the whole text must be the number.
#pragma once

#include <string>

namespace vantor {

// Optional sign and digits.
bool parse_integer(const std::string& text, long& value);
// Optional sign, digits with at most one point (at least one digit), optional exponent.
bool parse_real(const std::string& text, double& value);

}  // namespace vantor
