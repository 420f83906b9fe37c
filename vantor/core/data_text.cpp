/*
 * Turns the lines of a data file into numbers, taking them one at a time from a LineSource.
 * DataLines stands between the source and the parsers: it ends the data at the DOS end-of-file
 * character, passes over a header and settles the separator. The parsers split what it gives with
 * fields_of and convert the fields with number_of, but differ in what they make of empty and text
 * fields. read_header works on the raw source instead and returns one that repeats the lines it
 * took, so a parser run after it must be given the returned source.
 */
#include "core/data_text.h"

#include "core/numbers.h"

#include <algorithm>
#include <utility>

namespace vantor {
namespace {

constexpr char kDosEndOfFile = 26;

enum class Separator { Blanks, Commas, Semicolons };

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Semicolons are looked for first because a comma beside them is a decimal comma: "1,5;2,25" is
// two fields, where splitting at commas would give three.
Separator separator_of(const std::string& line) {
    if (line.find(';') != std::string::npos) return Separator::Semicolons;
    if (line.find(',') != std::string::npos) return Separator::Commas;
    return Separator::Blanks;
}

std::string trimmed(const std::string& s) {
    size_t from = 0, to = s.size();
    while (from < to && is_blank(s[from])) ++from;
    while (to > from && is_blank(s[to - 1])) --to;
    return s.substr(from, to - from);
}

// The fields of a line. Blanks: the runs of other characters. Commas or semicolons: the
// text between them, trimmed of blanks and of a pair of quotes, a separator between
// quotes being part of its field; empty fields at the end are left out.
std::vector<std::string> fields_of(const std::string& line, Separator separator) {
    std::vector<std::string> fields;
    if (separator == Separator::Blanks) {
        for (size_t i = 0; i < line.size();) {
            while (i < line.size() && is_blank(line[i])) ++i;
            const size_t start = i;
            while (i < line.size() && !is_blank(line[i])) ++i;
            if (i > start) fields.push_back(line.substr(start, i - start));
        }
        return fields;
    }
    const char split = separator == Separator::Semicolons ? ';' : ',';
    std::string field;
    bool quoted = false;
    // Runs one step past the last character, so that the end of the line closes the last field
    // too.
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || (line[i] == split && !quoted)) {
            // Trimmed before the quotes are looked for, so that a quoted field with blanks around
            // it still has them at its ends.
            field = trimmed(field);
            if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
                field = field.substr(1, field.size() - 2);
            fields.push_back(field);
            field.clear();
            continue;
        }
        // The quote stays in the field until the field is closed. One without a partner takes the
        // separators after it into its field, up to the end of the line.
        if (line[i] == '"') quoted = !quoted;
        field += line[i];
    }
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    // A line of separators alone has lost all its fields by now and looks like a blank line to the
    // parsers.
    return fields;
}

// A field as parse_real reads it: with semicolons between fields, a decimal comma is a point.
std::string as_numeral(std::string field, Separator separator) {
    if (separator == Separator::Semicolons && field.find(',') != std::string::npos) {
        if (field.find('.') != std::string::npos) return "";  // 1.234,5: a thousands point is no decimal point
        // Only the first comma becomes a point, so "1,234,5" turns into "1.234,5", which is no
        // numeral and is refused.
        field[field.find(',')] = '.';
    }
    return field;
}

bool number_of(const std::string& field, Separator separator, double& value) {
    return parse_real(as_numeral(field, separator), value);
}

// Whether a field is written as a number, whatever its size: a line with a number too large
// is a data line (refused as such), not a header.
bool is_numeral(const std::string& field, Separator separator) { return is_real_numeral(as_numeral(field, separator)); }

bool has_number(const std::vector<std::string>& fields, Separator separator) {
    for (const std::string& f : fields)
        if (is_numeral(f, separator)) return true;
    return false;
}

