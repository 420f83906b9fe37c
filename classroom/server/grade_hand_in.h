// The one place the class server calls the teacher's tool's grading: a hand-in graded as
// grade grades the file it counts (the copy test against the class's other processes
// included), and the lines and reports grade writes.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "class_files.h"
#include "copy_check.h"
#include "database/class_database.h"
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

// Where a hand-in stands among the student's hand-ins: the "Counted:" line's reason (empty
// for one that does not count), a note, and the others, as the report lists them.
struct HandInPlace {
    std::string why;
    std::string note;
    std::vector<std::string> others;
};

// One class's students and processes, read once: the copy test needs every one of them.
class ClassGrader {
public:
    explicit ClassGrader(const std::vector<StudentRecord>& students);

    // The student's place in the class; none when the student is not of it.
    std::optional<size_t> position(Id student) const;
    // The student's process; nullptr when it cannot be read.
    const formats::SimulationFile* model(size_t position) const { return readable_[position]; }

    HandInGrade grade(size_t position, const std::string& file_name, const std::string& bytes,
                      const HandInPlace& place);

private:
    std::unordered_map<Id, size_t> positions_;  // by the student's id
    std::vector<Student> students_;
    std::vector<formats::SimulationFile> models_;
    std::vector<const formats::SimulationFile*> readable_;
    std::mutex index_lock_;  // the index builds its grids as files come
    std::unique_ptr<ModelIndex> index_;
};

// The student as the teacher's tool names them: name, DOS name, simulation file.
Student as_student(const StudentRecord& student);

// grades.csv's header line, and the line and report of a student with nothing counting.
std::string grades_header_line();
std::string no_hand_in_row(const Student& student);
std::string no_hand_in_report(const Student& student);

}  // namespace classroom::server
