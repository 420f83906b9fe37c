// The files of a class set in its folder: the students' simulation files, roster.csv that
// lists them and key.csv with their true models; and reading a simulation file with a
// message that says what is wrong with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/simulation_file.h"

namespace classroom {

constexpr const char* kRosterFile = "roster.csv";
constexpr const char* kKeyFile = "key.csv";
constexpr const char* kGradesFile = "grades.csv";
constexpr const char* kReportsFolder = "reports";
constexpr const char* kUnassignedFile = "unassigned.txt";  // the hand-ins of no student, with the reasons
constexpr const char* kSimulationExtension = ".SIM";

struct Student {
    std::string name;
    std::string stem;  // the DOS name without extension, "ASMITH"
    std::string file;  // the simulation file's name in the folder, "ASMITH.SIM"
};

// roster.csv: name, dos_name, file, seed, and for a class with a bill run_cost and budget.
// CR LF lines, fields as RFC 4180 quotes them.
std::string roster_csv(const std::vector<Student>& students, uint64_t seed,
                       const std::optional<formats::RunBill>& bill = std::nullopt);
// The students of a roster.csv; false with the reason when it is not one.
bool parse_roster_csv(const std::string& text, std::vector<Student>& students, std::string& problem);
// The class's bill from a roster.csv: none when it has neither run_cost nor budget (a class
// made without a bill, or before there were bills); false with the reason when it has one
// column without the other, or a line whose numbers are not the class's two above 0.
bool parse_roster_bill(const std::string& text, std::optional<formats::RunBill>& bill, std::string& problem);

// key.csv: name, dos_name, file, then the model: intercept, every main effect and
// two-factor interaction, every square, sigma, and the active effects by name.
std::string key_csv(const std::vector<Student>& students, const std::vector<formats::SimulationFile>& models);

// A simulation file's contents; false with the reason ("there is no such file", "it is not
// a simulation file", ...) when it cannot be had.
bool read_simulation(const std::filesystem::path& path, formats::SimulationFile& simulation, std::string& problem);

// A number for a person to read: up to six significant digits, no trailing zeros.
std::string readable_number(double value);

}  // namespace classroom