// The data lines of a source one at a time: the DOS end-of-file character ends them; a first
// non-blank line with no number on it is a header, passed over; the separator is the first
// data line's. Blank lines are given (the custom worksheet keeps an empty row for each).
class DataLines {
public:
    // The source is held by reference and must outlive this object. The flag may be null;
    // otherwise it is cleared here, so it is settled even when no header turns up.
    DataLines(const LineSource& source, bool* header_skipped) : source_(source), header_skipped_(header_skipped) {
        if (header_skipped_) *header_skipped_ = false;
    }

    LineRead next(std::string& line) {
        for (;;) {
            if (ended_) return LineRead::End;
            LineRead got = source_(line);
            // Counted before a line can be passed over, so that the header and blank lines are in
            // the number.
            if (got != LineRead::End) ++line_number_;
            const size_t end = line.find(kDosEndOfFile);
            // A line that is too long still passes if the end-of-file character lies in the part
            // that was kept, since nothing after it counts.
            if (got == LineRead::End || (got == LineRead::TooLong && end == std::string::npos)) return got;
            if (end != std::string::npos) {
                // Text before the character is still given as a last line, and the next call
                // answers End.
                ended_ = true;
                if (end == 0) return LineRead::End;
                line.resize(end);
            }
            // A blank line ahead of the data does not settle the separator; it is split by Blanks,
            // the initial value, into no fields.
            if (separator_known_ || trimmed(line).empty()) return LineRead::Line;
            const Separator s = separator_of(line);
            if (!header_looked_for_) {
                // Set whatever the line holds, so at most one header is passed over. A second line
                // of text settles the separator and reaches the parser as data.
                header_looked_for_ = true;
                if (!has_number(fields_of(line, s), s)) {
                    if (header_skipped_) *header_skipped_ = true;
                    continue;
                }
            }
            // The separator of a header is not kept: "Run,Y" above "1;2,5" leaves the semicolon in
            // force.
            separator_ = s;
            separator_known_ = true;
            return LineRead::Line;
        }
    }

    Separator separator() const { return separator_; }
    // The number in the file of the line last given.
    int line_number() const { return line_number_; }

private:
    const LineSource& source_;
    bool* header_skipped_;
    bool ended_ = false;
    bool header_looked_for_ = false;
    bool separator_known_ = false;
    Separator separator_ = Separator::Blanks;
    int line_number_ = 0;
};

// The rows after the kept ones become one: a number wherever any of them has one.
void fold_into(DataRow& folded, const DataRow& row) {
    if (folded.size() < row.size()) folded.resize(row.size());
    // An empty place leaves the folded number alone, and a later number replaces an earlier one:
    // {1, none} and then {none, 2} give {1, 2}.
    for (size_t j = 0; j < row.size(); ++j)
        if (row[j]) folded[j] = row[j];
}

void keep_row(std::vector<DataRow>& rows, DataRow&& row, size_t kept_rows) {
    // With kept_rows 2, rows 1 to 3 are added and row 4 onwards is folded into the third, so the
    // list holds at most kept_rows + 1 rows.
    if (rows.size() <= kept_rows)
        rows.push_back(std::move(row));
    else
        fold_into(rows.back(), row);
}

}  // namespace

LineSource lines_of_text(const std::string& text) {
    size_t at = 0;
    // The text is captured by reference and must outlive the returned source; the position is the
    // source's own and moves on with each call.
    return [&text, at](std::string& line) mutable {
        if (at >= text.size()) return LineRead::End;
        const size_t nl = std::min(text.find('\n', at), text.size());
        const size_t length = nl - at;
        line = text.substr(at, std::min(length, kMaxDataLineLength));
        // After a last line without a line end this lies past the text, so the next call gives
        // End. A text that does end in one gives no extra empty line.
        at = nl + 1;
        return length > kMaxDataLineLength ? LineRead::TooLong : LineRead::Line;
    };
}

