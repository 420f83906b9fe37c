// grade: every student of a class set against the design file they handed in.
#include <sys/stat.h>

#include <algorithm>

#include "class_files.h"
#include "commands.h"
#include "formats/csv_writer.h"
#include "formats/design_file.h"
#include "grade_report.h"
#include "host/replace_file.h"
#include "host_files.h"
#include "submissions.h"
#include "utf8.h"

namespace classroom {

namespace fs = std::filesystem;

namespace {

// One of a student's files, tried: how far it got, best last.
enum class Tried { UnreadableBytes, NotGradable, WithoutEquation, WithEquation };

struct TriedFile {
    fs::path path;
    Tried result = Tried::UnreadableBytes;
    std::string problem;
    Analysis analysis;
    long long written = 0;  // nanoseconds since the epoch, of the entry itself (not a link's target)
};

long long entry_written(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

TriedFile try_file(const fs::path& path, const formats::SimulationFile& truth) {
    TriedFile t;
    t.path = path;
    t.written = entry_written(path);
    std::string bytes;
    const ReadResult read = read_whole_file(path, bytes, AtALink::Refuse);
    formats::DesignFile file;
    if (read != ReadResult::Ok) {
        t.problem = path.filename().string() + ": " + read_problem(read);
        return t;
    }
    if (!formats::decode_design_file(bytes, file)) {
        t.problem = path.filename().string() + " is not a design file (damaged, or another program's)";
        return t;
    }
    t.analysis = analyse_submission(truth, file);
    if (!t.analysis.problem.empty()) {
        t.result = Tried::NotGradable;
        t.problem = path.filename().string() + ": " + t.analysis.problem;
        return t;
    }
    t.result = t.analysis.has_equation ? Tried::WithEquation : Tried::WithoutEquation;
    return t;
}

// The student's grade from the files found: the one that got furthest, of those the one
// written last (then the last by name).
StudentGrade grade_student(const Student& student, const fs::path& folder, const SubmissionIndex& submissions) {
    StudentGrade g;
    g.student = student;
    formats::SimulationFile truth;
    std::string problem;
    const std::vector<fs::path> files = submissions.student_files(student.stem, student.name);
    if (files.empty()) return g;
    if (!read_simulation(folder / student.file, truth, problem)) {
        g.status = GradeStatus::Unreadable;
        g.file = files.back().string();
        g.problem = "the class set's " + student.file + " cannot be read (" + problem + ")";
        return g;
    }
    std::vector<TriedFile> tried;
    for (const fs::path& path : files) tried.push_back(try_file(path, truth));
    const auto best = std::max_element(tried.begin(), tried.end(), [](const TriedFile& a, const TriedFile& b) {
        if (a.result != b.result) return a.result < b.result;
        if (a.written != b.written) return a.written < b.written;
        return a.path < b.path;
    });
    g.file = best->path.string();
    for (const TriedFile& t : tried)
        if (t.path != best->path) g.others.push_back(t.path.string());
    if (best->result == Tried::UnreadableBytes || best->result == Tried::NotGradable) {
        g.status = GradeStatus::Unreadable;
        g.problem = best->problem;
        return g;
    }
    g.status = GradeStatus::Graded;
    g.analysis = best->analysis;
    g.mark = mark_of(g.analysis);
    return g;
}

}  // namespace

int grade_class(const fs::path& folder, const fs::path& submissions, std::ostream& out, std::ostream& err) {
    std::string text, problem;
    const ReadResult read = read_whole_file(folder / kRosterFile, text);
    if (read != ReadResult::Ok) {
        err << kToolName << ": cannot read " << (folder / kRosterFile).string() << ": " << read_problem(read)
            << " (make the class set with: " << kToolName << " make)\n";
        return kExitUnreadable;
    }
    std::vector<Student> students;
    if (!parse_roster_csv(text, students, problem)) {
        err << kToolName << ": " << (folder / kRosterFile).string() << " cannot be used: " << problem << "\n";
        return kExitUnreadable;
    }
    std::error_code ec;
    if (!fs::is_directory(submissions, ec)) {
        err << kToolName << ": the submissions folder " << submissions.string() << " does not exist\n";
        return kExitUnreadable;
    }
    // The reports folder is the tool's own name: a link planted there is not written through.
    const fs::path reports = folder / kReportsFolder;
    fs::create_directory(reports, ec);
    if (!fs::is_directory(fs::symlink_status(reports, ec))) {
        err << kToolName << ": cannot write the reports: " << reports.string() << " is not a folder\n";
        return kExitUnreadable;
    }

    std::string grades = formats::csv_row(grades_header());
    std::string error;
    out << "Grades of " << students.size() << " students (" << (folder / kGradesFile).string() << ", reports in "
        << reports.string() << "):\n";
    // Listed once for the whole class: each student's search is then a look-up.
    const SubmissionIndex handed_in(submissions);
    // The reports are flushed to the disk together, not twice a student.
    host::FileBatch report_files(host::LinkAtName::ReplaceLink);
    const auto cannot_write_report = [&](const Student& student) {
        err << kToolName << ": cannot write the report of " << shown(student.name) << ": " << error << "\n";
        return kExitUnreadable;
    };
    for (const Student& student : students) {
        const StudentGrade g = grade_student(student, folder, handed_in);
        grades += formats::csv_row(grades_row(g));
        if (!report_files.add(reports / (student.stem + ".txt"), grade_report(g), error))
            return cannot_write_report(student);
        const std::string mark = std::to_string(g.mark.total);
        out << "  " << student.stem << std::string(9 - student.stem.size(), ' ') << std::string(3 - mark.size(), ' ')
            << mark << "  " << shown(student.name) << ": " << status_text(g.status)
            << (g.problem.empty() ? "" : " (" + shown(g.problem) + ")") << "\n";
    }
    size_t failed = 0;
    if (!report_files.commit(error, failed)) return cannot_write_report(students[failed]);
    if (!host::replace_file(folder / kGradesFile, grades, error, host::LinkAtName::ReplaceLink)) {
        err << kToolName << ": cannot write " << (folder / kGradesFile).string() << ": " << error << "\n";
        return kExitUnreadable;
    }
    return kExitOk;
}

}  // namespace classroom
