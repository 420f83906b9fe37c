// The one place the class server calls the teacher's tool's grading: a hand-in graded as
// grade grades a file it found, and the lines and reports grade writes.
#pragma once

#include <optional>
#include <string>

#include "class_files.h"
#include "formats/simulation_file.h"

namespace classroom::server {

struct HandInGrade {
    bool design_file = false;  // false: refused, nothing to keep
    std::string problem;       // why it is no design file ("damaged, or another program's")
    std::string status;        // "graded", "unreadable"
    std::optional<int> mark;
    std::string report;
    std::string grades_row;  // its line of grades.csv, CR LF ended
};

HandInGrade grade_hand_in(const Student& student, const formats::SimulationFile& truth, const std::string& file_name,
                          const std::string& bytes);

// grades.csv's header line, and the line and report of a student with nothing counting.
std::string grades_header_line();
std::string no_hand_in_row(const Student& student);
std::string no_hand_in_report(const Student& student);

}  // namespace classroom::server
