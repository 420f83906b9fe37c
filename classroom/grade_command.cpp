// grade: every student of a class set against the design file they handed in.
#include <sys/stat.h>

#include <cctype>
#include <map>
#include <unordered_set>

#include "class_files.h"
#include "commands.h"
#include "copy_check.h"
#include "counted_file.h"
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

// One of a student's files, tried.
struct TriedFile {
    // While this is false, problem holds the reason and analysis may be empty or half filled.
    bool graded = false;
    std::string problem;
    Analysis analysis;
};

// lstat looks at the entry itself, so a link is dated by its own time and not by its target's. An
// entry that cannot be examined gets 0, which ranks it as if written at the epoch.
long long entry_written(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    // Keeping the nanoseconds tells apart two files saved within the same second: 5 s and 20 ns
    // give 5000000020.
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// Three steps, each needing the one before: read the bytes, decode them, analyse the design
// against the true model. The first to fail leaves its sentence in problem and returns, so a
// caller has to test only graded.
TriedFile try_file(const fs::path& path, const formats::SimulationFile& truth) {
    TriedFile t;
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
        t.problem = path.filename().string() + ": " + t.analysis.problem;
        return t;
    }
    t.graded = true;
    return t;
}

// A choice file's text; empty when it cannot be read (a link is not followed).
std::string choice_text(const fs::path& path) {
    std::string text;
    // An empty path gives an empty text as well. Either way the choice ends up empty and the
    // newest file counts, so a bad choice file does not stop the grading.
    if (path.empty() || read_whole_file(path, text, AtALink::Refuse) != ReadResult::Ok) return "";
    return without_byte_order_mark(text);
}

// The choices that name a student's counted file: the submissions folder's lines, which are
// the teacher's, before the student's own choice file.
struct Choices {
    std::map<std::string, std::string> of_class;  // by DOS name, upper case
    std::string class_file;                       // its name as the report gives it
};

// The student's grade from their counted file (counted_file.h).
StudentGrade grade_student(const Student& student, const formats::SimulationFile* truth, const std::string& problem,
                           const std::vector<fs::path>& files, const fs::path& own_choice, const Choices& choices,
                           const fs::path& submissions) {
    StudentGrade g;
    g.student = student;
    // The status starts as NoSubmission, so nothing needs to be set here. The return also keeps an
    // empty list from counted_file, which needs at least one entry.
    if (files.empty()) return g;
    std::vector<HandIn> hand_ins;
    for (const fs::path& path : files) {
        std::error_code ec;
        // symlink_status does not follow links, so a link to a regular file is not plain. An entry
        // that cannot be examined is not plain either, and the error code keeps the call from
        // throwing.
        const fs::file_status status = fs::symlink_status(path, ec);
        hand_ins.push_back({path.filename().string(), path.lexically_relative(submissions).generic_string(),
                            fs::is_regular_file(status), entry_written(path)});
    }
    std::string choice, chosen_in;
    const auto by_class = choices.of_class.find(ascii_upper(student.stem));
    // A line for this student in the class file shuts out the student's own choice file
    // altogether. Even when that line names none of their files, the fallback is the newest file
    // and not their own choice.
    if (by_class != choices.of_class.end()) {
        choice = by_class->second;
        chosen_in = choices.class_file;
    } else if (!own_choice.empty()) {
        choice = read_own_choice(choice_text(own_choice));
        chosen_in = own_choice.lexically_relative(submissions).generic_string();
    }
    const Counted counted = counted_file(hand_ins, choice, chosen_in);
    // hand_ins was filled in the order of files, so one index serves for both lists.
    g.file = files[counted.index].string();
    g.counted_why = counted.why;
    g.counted_note = counted.note;
    for (size_t i = 0; i < files.size(); ++i)
        if (i != counted.index) g.others.push_back(files[i].string());
    // Tested after the file is chosen, so that the report still says which file counts and why
    // when it is the class set's own file that fails.
    if (!truth) {
        g.status = GradeStatus::Unreadable;
        g.problem = "the class set's " + student.file + " cannot be read (" + problem + ")";
        return g;
    }
    const TriedFile tried = try_file(files[counted.index], *truth);
    if (!tried.graded) {
        g.status = GradeStatus::Unreadable;
        g.problem = tried.problem;
        return g;
    }
    g.status = GradeStatus::Graded;
    g.analysis = tried.analysis;
    g.mark = mark_of(g.analysis);
    return g;
}

// unassigned.txt: every hand-in no student's, with the reason.
std::string unassigned_text(const std::vector<Unassigned>& unassigned) {
    std::string text = "Hand-ins of no student, graded for no one:\n";
    if (unassigned.empty()) text += "none\n";
    for (const Unassigned& u : unassigned) text += shown(u.path.string()) + ": " + u.reason + "\n";
    return text;
}

}  // namespace

