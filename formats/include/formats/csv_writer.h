// Comma-separated values as RFC 4180 writes them, for handing the suite's data on to R,
// Python or a spreadsheet. Text in, text out: the caller writes the rows where it wants.
#pragma once

#include <string>
#include <vector>

namespace formats {

// One field as RFC 4180 writes it: in double quotes (quotes inside doubled) when it holds a
// comma, a double quote, a CR or an LF, or starts or ends with a blank; as it is otherwise.
std::string csv_field(const std::string& text);

// A text field that a spreadsheet must not take for a formula: one starting with = + - @, a
// tab or a CR gets a single quote before it, as spreadsheet tools advise. For text from
// outside (names, file names), not for numbers.
std::string csv_text(const std::string& text);

// The fields (each passed through csv_field) joined by commas, ended by CR LF.
std::string csv_row(const std::vector<std::string>& fields);

// A number in the shortest form that reads back as the same double ("1.5", "-0.25", "1e-09",
// "12"). Negative zero is written "0", as a reader expects of a cell that holds nothing below
// zero. "NaN", "Inf" and "-Inf" for the values a design file never holds.
std::string csv_number(double value);

}  // namespace formats
