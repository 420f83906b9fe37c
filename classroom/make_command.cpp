// make: the class set from the teacher's template and roster.
#include "class_files.h"
#include "class_set.h"
#include "commands.h"
#include "host/replace_file.h"
#include "host_files.h"
#include "roster.h"
#include "variation.h"

namespace classroom {

namespace fs = std::filesystem;

namespace {

// Reports its own failure on err, so a caller only has to stop and return its exit code.
bool write_file(const fs::path& path, const std::string& bytes, std::ostream& err) {
    std::string error;
    // Every name is the tool's own: a link planted at one is replaced, never written through.
    if (host::replace_file(path, bytes, error, host::LinkAtName::ReplaceLink)) return true;
    err << kToolName << ": cannot write " << path.string() << ": " << error << "\n";
    return false;
}

}  // namespace

// Checks the template, the roster and the folder in that order before anything is written, so a
// refused input leaves the disk as it was. Each refusal prints one message and returns
// kExitUnreadable.
int make_class_set(const fs::path& template_file, const fs::path& roster_file, const fs::path& folder,
                   std::optional<uint64_t> seed, std::ostream& out, std::ostream& err) {
    std::string template_bytes;
    // The template is read once: the bytes checked below are the very ones the set is made from,
    // even if the file changes meanwhile.
    const ReadResult template_read = read_whole_file(template_file, template_bytes);
    if (template_read != ReadResult::Ok) {
        err << kToolName << ": cannot read the template " << template_file.string() << ": "
            << read_problem(template_read) << "\n";
        return kExitUnreadable;
    }
    formats::SimulationFile model;
    std::string problem = simulation_bytes_problem(template_bytes, model);
    if (!problem.empty()) {
        err << kToolName << ": cannot read the template " << template_file.string() << ": " << problem << "\n";
        return kExitUnreadable;
    }
    // A file can be a well-formed simulation and still not serve as a template, hence a second
    // check with its own message.
    problem = template_problem(model);
    if (!problem.empty()) {
        err << kToolName << ": the template " << template_file.string() << " cannot be used: " << problem << "\n";
        return kExitUnreadable;
    }
    std::string roster_text;
    const ReadResult read = read_whole_file(roster_file, roster_text);
    if (read != ReadResult::Ok) {
        err << kToolName << ": cannot read the roster " << roster_file.string() << ": " << read_problem(read) << "\n";
        return kExitUnreadable;
    }
    const RosterResult roster = read_roster(roster_text);
    if (!roster.problem.empty()) {
        err << kToolName << ": the roster " << roster_file.string() << " cannot be used: " << roster.problem << "\n";
        return kExitUnreadable;
    }

    // A class set once handed out is never replaced by another.
    std::error_code ec;
    // Either file alone is enough to refuse. Simulation files alone are not: a run that stopped
    // while writing them can be repeated in the same folder, and they are then replaced.
    if (fs::exists(folder / kRosterFile, ec) || fs::exists(folder / kKeyFile, ec)) {
        err << kToolName << ": " << folder.string() << " already holds a class set (" << kRosterFile
            << "); make the new one in another folder\n";
        return kExitUnreadable;
    }
    fs::create_directories(folder, ec);
    // The outcome is judged by whether the folder is there, not by the error of
    // create_directories, so a folder that already existed will do.
    if (!fs::is_directory(folder, ec)) {
        err << kToolName << ": cannot make the folder " << folder.string() << "\n";
        return kExitUnreadable;
    }

    // The test is for the presence of a seed, not its value, so a given seed of 0 is used and not
    // drawn anew.
    const ClassSetResult made = make_class_set_from(template_bytes, roster_text, seed ? *seed : drawn_seed());
    std::vector<Student> students;
    std::vector<formats::SimulationFile> models;
    // students and models grow together, one entry each per member, so the same index means the
    // same student when the key is written.
    for (const ClassMember& member : made.set.members) {
        if (!write_file(folder / member.student.file, member.simulation, err)) return kExitUnreadable;
        students.push_back(member.student);
        models.push_back(member.model);
    }
    const uint64_t class_seed = made.set.seed;
    // The key and the roster come last, after every simulation file, so their presence marks a set
    // whose student files were all written. If the key fails, the roster is not tried.
    if (!write_file(folder / kKeyFile, key_csv(students, models), err) ||
        !write_file(folder / kRosterFile, roster_csv(students, class_seed), err))
        return kExitUnreadable;

    // Reached only once every file is written, so the count and the seed describe a complete set.
    out << "Made " << students.size() << " simulation files in " << folder.string() << " (seed " << class_seed
        << "):\n";
    for (const Student& s : students) out << "  " << s.file << std::string(14 - s.file.size(), ' ') << s.name << "\n";
    out << kRosterFile << " lists them; " << kKeyFile << " holds the true models: keep it from the students.\n"
        << "Each student runs their file with: dravimor --run\n";
    return kExitOk;
}

}  // namespace classroom
