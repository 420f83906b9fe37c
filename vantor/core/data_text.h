// The numbers of a data file's lines, as Ctrl+T reads them: plain functions of the lines,
// knowing nothing of where they come from or where the numbers go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

enum class DataBlock { Complete, EndsEarly, NotANumber, EmptyField, LineTooLong };

// The longest line of a data file read: far more than a row of the worksheet or all the
// responses of a design can take, so a longer line is no data.
constexpr size_t kMaxDataLineLength = size_t{256} << 10;

// The next line of a data file: Line (without its line end), End, or TooLong for a line
// longer than kMaxDataLineLength (`line` then holds its start).
enum class LineRead { Line, End, TooLong };
using LineSource = std::function<LineRead(std::string& line)>;
// The lines of a text, for a text already in memory.
LineSource lines_of_text(const std::string& text);

// The first `count` numbers of a data file (a DOS end-of-file character ends it); the
// lines after them are not read. The separators are those of the first line
// with numbers on it: semicolons (each number then may have a decimal comma, "1,5;2,25"
// is 1.5 and 2.25), else commas, else blanks, tabs and line ends as in any plain file.
// Line ends always separate, and a number may be quoted. A first line with no number on
// it is a header and is skipped (`header_skipped` says so); text anywhere else is
// not_a_number. An empty field between two separators of a line is empty_field: taking
// the next number in its place would shift every value after it; empty fields at the end
// of a line are a ragged row and are passed over. Lines are read one at a time, so the
// memory taken is that of one line and the numbers kept.
DataBlock parse_data_block(const LineSource& lines, int count, std::vector<double>& values,
                           bool* header_skipped = nullptr);
inline DataBlock parse_data_block(const std::string& text, int count, std::vector<double>& values,
                                  bool* header_skipped = nullptr) {
    return parse_data_block(lines_of_text(text), count, values, header_skipped);
}

// The fields of a data file's header line (its first line that is not blank, when no number
// is on it), split by the line's own separators, trimmed and unquoted; empty when the file
// has no header. The lines read to find it are given again by the source returned, which
// then goes on with `source`.
LineSource read_header(LineSource source, std::vector<std::string>& header);

// A field of a data line as read by the rules of parse_data_block.
enum class FieldKind { Number, Empty, Text };
struct DataField {
    FieldKind kind;
    double value;  // a Number's
};
// A data line's fields and its number in the file, the header and blank lines counted.
struct DataLine {
    int number;
    std::vector<DataField> fields;
};

// The data lines of a file with a header, each split into fields, blank lines left out. At
// most `kept_lines` lines are read: a caller that knows how many lines can be sound reads one
// more to find a line too many. Fails only with LineTooLong.
DataBlock parse_data_lines(const LineSource& lines, std::vector<DataLine>& rows, size_t kept_lines);

// One line of a data file as a row of the custom worksheet: the number of each field in
// order, none for an empty field between two separators (that cell is left as it was).
using DataRow = std::vector<std::optional<double>>;

// A data file line by line, as the custom worksheet imports it at the cursor: the
// separators, quotes, decimal commas and the header line as for parse_data_block; every
// other line is a row, an empty line an empty row. not_a_number when a field is text
// (`rows` then as far as read). Only the first `kept_rows` rows are kept one by one; the
// lines after them are folded into one more row holding a number in each place any of them
// holds one, which tells as well whether the rows pass the worksheet's last row or column.
DataBlock parse_data_rows(const LineSource& lines, std::vector<DataRow>& rows, bool* header_skipped = nullptr,
                          size_t kept_rows = SIZE_MAX);
inline DataBlock parse_data_rows(const std::string& text, std::vector<DataRow>& rows, bool* header_skipped = nullptr) {
    return parse_data_rows(lines_of_text(text), rows, header_skipped);
}

}  // namespace vantor
