// The numbers of a data file's text, as Ctrl+T reads them: a plain function of the text,
// knowing nothing of where the numbers go.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantor {

enum class DataBlock { Complete, EndsEarly, NotANumber, EmptyField };

// The first `count` numbers of a data file's text (a DOS end-of-file character ends the
// text); anything after them is not read. The separators are those of the first line
// with numbers on it: semicolons (each number then may have a decimal comma, "1,5;2,25"
// is 1.5 and 2.25), else commas, else blanks, tabs and line ends as in any plain file.
// Line ends always separate, and a number may be quoted. A first line with no number on
// it is a header and is skipped (`header_skipped` says so); text anywhere else is
// not_a_number. An empty field between two separators of a line is empty_field: taking
// the next number in its place would shift every value after it; empty fields at the end
// of a line are a ragged row and are passed over.
DataBlock parse_data_block(const std::string& text, int count, std::vector<double>& values,
                           bool* header_skipped = nullptr);

// One line of a data file as a row of the custom worksheet: the number of each field in
// order, none for an empty field between two separators (that cell is left as it was).
using DataRow = std::vector<std::optional<double>>;

// A data file's text line by line, as the custom worksheet imports it at the cursor: the
// separators, quotes, decimal commas and the header line as for parse_data_block; every
// other line is a row, an empty line an empty row. not_a_number when a field is text
// (`rows` then as far as read).
DataBlock parse_data_rows(const std::string& text, std::vector<DataRow>& rows, bool* header_skipped = nullptr);

}  // namespace vantor
