// make: the class set from the teacher's template and roster.
#include <random>

#include "class_files.h"
#include "commands.h"
#include "formats/csv_writer.h"
#include "host/replace_file.h"
#include "host_files.h"
#include "roster.h"
#include "seeded_random.h"
#include "variation.h"

namespace classroom {

namespace fs = std::filesystem;

namespace {

// A seed a teacher can type back: the clock's randomness, in 32 bits.
uint64_t drawn_seed() { return std::random_device{}(); }

bool write_file(const fs::path& path, const std::string& bytes, std::ostream& err) {
    std::string error;
    // Every name is the tool's own: a link planted at one is replaced, never written through.
    if (host::replace_file(path, bytes, error, host::LinkAtName::ReplaceLink)) return true;
    err << kToolName << ": cannot write " << path.string() << ": " << error << "\n";
    return false;
}

}  // namespace

int make_class_set(const fs::path& template_file, const fs::path& roster_file, const fs::path& folder,
                   std::optional<uint64_t> seed, const std::optional<formats::RunBill>& bill, std::ostream& out,
                   std::ostream& err) {
    formats::SimulationFile model;
    std::string problem;
    if (!read_simulation(template_file, model, problem)) {
        err << kToolName << ": cannot read the template " << template_file.string() << ": " << problem << "\n";
        return kExitUnreadable;
    }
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
    if (fs::exists(folder / kRosterFile, ec) || fs::exists(folder / kKeyFile, ec)) {
        err << kToolName << ": " << folder.string() << " already holds a class set (" << kRosterFile
            << "); make the new one in another folder\n";
        return kExitUnreadable;
    }
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        err << kToolName << ": cannot make the folder " << folder.string() << "\n";
        return kExitUnreadable;
    }

    const uint64_t class_seed = seed ? *seed : drawn_seed();
    const std::vector<std::string> stems = dos_stems(roster.names);
    std::vector<Student> students;
    std::vector<formats::SimulationFile> models;
    for (size_t i = 0; i < roster.names.size(); ++i) {
        const Student student{roster.names[i], stems[i], stems[i] + kSimulationExtension};
        SeededRandom random = student_random(class_seed, student.name);
        const std::string bytes = formats::encode_simulation_file(vary_template(model, random, bill));
        if (!write_file(folder / student.file, bytes, err)) return kExitUnreadable;
        // The key holds the model as the file does, in its 6-byte reals.
        formats::SimulationFile saved;
        formats::decode_simulation_file(bytes, &saved);
        students.push_back(student);
        models.push_back(saved);
    }
    if (!write_file(folder / kKeyFile, key_csv(students, models), err) ||
        !write_file(folder / kRosterFile, roster_csv(students, class_seed, bill), err))
        return kExitUnreadable;

    out << "Made " << students.size() << " simulation files in " << folder.string() << " (seed " << class_seed
        << "):\n";
    for (const Student& s : students) out << "  " << s.file << std::string(14 - s.file.size(), ' ') << s.name << "\n";
    out << kRosterFile << " lists them; " << kKeyFile << " holds the true models: keep it from the students.\n"
        << "Each student runs their file with: dravimor --run\n";
    if (bill)
        out << "Every experimental run costs " << formats::csv_number(bill->run_cost) << " of a budget of "
            << formats::csv_number(bill->budget)
            << ": each file's scenario says so, and dravimor shows the cost so far after every trial.\n";
    return kExitOk;
}

}  // namespace classroom