// Runs in a fixed order: the roster and the two folders are checked before anything is graded,
// then the hand-ins are assigned, the models loaded and the students graded one by one. A
// student's unreadable file or model becomes a status in the grades and the run goes on; a roster,
// folder or output file that fails ends it with kExitUnreadable.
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
    // The result is not looked at, because a folder left from an earlier run is no failure; the
    // test that follows decides.
    fs::create_directory(reports, ec);
    if (!fs::is_directory(fs::symlink_status(reports, ec))) {
        err << kToolName << ": cannot write the reports: " << reports.string() << " is not a folder\n";
        return kExitUnreadable;
    }

    std::string grades = formats::csv_row(grades_header());
    // Filled by the writing calls below and read by cannot_write_report, which holds it by
    // reference.
    std::string error;
    out << "Grades of " << students.size() << " students (" << (folder / kGradesFile).string() << ", reports in "
        << reports.string() << "):\n";
    // Listed once for the whole class, each name's words looked up among the DOS names.
    const HandIns handed_in = assign_hand_ins(submissions, students);
    Choices choices;
    std::vector<std::string> notes;
    if (!handed_in.class_choice.empty()) {
        choices.class_file = handed_in.class_choice.lexically_relative(submissions).generic_string();
        std::vector<std::string> problems;
        choices.of_class = read_class_choices(choice_text(handed_in.class_choice), problems);
        // Trouble in the choice file is gathered as notes and printed after the grades, as it
        // stops no one's grading.
        for (const std::string& p : problems) notes.push_back(choices.class_file + ": " + p);
        std::unordered_set<std::string> class_stems;
        // Both sides are in upper case: read_class_choices stores its names that way, so the stems
        // must be raised too before they are compared.
        for (const Student& s : students) class_stems.insert(ascii_upper(s.stem));
        for (const auto& choice : choices.of_class)
            if (!class_stems.count(choice.first))
                notes.push_back(choices.class_file + ": " + choice.first + " is no DOS name of the class");
    }
    // Every student's model, for the copy test against the others' processes.
    std::vector<formats::SimulationFile> models(students.size());
    std::vector<std::string> model_problems(students.size());
    std::vector<const formats::SimulationFile*> readable(students.size(), nullptr);
    std::vector<std::string> stems;
    for (size_t i = 0; i < students.size(); ++i) {
        // A model that fails leaves a null in readable and its reason in model_problems. The place
        // is kept, so index i is the same student in all of these lists.
        if (read_simulation(folder / students[i].file, models[i], model_problems[i])) readable[i] = &models[i];
        stems.push_back(students[i].stem);
    }
    ModelIndex processes(readable, stems);
    // The reports are flushed to the disk together, not twice a student.
    host::FileBatch report_files(host::LinkAtName::ReplaceLink);
    const auto cannot_write_report = [&](const Student& student) {
        err << kToolName << ": cannot write the report of " << shown(student.name) << ": " << error << "\n";
        return kExitUnreadable;
    };
    for (size_t i = 0; i < students.size(); ++i) {
        const Student& student = students[i];
        StudentGrade g = grade_student(student, readable[i], model_problems[i], handed_in.files[i], handed_in.choice[i],
                                       choices, submissions);
        // The copy test needs the measured runs of a graded file; for the others g.copy stays as
        // it was made. It has to come before the row and the report, as both print its result.
        if (g.status == GradeStatus::Graded) g.copy = processes.check(i, g.analysis.measured);
        grades += formats::csv_row(grades_row(g));
        if (!report_files.add(reports / (student.stem + ".txt"), grade_report(g), error))
            return cannot_write_report(student);
        const std::string mark = std::to_string(g.mark.total);
        // The blanks line up the marks and the names: ASMITH is followed by 3, and a mark of 87
        // gets one more before it.
        out << "  " << student.stem << std::string(9 - student.stem.size(), ' ') << std::string(3 - mark.size(), ' ')
            << mark << "  " << shown(student.name) << ": " << status_text(g.status)
            << (g.problem.empty() ? "" : " (" + shown(g.problem) + ")") << "\n";
        if (g.copy.flagged) out << "            flagged: " << copy_flag_text(g) << "\n";
    }
    out << "Hand-ins of no student (" << handed_in.unassigned.size() << ", not graded; "
        << (folder / kUnassignedFile).string() << ")" << (handed_in.unassigned.empty() ? "" : ":") << "\n";
    for (const Unassigned& u : handed_in.unassigned) out << "  " << shown(u.path.string()) << ": " << u.reason << "\n";
    for (const std::string& note : notes) out << "Note: " << shown(note) << "\n";
    size_t failed = 0;
    // One report was added for each student in roster order, so the place of the failed file is
    // also the place of its student.
    if (!report_files.commit(error, failed)) return cannot_write_report(students[failed]);
    // Written after the reports are committed, so a report that fails ends the run before
    // grades.csv is replaced.
    for (const auto& [name, text] : {std::pair<const char*, std::string>{kGradesFile, grades},
                                     {kUnassignedFile, unassigned_text(handed_in.unassigned)}})
        if (!host::replace_file(folder / name, text, error, host::LinkAtName::ReplaceLink)) {
            err << kToolName << ": cannot write " << (folder / name).string() << ": " << error << "\n";
            return kExitUnreadable;
        }
    return kExitOk;
}

}  // namespace classroom
