// The tool's three commands and its command line. Each writes what it tells the user to
// `out`, what went wrong to `err`, and returns the exit status.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/simulation_file.h"

namespace classroom {

constexpr int kExitOk = 0;
constexpr int kExitUnreadable = 1;  // an input cannot be read or used
constexpr int kExitUsage = 2;

constexpr const char* kToolName = "kalvemont-class";

// make: one simulation file per student of the roster, roster.csv and key.csv, in a new
// folder (or one without a class set); no seed: one is drawn and reported.
int make_class_set(const std::filesystem::path& template_file, const std::filesystem::path& roster_file,
                   const std::filesystem::path& folder, std::optional<uint64_t> seed, std::ostream& out,
                   std::ostream& err);

// grade: every student of the class set in `folder` against what they handed in.
int grade_class(const std::filesystem::path& folder, const std::filesystem::path& submissions, std::ostream& out,
                std::ostream& err);

// reveal: the hidden model of one simulation file.
int reveal_model(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
// What reveal prints for a simulation file of that name.
std::string revealed_model(const std::string& file_name, const formats::SimulationFile& simulation);

// The whole tool: args without the program's name.
int run_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace classroom
