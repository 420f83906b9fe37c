// The SQLite class database. One connection, used by one request at a time (SQLite keeps
// its own file locks between processes); each public method is one transaction.
#include "sqlite_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <mutex>
#include <stdexcept>

#include "migrations.h"

namespace classroom::server {

namespace {

// A new database file is made readable by its owner only before SQLite opens it: it holds the
// teachers' password hashes and the students' work, and SQLite gives its journal and WAL files
// the database file's permissions. An existing file keeps the permissions it has.
void create_private(const std::string& path) {
    // An empty path (SQLite's temporary database) and one that starts with a colon, such as
    // ":memory:", name no file to create.
    if (path.empty() || path[0] == ':') return;
    // O_EXCL makes the call fail on a file that exists, so its content and permissions stay
    // untouched. A failure is not reported from here: the sqlite3_open_v2 that follows in both
    // callers meets the same path and gives the reason.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// A column declared INTEGER PRIMARY KEY is SQLite's own rowid, which is why
// sqlite3_last_insert_rowid can give the id of a new row. AUTOINCREMENT also keeps the ids of
// deleted rows from being used again.
const Dialect kSqlite{"INTEGER PRIMARY KEY AUTOINCREMENT", "BLOB", "REAL"};
// How long a statement waits for a lock held by another process. In practice this is the wait at
// BEGIN IMMEDIATE; after 10 seconds the statement fails and execute() throws.
constexpr int kBusyMilliseconds = 10000;

// Carries SQLite's message. Thrown inside a transaction body it causes the rollback and goes on to
// the caller; thrown while the database is being opened it becomes the error text of
// open_sqlite_database.
struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes the name_key under which a file is stored and looked up, so "Lab.txt" and "LAB.TXT" are
// one file in a folder. Writes and lookups must both go through this function, or a stored file is
// not found again. It works byte by byte.
std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// One prepared statement, its parameters bound in order with bind().
class Statement {
public:
    // The SQL is compiled at once, so the tables it names must exist by now. On an error SQLite
    // leaves stmt_ null, so nothing is left to finalize although the destructor does not run for a
    // constructor that throws.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same sqlite3_stmt twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int64_t v) {
        // SQLite numbers parameters from 1, so index_ starts at 0 and is raised before use.
        // Columns, in the readers below, are numbered from 0.
        check(sqlite3_bind_int64(stmt_, ++index_, v));
        return *this;
    }
    Statement& bind(const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy before the call returns. Callers rely on
        // it when they bind a temporary, such as upper(name) or std::to_string(c.seed), which is
        // gone before the statement runs.
        check(sqlite3_bind_text(stmt_, ++index_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind_blob(const std::string& bytes) {
        // data() of an empty string is not a null pointer, so empty bytes are stored as a blob of
        // length zero and not as NULL.
        check(sqlite3_bind_blob(stmt_, ++index_, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind(const std::optional<int64_t>& v) {
        // One branch of the conditional is evaluated, so index_ moves on by one whether there is a
        // value or a NULL.
        check(v ? sqlite3_bind_int64(stmt_, ++index_, *v) : sqlite3_bind_null(stmt_, ++index_));
        return *this;
    }
    Statement& bind(const std::optional<double>& v) {
        check(v ? sqlite3_bind_double(stmt_, ++index_, *v) : sqlite3_bind_null(stmt_, ++index_));
        return *this;
    }
    // True while there is a row.
    bool step() {
        // Any result other than a row or the end, such as a broken constraint or a full disk,
        // becomes an exception, so false means that there are no more rows.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw DatabaseError(sqlite3_errmsg(db_));
    }
    // One step is enough for a statement that gives no rows: SQLite does all of its work in that
    // step.
    void run() { step(); }
    int64_t integer(int c) const { return sqlite3_column_int64(stmt_, c); }
    bool null(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
    std::optional<int64_t> optional_integer(int c) const {
        return null(c) ? std::nullopt : std::optional<int64_t>(integer(c));
    }
    std::optional<double> optional_real(int c) const {
        return null(c) ? std::nullopt : std::optional<double>(sqlite3_column_double(stmt_, c));
    }
    std::string text(int c) const {
        // The pointer is asked for before the length, the order SQLite advises, since reading a
        // column may convert it. The length comes from SQLite, so zero bytes inside the value are
        // kept. NULL and a blob of length zero both give an empty string; null() tells them apart.
        const void* p = sqlite3_column_blob(stmt_, c);
        return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, c)))
                 : std::string();
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
};

class SqliteDatabase : public ClassDatabase {
public:
    // Takes ownership of the connection, which the destructor closes.
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    ~SqliteDatabase() override { sqlite3_close_v2(db_); }

    void prepare() {
        execute("PRAGMA journal_mode=WAL");
        // SQLite keeps this setting per connection and not in the file, so it has to be set at
        // every opening.
        execute("PRAGMA foreign_keys=ON");
        // In WAL mode FULL syncs the log at each commit, so a committed hand-in or save survives a
        // power cut.
        execute("PRAGMA synchronous=FULL");
        // The version is read and the migrations run under one write lock. Of two processes that
        // open the database together, the second waits and then reads the version the first one
        // wrote. A migration that fails takes back those run before it in this opening.
        transaction([&] {
            execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
            int64_t current = 0;
            {
                Statement s(db_, "SELECT MAX(version) FROM schema_version");
                // MAX over an empty table still gives one row, holding NULL, and integer() reads
                // that as 0: a new database runs every migration with a version above 0.
                if (s.step()) current = s.integer(0);
            }
            for (const Migration& m : migrations()) {
                // With current at 2 and migrations 1, 2 and 3, the first two are skipped and 3 is
                // run and recorded.
                if (m.version <= current) continue;
                for (const std::string& statement : m.statements) execute(in_dialect(statement, kSqlite));
                Statement(db_, "INSERT INTO schema_version (version) VALUES (?)").bind(int64_t{m.version}).run();
            }
            // transaction() keeps the body's result in a variable, which cannot be void, so bodies
            // with nothing to give return 0.
            return 0;
        });
    }

    bool has_teacher() override {
        return transaction([&] { return Statement(db_, "SELECT 1 FROM teachers LIMIT 1").step(); });
    }

    std::optional<Id> add_teacher(const std::string& name, const std::string& hash) override {
        return transaction([&] { return insert_teacher(name, hash); });
    }

    std::optional<TeacherRecord> teacher(const std::string& name) override {
        return transaction([&]() -> std::optional<TeacherRecord> {
            Statement s(db_, "SELECT id, name, password_hash, folder FROM teachers WHERE name = ?");
            s.bind(name);
            if (!s.step()) return std::nullopt;
            return TeacherRecord{s.integer(0), s.text(1), s.text(2), s.integer(3)};
        });
    }

    void set_setup_token(const std::string& token_hash) override {
        transaction([&] {
            // Earlier tokens go first, so the token set last is the one that opens the setup.
            execute("DELETE FROM setup_tokens");
            Statement(db_, "INSERT INTO setup_tokens (token_hash) VALUES (?)").bind_blob(token_hash).run();
            return 0;
        });
    }

    bool setup_token_open(const std::string& token_hash) override {
        return transaction([&] {
            // Once a teacher exists no setup token counts as open, even one whose row is still in
            // the table.
            if (Statement(db_, "SELECT 1 FROM teachers LIMIT 1").step()) return false;
            return Statement(db_, "SELECT 1 FROM setup_tokens WHERE token_hash = ?").bind_blob(token_hash).step();
        });
    }

    std::optional<Id> add_first_teacher(const std::string& token_hash, const std::string& name,
                                        const std::string& hash) override {
        return transaction([&]() -> std::optional<Id> {
            // The checks are repeated here, under the same write lock as the insert, because an
            // earlier answer of setup_token_open may be out of date. Of two requests with the same
            // token, the second finds a teacher and gets nullopt.
            if (Statement(db_, "SELECT 1 FROM teachers LIMIT 1").step()) return std::nullopt;
            if (!Statement(db_, "SELECT 1 FROM setup_tokens WHERE token_hash = ?").bind_blob(token_hash).step())
                return std::nullopt;
            // The token is used up together with the insert: if the insert throws, the rollback
            // brings the token back.
            execute("DELETE FROM setup_tokens");
            return insert_teacher(name, hash);
        });
    }

    void add_session(const std::string& token_hash, Id teacher, const std::string& csrf, Seconds expires) override {
        transaction([&] {
            Statement(db_, "INSERT INTO sessions (token_hash, teacher, csrf, expires) VALUES (?, ?, ?, ?)")
                .bind_blob(token_hash)
                .bind(teacher)
                .bind(csrf)
                .bind(expires)
                .run();
            return 0;
        });
    }

    std::optional<SessionRecord> session(const std::string& token_hash, Seconds now) override {
        return transaction([&]() -> std::optional<SessionRecord> {
            // The comparison is strict: a session with expires 1000 is found at 999 and no longer
            // at 1000. An expired session and an unknown token both give nullopt.
            Statement s(db_,
                        "SELECT t.id, t.name, t.folder, s.csrf FROM sessions s JOIN teachers t ON t.id = s.teacher"
                        " WHERE s.token_hash = ? AND s.expires > ?");
            s.bind_blob(token_hash).bind(now);
            if (!s.step()) return std::nullopt;
            return SessionRecord{s.integer(0), s.text(1), s.integer(2), s.text(3)};
        });
    }

    void remove_session(const std::string& token_hash) override {
        transaction([&] {
            Statement(db_, "DELETE FROM sessions WHERE token_hash = ?").bind_blob(token_hash).run();
            return 0;
        });
    }

    Failures failures(const std::string& key) override {
        return transaction([&] {
            // The row is returned as stored, without regard to how old it is; the window is
            // applied in add_failure, when the next failure is counted.
            Statement s(db_, "SELECT count, since FROM login_failures WHERE key = ?");
            s.bind(key);
            return s.step() ? Failures{s.integer(0), s.integer(1)} : Failures{};
        });
    }

    void add_failure(const std::string& key, Seconds now, Seconds window) override {
        transaction([&] {
            // The first failure inserts a count of 1. Later ones either add to it or start a new
            // window, and both CASE expressions see the row as it was before the update. With
            // since 1000 and a window of 900, a failure at 1500 raises the count and keeps 1000;
            // one at 1900 sets the count to 1 and since to 1900. The window is bound twice, once
            // for each CASE.
            Statement(db_,
                      "INSERT INTO login_failures (key, count, since) VALUES (?, 1, ?) ON CONFLICT (key) DO UPDATE SET"
                      " count = CASE WHEN excluded.since - login_failures.since >= ? THEN 1 ELSE login_failures.count "
                      "+ 1 END,"
                      " since = CASE WHEN excluded.since - login_failures.since >= ? THEN excluded.since"
                      " ELSE login_failures.since END")
                .bind(key)
                .bind(now)
                .bind(window)
                .bind(window)
                .run();
            return 0;
        });
    }

    void clear_failures(const std::string& key) override {
        transaction([&] {
            Statement(db_, "DELETE FROM login_failures WHERE key = ?").bind(key).run();
            return 0;
        });
    }

    std::vector<FileRecord> files(Id folder) override {
        return transaction([&] {
            std::vector<FileRecord> list;
            // The bytes are left out, so a listing does not load the files' contents. Ordering by
            // name_key sorts without regard to upper and lower case.
            Statement s(db_, "SELECT name, version, size FROM files WHERE folder = ? ORDER BY name_key");
            s.bind(folder);
            while (s.step()) list.push_back(FileRecord{s.text(0), s.integer(1), s.integer(2), {}});
            return list;
        });
    }

    std::optional<FileRecord> file(Id folder, const std::string& name) override {
        return transaction([&] { return find_file(folder, name, true); });
    }

    // base_version is the version the caller's copy started from. If the file is at 3, a save
    // based on 3 replaces it as version 4, while one based on 2 goes beside it under a new name as
    // version 1. When no file has the name, base_version is not looked at and the save starts at
    // version 1.
    SaveResult save_file(Id folder, const std::string& name, const std::string& bytes, int64_t base_version,
                         const FolderLimits& limits, const ConflictName& conflict_name) override {
        return transaction([&] {
            SaveResult result;
            result.name = name;
            const std::optional<FileRecord> current = find_file(folder, name, false);
            if (current && current->version != base_version) {
                // A newer version is there: the save goes beside it, never over it.
                for (int k = 1;; ++k) {
                    // Names are tried with k = 1, 2, 3 and so on until one is free in the folder.
                    // conflict_name ends the search with an empty name, which is reported as
                    // FolderFull; a function that never did so would have to reach a free name at
                    // some point.
                    result.name = conflict_name(current->name, k);
                    if (result.name.empty() || !find_file(folder, result.name, false)) break;
                }
                if (result.name.empty()) return SaveResult{SaveOutcome::FolderFull, name, 0};
                result.outcome = SaveOutcome::SavedBeside;
            }
            // A save beside replaces nothing although current is set, so it counts below as one
            // more file and starts at version 1.
            const std::optional<FileRecord> replaced = result.outcome == SaveOutcome::Saved ? current : std::nullopt;
            Statement usage(db_, "SELECT COUNT(*), COALESCE(SUM(size), 0) FROM files WHERE folder = ?");
            // An aggregate without GROUP BY gives exactly one row, so the result of step() needs
            // no check. COALESCE is there because SUM over an empty folder is NULL.
            usage.bind(folder).step();
            const int64_t count = usage.integer(0) + (replaced ? 0 : 1);
            const int64_t size =
                usage.integer(1) - (replaced ? replaced->size : 0) + static_cast<int64_t>(bytes.size());
            // Both totals are those after the save, and reaching a limit exactly is allowed.
            // Replacing a 200-byte file with 300 bytes in a folder of 900 gives 900 - 200 + 300 =
            // 1000, which fits a limit of 1000. Nothing has been written yet when a save is
            // refused.
            if (count > limits.files || size > limits.bytes) return SaveResult{SaveOutcome::FolderFull, name, 0};
            result.version = replaced ? replaced->version + 1 : 1;
            // A replaced file takes the update branch, which also takes over the new spelling of
            // the name. A save beside goes in as a new row, since its name was found free in this
            // same transaction.
            Statement(db_,
                      "INSERT INTO files (folder, name, name_key, version, bytes, size) VALUES (?, ?, ?, ?, ?, ?)"
                      " ON CONFLICT (folder, name_key) DO UPDATE SET name = excluded.name, version = excluded.version,"
                      " bytes = excluded.bytes, size = excluded.size")
                .bind(folder)
                .bind(result.name)
                .bind(upper(result.name))
                .bind(result.version)
                .bind_blob(bytes)
                .bind(static_cast<int64_t>(bytes.size()))
                .run();
            return result;
        });
    }

    DeleteOutcome delete_file(Id folder, const std::string& name, int64_t base_version) override {
        return transaction([&] {
            const std::optional<FileRecord> current = find_file(folder, name, false);
            if (!current) return DeleteOutcome::Missing;
            // The version is compared in the same transaction as the DELETE, so a save cannot come
            // between them and be lost.
            if (current->version != base_version) return DeleteOutcome::Newer;
            Statement(db_, "DELETE FROM files WHERE folder = ? AND name_key = ?").bind(folder).bind(upper(name)).run();
            return DeleteOutcome::Deleted;
        });
    }

    Id add_class(const NewClass& c) override {
        return transaction([&] {
            Statement(db_,
                      "INSERT INTO classes (teacher, name, seed, deadline, run_cost, budget, template)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?)")
                .bind(c.teacher)
                .bind(c.name)
                .bind(std::to_string(c.seed))
                .bind(c.deadline)
                .bind(c.run_cost)
                .bind(c.budget)
                .bind_blob(c.template_bytes)
                .run();
            // Must be read before the loop: the inserts of folders, students and files each change
            // the connection's last row id.
            const Id class_id = sqlite3_last_insert_rowid(db_);
            int64_t position = 0;
            for (const NewStudent& s : c.students) {
                // The folder comes first because the student's row and the first file both refer
                // to its id. Should any student fail, the whole class is rolled back.
                const Id folder = new_folder();
                Statement(db_,
                          "INSERT INTO students (class, position, name, dos_name, simulation, token_hash, token_sealed,"
                          " revealed, folder) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)")
                    .bind(class_id)
                    .bind(position++)
                    .bind(s.name)
                    .bind(s.dos_name)
                    .bind_blob(s.simulation)
                    .bind_blob(s.token_hash)
                    .bind_blob(s.token_sealed)
                    .bind(folder)
                    .run();
                // The simulation is stored twice: in the student's row, and here as version 1 of a
                // file in the folder. save_file and delete_file touch the files table alone, so
                // the student's row keeps the simulation as it was handed out.
                Statement(db_,
                          "INSERT INTO files (folder, name, name_key, version, bytes, size) VALUES (?, ?, ?, 1, ?, ?)")
                    .bind(folder)
                    .bind(s.simulation_file)
                    .bind(upper(s.simulation_file))
                    .bind_blob(s.simulation)
                    .bind(static_cast<int64_t>(s.simulation.size()))
                    .run();
            }
            return class_id;
        });
    }

    std::vector<ClassRecord> classes(Id teacher) override {
        return transaction([&] {
            std::vector<ClassRecord> list;
            Statement s(db_, (std::string(kClassColumns) + " WHERE c.teacher = ? ORDER BY c.id").c_str());
            s.bind(teacher);
            while (s.step()) list.push_back(class_record(s));
            return list;
        });
    }

    std::optional<ClassRecord> class_of(Id teacher, Id class_id) override {
        return transaction([&]() -> std::optional<ClassRecord> {
            // The teacher is part of the condition, so another teacher's class gives nullopt just
            // like one that does not exist.
            Statement s(db_, (std::string(kClassColumns) + " WHERE c.teacher = ? AND c.id = ?").c_str());
            s.bind(teacher).bind(class_id);
            if (!s.step()) return std::nullopt;
            return class_record(s);
        });
    }

    std::optional<ClassRecord> class_by_id(Id class_id) override {
        return transaction([&]() -> std::optional<ClassRecord> {
            // No teacher is checked here, so a caller acting for a teacher who must own the class
            // needs class_of instead.
            Statement s(db_, (std::string(kClassColumns) + " WHERE c.id = ?").c_str());
            s.bind(class_id);
            if (!s.step()) return std::nullopt;
            return class_record(s);
        });
    }

    std::vector<StudentRecord> students(Id class_id) override {
        return transaction([&] {
            std::vector<StudentRecord> list;
            Statement s(db_, (std::string(kStudentColumns) + " WHERE class = ? ORDER BY position").c_str());
            s.bind(class_id);
            while (s.step()) list.push_back(student_record(s));
            return list;
        });
    }

    std::optional<StudentRecord> student(Id class_id, Id student_id) override {
        return transaction([&]() -> std::optional<StudentRecord> {
            Statement s(db_, (std::string(kStudentColumns) + " WHERE class = ? AND id = ?").c_str());
            s.bind(class_id).bind(student_id);
            if (!s.step()) return std::nullopt;
            return student_record(s);
        });
    }

    std::optional<StudentRecord> student_by_token(const std::string& token_hash) override {
        return transaction([&]() -> std::optional<StudentRecord> {
            Statement s(db_, (std::string(kStudentColumns) + " WHERE token_hash = ?").c_str());
            s.bind_blob(token_hash);
            if (!s.step()) return std::nullopt;
            return student_record(s);
        });
    }

    void set_deadline(Id class_id, std::optional<Seconds> deadline) override {
        transaction([&] {
            // An empty deadline is bound as NULL, which removes the one that was set.
            Statement(db_, "UPDATE classes SET deadline = ? WHERE id = ?").bind(deadline).bind(class_id).run();
            return 0;
        });
    }

    void reveal(Id class_id, std::optional<Id> student_id) override {
        transaction([&] {
            // The class stays in the condition when one student is named, so a student id from
            // another class changes nothing.
            if (student_id)
                Statement(db_, "UPDATE students SET revealed = 1 WHERE class = ? AND id = ?")
                    .bind(class_id)
                    .bind(*student_id)
                    .run();
            else
                Statement(db_, "UPDATE students SET revealed = 1 WHERE class = ?").bind(class_id).run();
            return 0;
        });
    }

    void replace_token(Id student_id, const std::string& token_hash, const std::string& token_sealed) override {
        transaction([&] {
            // The hash and the sealed token change in one statement, so they belong to the same
            // token. From the commit on, student_by_token no longer finds the student by the old
            // hash.
            Statement(db_, "UPDATE students SET token_hash = ?, token_sealed = ? WHERE id = ?")
                .bind_blob(token_hash)
                .bind_blob(token_sealed)
                .bind(student_id)
                .run();
            return 0;
        });
    }

    Id add_hand_in(const NewHandIn& h) override {
        return transaction([&] {
            Statement(db_,
                      "INSERT INTO hand_ins (student, file, bytes, at, status, mark, report, grades_row)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                .bind(h.student)
                .bind(h.file)
                .bind_blob(h.bytes)
                .bind(h.at)
                .bind(h.status)
                .bind(h.mark ? std::optional<int64_t>(*h.mark) : std::nullopt)
                .bind(h.report)
                .bind(h.grades_row)
                .run();
            return static_cast<Id>(sqlite3_last_insert_rowid(db_));
        });
    }

    std::vector<HandInRecord> hand_ins(Id student_id) override {
        return transaction([&] {
            std::vector<HandInRecord> list;
            // The columns stand in the order hand_in_record reads them. The handed-in bytes are
            // left out of the list; hand_in fetches them for a single record.
            Statement s(db_,
                        "SELECT id, student, file, at, status, mark, report, grades_row FROM hand_ins"
                        " WHERE student = ? ORDER BY id");
            s.bind(student_id);
            while (s.step()) list.push_back(hand_in_record(s));
            return list;
        });
    }

    std::optional<HandInRecord> hand_in(Id teacher, Id hand_in_id) override {
        return transaction([&]() -> std::optional<HandInRecord> {
            // The joins go from the hand-in through its student to the class, so a teacher gets
            // nullopt for a hand-in to someone else's class.
            Statement s(db_,
                        "SELECT h.id, h.student, h.file, h.at, h.status, h.mark, h.report, h.grades_row, h.bytes"
                        " FROM hand_ins h JOIN students s ON s.id = h.student JOIN classes c ON c.id = s.class"
                        " WHERE h.id = ? AND c.teacher = ?");
            s.bind(hand_in_id).bind(teacher);
            if (!s.step()) return std::nullopt;
            HandInRecord record = hand_in_record(s);
            // The bytes are the ninth column, after the eight that hand_in_record reads.
            record.bytes = s.text(8);
            return record;
        });
    }

    bool backup(const std::string& path, std::string& error) override {
        // Held for the whole copy, so no transaction of this object is under way on db_ while its
        // pages are read.
        std::lock_guard<std::mutex> lock(mutex_);
        sqlite3* copy = nullptr;
        create_private(path);
        bool ok =
            sqlite3_open_v2(path.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_backup* b = sqlite3_backup_init(copy, "main", db_, "main");
            ok = b != nullptr;
            if (b) {
                // -1 copies all remaining pages in one call, so SQLITE_DONE is the only result
                // that means a complete copy.
                ok = sqlite3_backup_step(b, -1) == SQLITE_DONE;
                sqlite3_backup_finish(b);
            }
        }
        // The backup functions leave their errors on the destination connection, and the message
        // must be taken before that connection is closed.
        if (!ok) error = copy ? sqlite3_errmsg(copy) : "cannot open the copy";
        sqlite3_close_v2(copy);
        return ok;
    }

private:
    // class_record reads these columns by position, so the two change together. The last subquery
    // counts students and not hand-ins: one student with three hand-ins adds 1.
    static constexpr const char* kClassColumns =
        "SELECT c.id, c.teacher, c.name, c.seed, c.deadline, c.run_cost, c.budget,"
        " (SELECT COUNT(*) FROM students s WHERE s.class = c.id),"
        " (SELECT COUNT(DISTINCT h.student) FROM hand_ins h JOIN students s ON s.id = h.student WHERE s.class = c.id)"
        " FROM classes c";
    // Read by position in student_record; a column added or moved here must be moved there too.
    static constexpr const char* kStudentColumns =
        "SELECT id, class, name, dos_name, simulation, token_sealed, revealed, folder FROM students";

    static ClassRecord class_record(const Statement& s) {
        ClassRecord c;
        c.id = s.integer(0);
        c.teacher = s.integer(1);
        c.name = s.text(2);
        c.seed = std::stoull(s.text(3));
        c.deadline = s.optional_integer(4);
        c.run_cost = s.optional_real(5);
        c.budget = s.optional_real(6);
        c.students = s.integer(7);
        c.handed_in = s.integer(8);
        return c;
    }
    static StudentRecord student_record(const Statement& s) {
        return StudentRecord{s.integer(0), s.integer(1), s.text(2),         s.text(3),
                             s.text(4),    s.text(5),    s.integer(6) != 0, s.integer(7)};
    }
    static HandInRecord hand_in_record(const Statement& s) {
        HandInRecord h;
        h.id = s.integer(0);
        h.student = s.integer(1);
        h.file = s.text(2);
        h.at = s.integer(3);
        h.status = s.text(4);
        if (const auto mark = s.optional_integer(5)) h.mark = static_cast<int>(*mark);
        h.report = s.text(6);
        h.grades_row = s.text(7);
        return h;
    }

    void execute(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The message is copied before it is freed, since SQLite allocated it and the
            // exception outlives it.
            const std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            throw DatabaseError(text);
        }
    }

    // The body in one transaction, taken for writing at once (no upgrade from a read lock
    // that another process could deadlock), rolled back when it throws.
    template <typename Body>
    auto transaction(Body body) -> decltype(body()) {
        // Other threads wait here for the whole transaction. This also keeps
        // sqlite3_last_insert_rowid, which belongs to the connection, from giving the id of
        // another request's insert.
        std::lock_guard<std::mutex> lock(mutex_);
        // Stands before the try because there is nothing to roll back when no transaction could be
        // started.
        execute("BEGIN IMMEDIATE");
        try {
            // Statements local to the body are finalized when it returns, before the COMMIT. A
            // COMMIT that fails is rolled back like a body that throws.
            auto result = body();
            execute("COMMIT");
            return result;
        } catch (...) {
            // Called directly and its result ignored: SQLite may already have rolled back by
            // itself, and an exception from execute() here would replace the one being passed on.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    Id new_folder() {
        execute("INSERT INTO folders DEFAULT VALUES");
        return sqlite3_last_insert_rowid(db_);
    }

    std::optional<Id> insert_teacher(const std::string& name, const std::string& hash) {
        // A name already taken gives nullopt before anything is written, so no folder is left
        // without a teacher.
        if (Statement(db_, "SELECT 1 FROM teachers WHERE name = ?").bind(name).step()) return std::nullopt;
        const Id folder = new_folder();
        Statement(db_, "INSERT INTO teachers (name, password_hash, folder) VALUES (?, ?, ?)")
            .bind(name)
            .bind(hash)
            .bind(folder)
            .run();
        return sqlite3_last_insert_rowid(db_);
    }

    std::optional<FileRecord> find_file(Id folder, const std::string& name, bool with_bytes) {
        // Without the bytes the content is not loaded, which is enough for the version checks and
        // for testing whether a name is free. The returned name is the stored spelling, which may
        // differ in case from the one asked for.
        Statement s(db_, with_bytes ? "SELECT name, version, size, bytes FROM files WHERE folder = ? AND name_key = ?"
                                    : "SELECT name, version, size FROM files WHERE folder = ? AND name_key = ?");
        s.bind(folder).bind(upper(name));
        if (!s.step()) return std::nullopt;
        return FileRecord{s.text(0), s.integer(1), s.integer(2), with_bytes ? s.text(3) : std::string()};
    }

    sqlite3* db_;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<ClassDatabase> open_sqlite_database(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    create_private(path);
    // FULLMUTEX makes SQLite guard each call on the connection; mutex_ is still needed to keep the
    // several calls of one transaction together.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open the database";
        // SQLite usually gives a handle even when opening fails, and it must be closed; closing a
        // null one does nothing.
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Set before prepare(), whose first statements can already meet a lock held by another
    // process.
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    auto database = std::make_unique<SqliteDatabase>(db);
    try {
        database->prepare();
    } catch (const std::exception& e) {
        error = e.what();
        // The connection is closed by the destructor as database goes out of scope, so closing it
        // here as well would do so twice.
        return nullptr;
    }
    return database;
}

}  // namespace classroom::server
