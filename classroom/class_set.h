// A class set made in memory from the template's bytes, the roster's text and a seed: what
// make writes into a folder and the class server keeps in its database, made by one code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "class_files.h"
#include "formats/simulation_file.h"

namespace classroom {

struct ClassMember {
    Student student;
    std::string simulation;         // the file's bytes, marked for run mode
    formats::SimulationFile model;  // as the file holds it (its 6-byte reals)
};

struct ClassSet {
    uint64_t seed = 0;
    std::vector<ClassMember> members;  // in the roster's order
};

// Which input a refusal is about, so each caller names it in its own words.
enum class ClassInput { Template, Roster, Bill };

struct ClassSetResult {
    ClassSet set;
    std::optional<ClassInput> refused;  // none when the set was made
    std::string problem;                // what is wrong with that input
};

// Why the bytes are no simulation file ("it is not a simulation file", "it is a damaged
// simulation file"); empty, and `simulation` filled, when they are one.
std::string simulation_bytes_problem(const std::string& bytes, formats::SimulationFile& simulation);

// The class set, every student's process drawn by the variation rule from the seed and the
// name; with a bill, each file's run-mode mark carries it.
ClassSetResult make_class_set_from(const std::string& template_bytes, const std::string& roster_text, uint64_t seed,
                                   const std::optional<formats::RunBill>& bill = std::nullopt);

// A seed a teacher can type back: the clock's randomness, in 32 bits.
uint64_t drawn_seed();
// A seed as a teacher types it: decimal digits only (leading zeros allowed), 0..2^64-1.
std::optional<uint64_t> parse_seed(const std::string& text);

}  // namespace classroom
