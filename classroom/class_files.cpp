#include "class_files.h"

#include <algorithm>
#include <cstdio>

#include "csv_reader.h"
#include "formats/csv_writer.h"
#include "host_files.h"
#include "model_terms.h"
#include "utf8.h"

namespace classroom {

std::string roster_csv(const std::vector<Student>& students, uint64_t seed) {
    std::string text = formats::csv_row({"name", "dos_name", "file", "seed"});
    for (const Student& s : students) text += formats::csv_row({s.name, s.stem, s.file, std::to_string(seed)});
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

std::string key_csv(const std::vector<Student>& students, const std::vector<formats::SimulationFile>& models) {
    const int k = models.empty() ? 0 : models[0].factor_count;
    std::vector<std::string> header = {"name", "dos_name", "file", "intercept"};
    std::vector<Term> terms = effect_terms(k);
    for (const Term& square : square_terms(k)) terms.push_back(square);
    for (const Term& term : terms) header.push_back(term_name(term));
    header.push_back("sigma");
    header.push_back("active");
    std::string text = formats::csv_row(header);
    for (size_t i = 0; i < students.size() && i < models.size(); ++i) {
        const formats::SimulationFile& m = models[i];
        std::vector<std::string> row = {formats::csv_text(students[i].name), students[i].stem, students[i].file,
                                        formats::csv_number(m.intercept)};
        std::string active;
        for (const Term& term : terms) {
            row.push_back(formats::csv_number(coefficient(m, term)));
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
    problem = "it is not a simulation file";
    return false;
}

std::string readable_number(double value) {
    if (value == 0) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

}  // namespace classroom
