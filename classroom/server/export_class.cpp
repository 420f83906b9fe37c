/*
 * Copies one class out of the database into a folder that grade can read. The students are taken
 * in the order the database gives them: each simulation is checked and written first, then that
 * student's hand-ins, sorted by whether they count. The loop also gathers the choice list, the
 * student list and the parsed simulations, from which the choice file, key and roster are written
 * at the end. The first failure ends the export with kExitUnreadable, and files already written
 * stay in the folder.
 */
#include "export_class.h"

#include "class_files.h"
#include "class_service.h"
#include "class_set.h"
#include "commands.h"
#include "host/replace_file.h"
#include "request_bodies.h"
#include "submissions.h"

namespace classroom::server {

namespace fs = std::filesystem;

namespace {

// "20270131T170000Z": the hand-in's time in a file name, sorting as the times do.
std::string time_in_name(Seconds at) {
    std::string text;
    // Dropping the dashes and colons turns 2027-01-31T17:00:00Z into 20270131T170000Z; a colon is
    // not allowed in Windows file names.
    for (char c : utc_time(at))
        if (c != '-' && c != ':') text += c;
    return text;
}

}  // namespace

int export_class(ClassDatabase& db, Id class_id, const fs::path& folder, std::ostream& out, std::ostream& err) {
    const std::optional<ClassRecord> c = db.class_by_id(class_id);
    if (!c) {
        err << kToolName << ": the database holds no class " << class_id << "\n";
        return kExitUnreadable;
    }
    std::error_code ec;
    // Any one of these four names refuses the folder before a byte is written, so hand-ins of two
    // exports never mix.
    if (fs::exists(folder / kRosterFile, ec) || fs::exists(folder / kKeyFile, ec) ||
        fs::exists(folder / kSubmissionsFolder, ec) || fs::exists(folder / kNotCountedFolder, ec)) {
        err << kToolName << ": " << folder.string() << " already holds a class set; export into another folder\n";
        return kExitUnreadable;
    }
    std::string error;
    // Every name is the tool's own: a link planted at one is replaced, never written through.
    const auto write = [&](const fs::path& path, const std::string& bytes) {
        // The result in ec is not looked at here: if the folder could not be made, replace_file
        // fails next and its reason is reported.
        fs::create_directories(path.parent_path(), ec);
        if (host::replace_file(path, bytes, error, host::LinkAtName::ReplaceLink)) return true;
        err << kToolName << ": cannot write " << path.string() << ": " << error << "\n";
        return false;
    };

    const std::vector<StudentRecord> records = db.students(class_id);
    std::vector<Student> students;
    // Sized up front so that models[i] belongs to students[i]; key_csv gets both lists.
    std::vector<formats::SimulationFile> models(records.size());
    std::string choices =
        "# The hand-in of each student that counts on the class server: the last before the "
        "deadline.\n";
    size_t counting = 0, not_counted = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const StudentRecord& s = records[i];
        students.push_back(Student{s.name, s.dos_name, s.dos_name + kSimulationExtension});
        const std::string problem = simulation_bytes_problem(s.simulation, models[i]);
        if (!problem.empty()) {
            err << kToolName << ": the process of " << s.dos_name << " cannot be read (" << problem << ")\n";
            return kExitUnreadable;
        }
        if (!write(folder / students.back().file, s.simulation)) return kExitUnreadable;
        for (const HandInView& v : hand_in_views(db, s, c->deadline)) {
            // A hand-in that the lookup does not find is skipped and enters neither total.
            const std::optional<HandInRecord> h = db.hand_in(c->teacher, v.record.id);
            if (!h) continue;
            if (v.counting) {
                if (!write(folder / kSubmissionsFolder / s.dos_name / h->file, h->bytes)) return kExitUnreadable;
                // The path is relative to the submissions folder: student ANNA with file work.txt
                // gives the line "ANNA ANNA/work.txt".
                choices += s.dos_name + " " + s.dos_name + "/" + h->file + "\n";
                ++counting;
            } else {
                // The time in front keeps hand-ins of the same file name from different times
                // apart, as in 20270131T170000Z-late-work.txt.
                const std::string name = time_in_name(h->at) + (v.late ? "-late-" : "-earlier-") + h->file;
                if (!write(folder / kNotCountedFolder / s.dos_name / name, h->bytes)) return kExitUnreadable;
                ++not_counted;
            }
        }
    }
    // A bill needs both the run cost and the budget; with only one of them set the roster gets
    // none.
    const std::optional<formats::RunBill> bill =
        c->run_cost && c->budget ? std::optional<formats::RunBill>(formats::RunBill{*c->run_cost, *c->budget})
                                 : std::nullopt;
    fs::create_directories(folder / kSubmissionsFolder, ec);
    // The roster comes last and || stops at the first failure, so it is written only after
    // everything else was.
    if (!write(folder / kSubmissionsFolder / kChoiceFile, choices) ||
        !write(folder / kKeyFile, key_csv(students, models)) ||
        !write(folder / kRosterFile, roster_csv(students, c->seed, bill)))
        return kExitUnreadable;
    out << "Exported the class " << c->name << " (" << students.size() << " students, seed " << c->seed << ") to "
        << folder.string() << ":\n"
        << "  " << counting << " counting hand-ins in " << (folder / kSubmissionsFolder).string() << ", named in its "
        << kChoiceFile << "\n"
        << "  " << not_counted << " earlier or late ones in " << (folder / kNotCountedFolder).string()
        << ", which grade does not read\n"
        << "Grade them with: " << kToolName << " grade " << folder.string() << " "
        << (folder / kSubmissionsFolder).string() << "\n";
    return kExitOk;
}

}  // namespace classroom::server
