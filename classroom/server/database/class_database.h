// The class server's storage: one abstract interface, so the handlers never see SQL and
// another database can stand behind it. Every method is one transaction: what it changes
// is all there or none of it is, when it returns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace classroom::server {

using Id = int64_t;
using Seconds = int64_t;  // since 1970-01-01 00:00 UTC

struct TeacherRecord {
    Id id = 0;
    std::string name;
    std::string password_hash;  // crypto_pwhash_str's text
    Id folder = 0;
};

struct SessionRecord {
    Id teacher = 0;
    std::string teacher_name;
    Id folder = 0;
    std::string csrf;
};

struct FileRecord {
    std::string name;
    int64_t version = 0;
    int64_t size = 0;
    std::string bytes;  // filled only where a method says so
};

struct NewStudent {
    std::string name, dos_name;
    std::string simulation_file, simulation;  // "ASMITH.SIM" and its bytes
    std::string token_hash, token_sealed;
};

struct NewClass {
    Id teacher = 0;
    std::string name;
    uint64_t seed = 0;
    std::optional<Seconds> deadline;
    std::optional<double> run_cost, budget;
    std::string template_bytes;
    std::vector<NewStudent> students;
};

struct ClassRecord {
    Id id = 0;
    Id teacher = 0;
    std::string name;
    uint64_t seed = 0;
    std::optional<Seconds> deadline;
    std::optional<double> run_cost, budget;
};

// A class as the teacher's list shows it. The counts are read only there: they cost a look at
// every student of the class.
struct ClassSummary {
    ClassRecord record;
    int64_t students = 0;   // how many
    int64_t handed_in = 0;  // students with at least one hand-in
};

struct StudentRecord {
    Id id = 0;
    Id class_id = 0;
    std::string name, dos_name;
    std::string simulation;  // the bytes of the student's process
    std::string token_sealed;
    bool revealed = false;
    Id folder = 0;
};

struct NewHandIn {
    Id student = 0;
    std::string file;
    std::string bytes;
    Seconds at = 0;
    std::string status;  // "graded", "unreadable"
    std::optional<int> mark;
    std::string report;
    std::string grades_row;  // the line of grades.csv this hand-in gives
};

struct HandInRecord {
    Id id = 0;
    Id student = 0;
    std::string file;
    Seconds at = 0;
    std::string status;
    std::optional<int> mark;
    std::string report;
    std::string grades_row;
    std::string bytes;  // filled only by hand_in()
};

enum class SaveOutcome { Saved, SavedBeside, FolderFull };
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    std::string name;  // where the bytes went (NAME, or NAME~K beside a newer version)
    int64_t version = 0;
};

struct FolderLimits {
    int64_t bytes = 0;  // all files of one folder together
    int64_t files = 0;
};

enum class DeleteOutcome { Deleted, Missing, Newer };

// The copy's name for a save made over a newer version: the K-th try ("NAME~K").
using ConflictName = std::function<std::string(const std::string& name, int k)>;

// Thrown by a method when the database cannot be reached (a restart, a lost connection):
// nothing of the method's change was kept, or, for a commit whose answer was lost, it may
// have been. The server answers 503 and the client tries again.
struct DatabaseUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ClassDatabase {
public:
    virtual ~ClassDatabase() = default;

    // Teachers and the one-time set-up.
    virtual bool has_teacher() = 0;
    // None when the name is taken.
    virtual std::optional<Id> add_teacher(const std::string& name, const std::string& password_hash) = 0;
    virtual std::optional<TeacherRecord> teacher(const std::string& name) = 0;
    virtual void set_setup_token(const std::string& token_hash) = 0;
    // The set-up token every server shows: the one kept already, else this one (its hash,
    // and its copy sealed under the server key). Answers the sealed copy of the kept one.
    virtual std::string keep_setup_token(const std::string& token_hash, const std::string& token_sealed) = 0;
    virtual bool setup_token_open(const std::string& token_hash) = 0;
    // The first teacher, made only while the token is the set-up token and no teacher
    // exists; the token is spent with it.
    virtual std::optional<Id> add_first_teacher(const std::string& token_hash, const std::string& name,
                                                const std::string& password_hash) = 0;

