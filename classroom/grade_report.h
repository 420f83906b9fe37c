// One student's grade: what was found among the submissions, the analysis and the mark, as
// a line of grades.csv and as the short text report the student (or teacher) reads.
#pragma once

#include <string>
#include <vector>

#include "class_files.h"
#include "copy_check.h"
#include "grading.h"
#include "mark_rule.h"

namespace classroom {

enum class GradeStatus { Graded, NoSubmission, Unreadable };

struct StudentGrade {
    Student student;
    GradeStatus status = GradeStatus::NoSubmission;
    std::string file;                 // the file graded (or tried), as found
    std::vector<std::string> others;  // further files of the student that were not graded
    std::string counted_why;          // why the file graded is the one that counts
    std::string counted_note;         // a choice that could not be followed
    CopyCheck copy;
    std::string problem;  // why it is unreadable
    Analysis analysis;
    Mark mark;
};

// "graded", "no submission", "unreadable".
std::string status_text(GradeStatus status);

std::vector<std::string> grades_header();
std::vector<std::string> grades_row(const StudentGrade& grade);

std::string grade_report(const StudentGrade& grade);

// "data look like ASMITH's process (p 0.43 for ASMITH's, 1e-09 for BOKAFOR's own)"; empty
// unless the copy test flags the file.
std::string copy_flag_text(const StudentGrade& grade);

}  // namespace classroom
