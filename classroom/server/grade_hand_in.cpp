#include "grade_hand_in.h"

#include "formats/csv_writer.h"
#include "formats/design_file.h"
#include "grade_report.h"

namespace classroom::server {

HandInGrade grade_hand_in(const Student& student, const formats::SimulationFile& truth, const std::string& file_name,
                          const std::string& bytes) {
    HandInGrade result;
    formats::DesignFile file;
    if (bytes.size() > formats::kMaxDesignFileBytes || !formats::decode_design_file(bytes, file)) {
        result.problem = "damaged, or another program's";
        return result;
    }
    result.design_file = true;
    StudentGrade g;
    g.student = student;
    g.file = file_name;
    g.analysis = analyse_submission(truth, file);
    if (g.analysis.problem.empty()) {
        g.status = GradeStatus::Graded;
        g.mark = mark_of(g.analysis);
        result.mark = g.mark.total;
    } else {
        g.status = GradeStatus::Unreadable;
        g.problem = file_name + ": " + g.analysis.problem;
    }
    result.status = status_text(g.status);
    result.report = grade_report(g);
    result.grades_row = formats::csv_row(grades_row(g));
    return result;
}

std::string grades_header_line() { return formats::csv_row(grades_header()); }

namespace {
StudentGrade nothing_handed_in(const Student& student) {
    StudentGrade g;
    g.student = student;
    return g;
}
}  // namespace

std::string no_hand_in_row(const Student& student) { return formats::csv_row(grades_row(nothing_handed_in(student))); }

std::string no_hand_in_report(const Student& student) { return grade_report(nothing_handed_in(student)); }

}  // namespace classroom::server