DataBlock parse_data_block(const LineSource& source, int count, std::vector<double>& values, bool* header_skipped) {
    values.clear();
    DataLines lines(source, header_skipped);
    std::string line;
    for (;;) {
        // A full list returns before another line is asked for, so an overlong line after the last
        // number does not matter. With count 0 the reading goes on to the first line with a field,
        // which also settles header_skipped.
        if (count > 0 && static_cast<int>(values.size()) >= count) return DataBlock::Complete;
        const LineRead got = lines.next(line);
        if (got == LineRead::TooLong) return DataBlock::LineTooLong;
        if (got == LineRead::End) break;
        for (const std::string& field : fields_of(line, lines.separator())) {
            // Tested before the field is looked at: with count 2, "1,2,x" is Complete.
            if (static_cast<int>(values.size()) >= count) return DataBlock::Complete;
            if (field.empty()) return DataBlock::EmptyField;
            double v = 0;
            if (!number_of(field, lines.separator(), v)) return DataBlock::NotANumber;
            values.push_back(v);
        }
    }
    // A positive count that was reached has returned above, so Complete here is for a count of 0
    // in a file without fields.
    return static_cast<int>(values.size()) >= count ? DataBlock::Complete : DataBlock::EndsEarly;
}

LineSource read_header(LineSource source, std::vector<std::string>& header) {
    header.clear();
    std::vector<std::pair<LineRead, std::string>> read;
    for (;;) {
        std::string line;
        const LineRead got = source(line);
        if (got == LineRead::End) break;
        // Stored before the line is cut below, so that the end-of-file character is given again
        // and still ends the data for the next reader.
        read.emplace_back(got, line);
        const size_t end = line.find(kDosEndOfFile);
        if (end != std::string::npos) line.resize(end);
        if (got == LineRead::Line && trimmed(line).empty() && end == std::string::npos) continue;
        const Separator s = separator_of(line);
        const std::vector<std::string> fields = fields_of(line, s);
        // A line that is too long stops the search without being a header, and is given again as
        // TooLong.
        if (got == LineRead::Line && !has_number(fields, s)) header = fields;
        break;
    }
    size_t next = 0;
    return [read = std::move(read), next, source = std::move(source)](std::string& line) mutable {
        if (next == read.size()) return source(line);
        line = read[next].second;
        return read[next++].first;
    };
}

DataBlock parse_data_lines(const LineSource& source, std::vector<DataLine>& rows, size_t kept_lines) {
    rows.clear();
    DataLines lines(source, nullptr);
    std::string line;
    while (rows.size() < kept_lines) {
        const LineRead got = lines.next(line);
        if (got == LineRead::TooLong) return DataBlock::LineTooLong;
        if (got == LineRead::End) break;
        DataLine row{lines.line_number(), {}};
        for (const std::string& field : fields_of(line, lines.separator())) {
            double v = 0;
            if (field.empty())
                row.fields.push_back(DataField{FieldKind::Empty, 0});
            else if (number_of(field, lines.separator(), v))
                row.fields.push_back(DataField{FieldKind::Number, v});
            else
                row.fields.push_back(DataField{FieldKind::Text, 0});
        }
        // Lines without fields are not stored, so the numbers of the rows may have gaps: a header,
        // a blank line and "1,2" give one row, with number 3.
        if (!row.fields.empty()) rows.push_back(std::move(row));
    }
    return DataBlock::Complete;
}

DataBlock parse_data_rows(const LineSource& source, std::vector<DataRow>& rows, bool* header_skipped,
                          size_t kept_rows) {
    rows.clear();
    DataLines lines(source, header_skipped);
    std::string line;
    for (;;) {
        const LineRead got = lines.next(line);
        if (got == LineRead::TooLong) return DataBlock::LineTooLong;
        if (got == LineRead::End) return DataBlock::Complete;
        DataRow row;
        bool number = true;
        for (const std::string& field : fields_of(line, lines.separator())) {
            double v = 0;
            if (field.empty()) {
                row.push_back(std::nullopt);
            } else if (number_of(field, lines.separator(), v)) {
                row.push_back(v);
            } else {
                number = false;
                break;
            }
        }
        // The row is kept even when text cut it short: "1,x,3" leaves a row holding just 1 before
        // NotANumber is returned.
        keep_row(rows, std::move(row), kept_rows);
        if (!number) return DataBlock::NotANumber;
    }
}

}  // namespace vantor
