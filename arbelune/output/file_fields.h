// The pieces the output files are made of: text fields, little-endian numbers, MYSTAT's
// framed records and the values of the design file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace arbelune {

// The text left-aligned in exactly 12 columns (longer text is cut).
std::string field12(const std::string& text);
// The number in the shortest form with at most 5 significant digits.
std::string g5(double value);

void append_u16(std::string& bytes, uint16_t value);
void append_u32(std::string& bytes, uint32_t value);
void append_double(std::string& bytes, double value);

// The header of a MYSTAT system file naming its variables.
std::string mystat_header(const std::vector<std::string>& names);
// One MYSTAT record: its length, the values as doubles, its length again.
std::string mystat_record(const std::vector<double>& values);
constexpr char kMystatEnd = '\x82';

// A 32-bit float as the design file holds it: exactly, except that values within 0.0000001
// of zero are zero.
double design_file_value(float x);

}  // namespace arbelune
