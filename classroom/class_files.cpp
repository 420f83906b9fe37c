/*
 * Writes a class's roster and answer key as CSV text, reads the roster and its optional run bill
 * back, and loads simulation files. The two roster parsers work on the same text independently,
 * one taking the students and the other the cost columns, and both find columns by header name, so
 * extra columns do no harm. The readers return false on failure and put a phrase in problem that a
 * caller can build a message around.
 */
#include "class_files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "csv_reader.h"
#include "formats/csv_writer.h"
#include "host_files.h"
#include "model_terms.h"
#include "utf8.h"

namespace classroom {

std::string roster_csv(const std::vector<Student>& students, uint64_t seed,
                       const std::optional<formats::RunBill>& bill) {
    std::vector<std::string> header = {"name", "dos_name", "file", "seed"};
    // The header and the rows must grow under the same condition, or the cells would no longer
    // line up with their column names.
    if (bill) header.insert(header.end(), {"run_cost", "budget"});
    std::string text = formats::csv_row(header);
    for (const Student& s : students) {
        std::vector<std::string> row = {s.name, s.stem, s.file, std::to_string(seed)};
        if (bill) row.insert(row.end(), {formats::csv_number(bill->run_cost), formats::csv_number(bill->budget)});
        text += formats::csv_row(row);
    }
    return text;
}

namespace {

// A stem the tool makes: one to eight characters A-Z and 0-9 (so it is safe as a file name).
bool is_stem(const std::string& stem) {
    if (stem.empty() || stem.size() > 8) return false;
    for (char c : stem)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

bool parse_roster_csv(const std::string& text, std::vector<Student>& students, std::string& problem) {
    students.clear();
    CsvTable table;
    // A byte order mark left in place would become part of the first header cell, and that column
    // would not be found by name.
    if (!read_csv(without_byte_order_mark(text), table) || table.empty()) {
        problem = "it is not a table of comma-separated values";
        return false;
    }
    const int name = csv_column(table[0], "name"), stem = csv_column(table[0], "dos_name"),
              file = csv_column(table[0], "file");
    if (name < 0 || stem < 0 || file < 0) {
        problem = "its first line does not name the columns name, dos_name and file";
        return false;
    }
    for (size_t r = 1; r < table.size(); ++r) {
        const std::vector<std::string>& row = table[r];
        // The rightmost of the three columns decides how long a row must be: at positions 0, 1 and
        // 2 it needs 3 cells. The length is tested first below, before any cell is indexed.
        const size_t needed = static_cast<size_t>(std::max(name, std::max(stem, file))) + 1;
        if (row.size() < needed || !is_stem(row[stem]) || row[file].empty() ||
            row[file].find_first_of("/\\") != std::string::npos || row[file] == "." || row[file] == "..") {
            problem = "line " + std::to_string(r + 1) + " is not a student's name, DOS name and file";
            return false;
        }
        students.push_back({row[name], row[stem], row[file]});
    }
    return true;
}

namespace {

// A number above 0 spanning the whole field.
bool read_amount(const std::string& field, double& value) {
    // strtod skips leading spaces by itself, so they are refused here; trailing characters, as in
    // "12x", show up below as an end pointer short of the field's end.
    if (field.empty() || std::isspace(static_cast<unsigned char>(field[0]))) return false;
    char* end = nullptr;
    value = std::strtod(field.c_str(), &end);
    // NaN fails the comparison with 0, and an overflow such as 1e999 becomes infinity and fails
    // isfinite.
    return end == field.c_str() + field.size() && value > 0 && std::isfinite(value);
}

}  // namespace

bool parse_roster_bill(const std::string& text, std::optional<formats::RunBill>& bill, std::string& problem) {
    bill.reset();
    CsvTable table;
    if (!read_csv(without_byte_order_mark(text), table) || table.empty()) {
        problem = "it is not a table of comma-separated values";
        return false;
    }
    const int cost = csv_column(table[0], "run_cost"), budget = csv_column(table[0], "budget");
    // A roster with neither column is valid and leaves bill empty; having just one of them is an
    // error.
    if (cost < 0 && budget < 0) return true;
    if (cost < 0 || budget < 0) {
        problem = "its first line names only one of the columns run_cost and budget";
        return false;
    }
    for (size_t r = 1; r < table.size(); ++r) {
        const std::vector<std::string>& row = table[r];
        formats::RunBill line;
        // Every row must repeat the first row's two amounts, since the bill belongs to the whole
        // class. The exact comparison works because equal text converts to equal doubles.
        if (row.size() <= static_cast<size_t>(std::max(cost, budget)) || !read_amount(row[cost], line.run_cost) ||
            !read_amount(row[budget], line.budget) ||
            (bill && (bill->run_cost != line.run_cost || bill->budget != line.budget))) {
            problem = "line " + std::to_string(r + 1) + " does not hold the class's run cost and budget";
            // An earlier row may already have set bill, so it is emptied again before failing.
            bill.reset();
            return false;
        }
        bill = line;
    }
    return true;
}

std::string key_csv(const std::vector<Student>& students, const std::vector<formats::SimulationFile>& models) {
    // The first model's factor count fixes the columns for all rows, so the models need to share
    // it. Without models only the header is written.
    const int k = models.empty() ? 0 : models[0].factor_count;
    std::vector<std::string> header = {"name", "dos_name", "file", "intercept"};
    std::vector<Term> terms = effect_terms(k);
    // The squares go after the effects in one list, which both the header and the rows walk, so
    // each coefficient falls under its own name.
    for (const Term& square : square_terms(k)) terms.push_back(square);
    for (const Term& term : terms) header.push_back(term_name(term));
    header.push_back("sigma");
    header.push_back("active");
    std::string text = formats::csv_row(header);
    // Students and models are paired by position, and the output stops at the shorter list.
    for (size_t i = 0; i < students.size() && i < models.size(); ++i) {
        const formats::SimulationFile& m = models[i];
        std::vector<std::string> row = {formats::csv_text(students[i].name), students[i].stem, students[i].file,
                                        formats::csv_number(m.intercept)};
        std::string active;
        for (const Term& term : terms) {
            row.push_back(formats::csv_number(coefficient(m, term)));
            // The active cell names the non-zero terms, separated by spaces; squares have their
            // own columns but are left out of it.
            if (!term.is_square() && coefficient(m, term) != 0) active += (active.empty() ? "" : " ") + term_name(term);
        }
        row.push_back(formats::csv_number(m.sigma));
        row.push_back(active);
        text += formats::csv_row(row);
    }
    return text;
}

bool read_simulation(const std::filesystem::path& path, formats::SimulationFile& simulation, std::string& problem) {
    std::string bytes;
    const ReadResult read = read_whole_file(path, bytes);
    if (read != ReadResult::Ok) {
        problem = read_problem(read);
        return false;
    }
    switch (formats::decode_simulation_file(bytes, &simulation)) {
        case formats::SimulationDecodeResult::Ok: return true;
        case formats::SimulationDecodeResult::WrongSignature: problem = "it is not a simulation file"; return false;
        case formats::SimulationDecodeResult::Damaged: problem = "it is a damaged simulation file"; return false;
    }
    // Reached only for a result that matches none of the cases, as each case returns.
    problem = "it is not a simulation file";
    return false;
}

std::string readable_number(double value) {
    // Negative zero also equals 0, so it prints as "0" instead of "-0".
    if (value == 0) return "0";
    char buffer[32];
    // Six significant digits without trailing zeros: 22.5 stays "22.5", while 1234567 becomes
    // "1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

}  // namespace classroom