    // Sessions: kept by the hash of their cookie.
    virtual void add_session(const std::string& token_hash, Id teacher, const std::string& csrf, Seconds expires) = 0;
    virtual std::optional<SessionRecord> session(const std::string& token_hash, Seconds now) = 0;
    virtual void remove_session(const std::string& token_hash) = 0;

    // Log-in attempts that did not succeed, by key ("account:NAME", "address:IP"): how many
    // since when.
    struct Failures {
        int64_t count = 0;
        Seconds since = 0;
    };
    virtual Failures failures(const std::string& key) = 0;
    // One more attempt counted, and the count as it then is, in one step, so that attempts
    // made at once on several servers are each counted and seen; the count starts again when
    // the last window (seconds) has passed.
    virtual Failures count_attempt(const std::string& key, Seconds now, Seconds window) = 0;
    // One attempt taken back (one that was refused, or that succeeded).
    virtual void forgive_attempt(const std::string& key) = 0;
    virtual void clear_failures(const std::string& key) = 0;

    // Folders (a student's or a teacher's own): names compared without regard to case.
    virtual std::vector<FileRecord> files(Id folder) = 0;
    virtual std::optional<FileRecord> file(Id folder, const std::string& name) = 0;  // with bytes
    // Stored at `name` when the folder has no such file or its version is `base_version`;
    // otherwise beside it under the first free conflict name.
    virtual SaveResult save_file(Id folder, const std::string& name, const std::string& bytes, int64_t base_version,
                                 const FolderLimits& limits, const ConflictName& conflict_name) = 0;
    virtual DeleteOutcome delete_file(Id folder, const std::string& name, int64_t base_version) = 0;

    // Classes and their students.
    virtual Id add_class(const NewClass& new_class) = 0;
    virtual std::vector<ClassRecord> classes(Id teacher) = 0;
    virtual std::vector<ClassSummary> class_summaries(Id teacher) = 0;
    virtual std::optional<ClassRecord> class_of(Id teacher, Id class_id) = 0;
    virtual std::vector<StudentRecord> students(Id class_id) = 0;
    virtual std::optional<StudentRecord> student(Id class_id, Id student_id) = 0;
    virtual std::optional<StudentRecord> student_by_token(const std::string& token_hash) = 0;
    virtual std::optional<ClassRecord> class_by_id(Id class_id) = 0;
    virtual void set_deadline(Id class_id, std::optional<Seconds> deadline) = 0;
    // One student of the class, or all when none is named.
    virtual void reveal(Id class_id, std::optional<Id> student_id) = 0;
    virtual void replace_token(Id student_id, const std::string& token_hash, const std::string& token_sealed) = 0;

    // Hand-ins: every one kept.
    virtual Id add_hand_in(const NewHandIn& hand_in) = 0;
    virtual std::vector<HandInRecord> hand_ins(Id student_id) = 0;  // oldest first, without bytes
    // With its bytes, only when it belongs to a class of the teacher.
    virtual std::optional<HandInRecord> hand_in(Id teacher, Id hand_in_id) = 0;

    // A copy of the whole database into a new file; false with the reason.
    virtual bool backup(const std::string& path, std::string& error) = 0;
};

// "sqlite:PATH" or a bare path, or a PostgreSQL connection (a libpq URI "postgresql://..."
// or keyword string "host=... dbname=...", passed to libpq unchanged); null with the reason.
std::unique_ptr<ClassDatabase> open_database(const std::string& url, std::string& error);
// The folder a key file defaults to for this database ("" for the current folder).
std::string database_folder(const std::string& url);

}  // namespace classroom::server
