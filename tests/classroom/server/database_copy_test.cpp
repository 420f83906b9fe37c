// A class database copied whole between SQLite and PostgreSQL by the program's commands:
// migrate, backup (PostgreSQL's a SQLite file of its tables) and restore, each checked by
// what the copy holds and refused onto a database that is not empty or from a newer schema.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "database/class_database.h"
#include "secrets.h"
#include "server_fixture.h"
#include "test_postgresql.h"

namespace class_server_test {
namespace {

namespace fs = std::filesystem;
using namespace classroom::server;

// Runs the class program as a child process and judges each copy by text. fill writes known rows
// through ClassDatabase, contents turns what a reader sees into one string, and a copy passes when
// its string equals the source's. The fixture gives each test a folder for SQLite files and two
// PostgreSQL databases, and skips the test where there is no PostgreSQL. A handle on a database is
// closed, by a scope or as a temporary, before the program is run on that database.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// The arguments go through the shell as they are, so paths and URLs need quoted around them.
// Standard error is joined to the output, which lets the tests look for a refusal's words there.
// The pipe is read to its end before pclose, since a program still writing to a closed pipe would
// be stopped. A status of -1 means that the pipe did not open or the command did not exit
// normally.
ProgramRun run_program(const std::string& arguments) {
    ProgramRun run;
    FILE* pipe = ::popen(("'" + std::string(KALVEMONT_CLASS_PROGRAM) + "' " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Escapes nothing, so s must hold no single quote.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

// A class database with a row in every table, some bytes in every byte column.
void fill(ClassDatabase& db) {
    const Id teacher = *db.add_teacher("Ada Teacher", hash_password(kPassword));
    // The length 6 is given because the first byte is zero: without it the string would be built
    // empty.
    db.keep_setup_token(std::string("\0\1hash", 6), std::string("sealed\xff", 7));
    db.add_session(std::string(32, '\7'), teacher, "csrf-token", 4000000000);
    db.count_attempt("account:Eve", 1000, 900);
    NewClass c;
    c.teacher = teacher;
    c.name = "Coating 101";
    // Integers in SQLite and PostgreSQL are signed, and this seed is past the largest signed
    // 64-bit value, so a copy has to bring back all 64 bits.
    c.seed = 18446744073709551615ull;
    c.deadline = 1800000000;
    c.run_cost = 0.1;
    c.budget = 1e300;
    c.template_bytes = template_bytes();
    for (const char* name : {"Ann Smith", "Bo Li"})
        c.students.push_back(NewStudent{name, std::string("X") + name[0], std::string("X") + name[0] + ".SIM",
                                        std::string("sim\0bytes", 9) + name, std::string(name) + "-hash",
                                        std::string(name) + "-sealed"});
    const Id class_id = db.add_class(c);
    const auto students = db.students(class_id);
    db.save_file(students[0].folder, "MINE.DES", std::string("\0\x80\xff", 3), 0, FolderLimits{1 << 20, 10},
                 [](const std::string& n, int k) { return n + "~" + std::to_string(k); });
    db.add_hand_in(
        NewHandIn{students[1].id, "MINE.DES", "design bytes", 1700000000, "graded", 7, "the report\n", "row,7\n"});
    // No mark and no bytes, beside the graded row above: a missing mark must stay missing in the
    // copy and not turn into 0, which contents shows by printing - for it.
    db.add_hand_in(NewHandIn{students[1].id, "BAD.DES", "", 1700000001, "unreadable", std::nullopt, "", ""});
}

// What a reader of the database sees, in one text to compare.
std::string contents(ClassDatabase& db) {
    std::string text;
    const auto teacher = db.teacher("Ada Teacher");
    if (!teacher) return "no teacher";
    text += teacher->name + "|" + teacher->password_hash + "\n";
    const auto session = db.session(std::string(32, '\7'), 0);
    text += session ? session->csrf + "\n" : "no session\n";
    text += std::to_string(db.failures("account:Eve").count) + "\n";
    for (const ClassSummary& summary : db.class_summaries(teacher->id)) {
        // Deadline, run cost and budget are read without a check, so a class shown here must have
        // all three, as the one from fill does. std::to_string prints a double with six decimals:
        // 0.1 is compared as 0.100000.
        const ClassRecord& c = summary.record;
        text += c.name + "|" + std::to_string(c.seed) + "|" + std::to_string(*c.deadline) + "|" +
                std::to_string(*c.run_cost) + "|" + std::to_string(*c.budget) + "|" + std::to_string(summary.students) +
                "|" + std::to_string(summary.handed_in) + "\n";
        for (const StudentRecord& s : db.students(c.id)) {
            text += s.name + "|" + s.simulation + "|" + s.token_sealed + "\n";
            for (const FileRecord& f : db.files(s.folder))
                text += f.name + "=" + db.file(s.folder, f.name)->bytes + "\n";
            // The ids are part of the text, so a copy that renumbers the hand-ins does not compare
            // equal.
            for (const HandInRecord& h : db.hand_ins(s.id))
                text += std::to_string(h.id) + "|" + h.file + "|" + h.status + "|" + h.report +
                        (h.mark ? std::to_string(*h.mark) : "-") + db.hand_in(teacher->id, h.id)->bytes + "\n";
        }
    }
    return text;
}

class DatabaseCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(start_secrets());
        // The process id and the test's name keep runs side by side out of each other's folder.
        folder_ = fs::temp_directory_path() / ("kalvemont-copy-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        first_ = std::make_unique<TestPostgresql>();
        second_ = std::make_unique<TestPostgresql>();
        if (first_->url().empty()) GTEST_SKIP() << "PostgreSQL: " << first_->why();
    }
    void TearDown() override {
        first_.reset();
        second_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string sqlite(const char* name) const { return "sqlite:" + (folder_ / name).string(); }
    static std::unique_ptr<ClassDatabase> open(const std::string& url) {
        std::string error;
        auto db = open_database(url, error);
        EXPECT_TRUE(db) << error;
        return db;
    }

    fs::path folder_;
    std::unique_ptr<TestPostgresql> first_, second_;
};

TEST_F(DatabaseCopy, MigrateBackupAndRestoreCopyEverythingBetweenSqliteAndPostgresql) {
    std::string original;
    {
        auto db = open(sqlite("class.db"));
        fill(*db);
        original = contents(*db);
    }
    const ProgramRun migrated =
        run_program("migrate --from " + quoted(sqlite("class.db")) + " --to " + quoted(first_->uri()));
    ASSERT_EQ(migrated.status, 0) << migrated.output;
    EXPECT_NE(migrated.output.find("hand_ins: 2 rows, checksum "), std::string::npos) << migrated.output;
    EXPECT_EQ(contents(*open(first_->url())), original);
    // New rows on the copy are numbered after the copied ones.
    {
        auto db = open(first_->url());
        const auto students = db->students(db->classes(1)[0].id);
        const Id id = db->add_hand_in(NewHandIn{students[0].id, "NEW.DES", "x", 1, "graded", 1, "r", "row"});
        // fill leaves two hand-ins, so the next number must be above 2. A PostgreSQL sequence does
        // not move when rows are inserted with numbers of their own; unless it is set after such a
        // copy, new rows collide with the copied ones.
        EXPECT_GT(id, 2);
    }
    // Never onto a database that holds anything.
    const ProgramRun again =
        run_program("migrate --from " + quoted(sqlite("class.db")) + " --to " + quoted(first_->url()));
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.output.find("not empty"), std::string::npos) << again.output;

    // PostgreSQL's backup, restored into a new SQLite file and into an empty PostgreSQL database.
    const std::string backup = (folder_ / "pg-backup.db").string();
    const ProgramRun backed_up = run_program("backup --database " + quoted(first_->url()) + " " + quoted(backup));
    ASSERT_EQ(backed_up.status, 0) << backed_up.output;
    // Taken afresh, since the row for NEW.DES makes the copy differ from original.
    const std::string with_new = contents(*open(first_->url()));
    ASSERT_EQ(run_program("restore " + quoted(backup) + " --database " + quoted(sqlite("restored.db"))).status, 0);
    EXPECT_EQ(contents(*open(sqlite("restored.db"))), with_new);
    const ProgramRun restored = run_program("restore " + quoted(backup) + " --database " + quoted(second_->url()));
    ASSERT_EQ(restored.status, 0) << restored.output;
    EXPECT_EQ(contents(*open(second_->url())), with_new);
    // SQLite's own backup restored into PostgreSQL is the same as a migration: refused here,
    // the target being full now.
    const std::string sqlite_backup = (folder_ / "sqlite-backup.db").string();
    ASSERT_EQ(run_program("backup --database " + quoted(sqlite("class.db")) + " " + quoted(sqlite_backup)).status, 0);
    const ProgramRun onto_full =
        run_program("restore " + quoted(sqlite_backup) + " --database " + quoted(second_->url()));
    EXPECT_EQ(onto_full.status, 1);
    EXPECT_NE(onto_full.output.find("not empty"), std::string::npos) << onto_full.output;
}

TEST_F(DatabaseCopy, RestoreRefusesABackupOfANewerSchemaAndLeavesTheTargetEmpty) {
    {
        auto db = open(sqlite("class.db"));
        fill(*db);
    }
    const std::string backup = (folder_ / "newer.db").string();
    ASSERT_EQ(run_program("backup --database " + quoted(sqlite("class.db")) + " " + quoted(backup)).status, 0);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(backup.c_str(), &raw), SQLITE_OK);
    // The extra row marks the backup as coming from schema 999 while its tables stay as they were,
    // so the version alone must cause the refusal.
    ASSERT_EQ(sqlite3_exec(raw, "INSERT INTO schema_version (version) VALUES (999)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    for (const std::string& target : {first_->url(), sqlite("empty.db")}) {
        const ProgramRun refused = run_program("restore " + quoted(backup) + " --database " + quoted(target));
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.output.find("newer schema"), std::string::npos) << refused.output;
    }
    // The backup holds Ada Teacher, so a teacher found here would mean that rows were copied
    // before the version was looked at.
    auto db = open(first_->url());
    EXPECT_FALSE(db->has_teacher());
    // SQLite by default creates a missing file when it opens one, so a mistyped path must be
    // refused and not restored as an empty backup.
    const ProgramRun not_a_backup =
        run_program("restore " + quoted(backup + ".missing") + " --database " + quoted(sqlite("x.db")));
    EXPECT_EQ(not_a_backup.status, 1);
}

}  // namespace
}  // namespace class_server_test
