/*
 * Grades one handed-in file against the student's own process and turns the outcome into a mark, a
 * report and a CSV row. The constructor reads the whole class once and builds the copy index over
 * it; position() then turns a student's id into the place that grade() expects. Students, models
 * and readable pointers are parallel vectors, so one position serves them all. The copy index is
 * shared between calls and is used under a lock.
 */
#include "grade_hand_in.h"

#include "class_set.h"
#include "commands.h"
#include "formats/csv_writer.h"
#include "formats/design_file.h"
#include "grade_report.h"

namespace classroom::server {

Student as_student(const StudentRecord& s) { return Student{s.name, s.dos_name, s.dos_name + kSimulationExtension}; }

namespace {

StudentGrade nothing_handed_in(const Student& student) {
    StudentGrade g;
    g.student = student;
    return g;
}

}  // namespace

// models_ gets its full size here and must not be resized later: readable_ points at its elements,
// and growth could move them.
ClassGrader::ClassGrader(const std::vector<StudentRecord>& students) : models_(students.size()) {
    std::vector<std::string> stems;
    for (size_t i = 0; i < students.size(); ++i) {
        positions_.emplace(students[i].id, i);
        students_.push_back(as_student(students[i]));
        stems.push_back(students[i].dos_name);
        const bool readable = simulation_bytes_problem(students[i].simulation, models_[i]).empty();
        // An unreadable process still takes its slot, as nullptr, so later students keep their
        // positions.
        readable_.push_back(readable ? &models_[i] : nullptr);
    }
    index_ = std::make_unique<ModelIndex>(readable_, stems);
}

std::optional<size_t> ClassGrader::position(Id student) const {
    const auto found = positions_.find(student);
    if (found == positions_.end()) return std::nullopt;
    return found->second;
}

HandInGrade ClassGrader::grade(size_t position, const std::string& file_name, const std::string& bytes,
                               const HandInPlace& place) {
    HandInGrade result;
    formats::DesignFile file;
    // The size is tested first, so an oversized file is never decoded. On this return design_file
    // stays false and the report and row stay empty.
    if (bytes.size() > formats::kMaxDesignFileBytes || !formats::decode_design_file(bytes, file)) {
        result.problem = "damaged, or another program's";
        return result;
    }
    result.design_file = true;
    StudentGrade g;
    // The position is not range-checked; it must come from position() for this same class.
    g.student = students_[position];
    g.file = file_name;
    g.counted_why = place.why;
    g.counted_note = place.note;
    g.others = place.others;
    const formats::SimulationFile* truth = readable_[position];
    // Without the student's process there is nothing to compare with: the file still counts as a
    // design file and gets a report and a row, but no mark.
    if (!truth) {
        g.status = GradeStatus::Unreadable;
        g.problem = "the class set's " + g.student.file + " cannot be read";
    } else {
        g.analysis = analyse_submission(*truth, file);
        if (g.analysis.problem.empty()) {
            g.status = GradeStatus::Graded;
            g.mark = mark_of(g.analysis);
            result.mark = g.mark.total;
            // The lock covers just the copy test; the analysis above runs outside it, so gradings
            // can overlap there.
            const std::lock_guard<std::mutex> hold(index_lock_);
            g.copy = index_->check(position, g.analysis.measured);
        } else {
            g.status = GradeStatus::Unreadable;
            g.problem = file_name + ": " + g.analysis.problem;
        }
    }
    result.status = status_text(g.status);
    result.report = grade_report(g);
    result.grades_row = formats::csv_row(grades_row(g));
    return result;
}

std::string grades_header_line() { return formats::csv_row(grades_header()); }

std::string no_hand_in_row(const Student& student) { return formats::csv_row(grades_row(nothing_handed_in(student))); }

std::string no_hand_in_report(const Student& student) { return grade_report(nothing_handed_in(student)); }

}  // namespace classroom::server
