// The class database over an SQL store: every statement written once, for SQLite and
// PostgreSQL alike, with bound parameters only; each public method one transaction.
#include "sql_class_database.h"
#include "utf8.h"

#include <algorithm>
#include <cctype>

namespace classroom::server {

namespace {

// Carries most operations as a lambda handed to reading, transaction or in_folder, which choose
// the kind of store transaction and hand the lambda's result back. A store may run a lambda again
// after a conflict, so a lambda must build its result afresh each time and change nothing outside
// the Sql it is given. Rows become records in a few shared readers that go by column position, so
// a SELECT list and its reader change together. Files are found by folder and upper-cased name,
// and a version number decides whether a save or delete may touch them. open_class_database runs
// the migrations before it hands the object out.
class SqlClassDatabase : public ClassDatabase {
public:
    explicit SqlClassDatabase(std::unique_ptr<SqlStore> store) : store_(std::move(store)) {}

    // Must succeed before any other method is called, since their statements name tables and
    // columns that the migrations make.
    void prepare() { bring_up_to_date(*store_); }

    SqlStore& store() { return *store_; }

    bool has_teacher() override {
        return reading([&](Sql& sql) { return sql.statement("SELECT 1 FROM teachers LIMIT 1").step(); });
    }

    std::optional<Id> add_teacher(const std::string& name, const std::string& hash) override {
        // Empty when the name is taken; insert_teacher then writes nothing.
        return transaction([&](Sql& sql) { return insert_teacher(sql, name, hash); });
    }

    std::optional<TeacherRecord> teacher(const std::string& name) override {
        return reading([&](Sql& sql) -> std::optional<TeacherRecord> {
            auto s = sql.statement("SELECT id, name, password_hash, folder FROM teachers WHERE name = ?");
            s.bind(name);
            if (!s.step()) return std::nullopt;
            return TeacherRecord{s.integer(0), s.text(1), s.text(2), s.integer(3)};
        });
    }

    void set_setup_token(const std::string& token_hash) override {
        transaction([&](Sql& sql) {
            // Clearing the table first leaves a single token. The new row has no sealed form, so a
            // later keep_setup_token does not count it as kept and replaces it.
            sql.execute("DELETE FROM setup_tokens");
            sql.statement("INSERT INTO setup_tokens (token_hash) VALUES (?)").bind_blob(token_hash).run();
            // The helper keeps the lambda's result in an optional, which cannot hold void, so a
            // lambda with nothing to tell returns a 0 that is not read.
            return 0;
        });
    }

    std::string keep_setup_token(const std::string& token_hash, const std::string& token_sealed) override {
        return transaction([&](Sql& sql) {
            // The first caller wins. If one server stored hash A with seal A, a second one
            // offering B gets seal A back and B is not stored, so the caller must go on with the
            // returned value and not with its own argument.
            auto kept = sql.statement("SELECT token_sealed FROM setup_tokens WHERE token_sealed IS NOT NULL");
            if (kept.step()) return kept.text(0);
            // What is left here has no sealed form and cannot be shown again, so it gives way to
            // the new token.
            sql.execute("DELETE FROM setup_tokens");
            sql.statement("INSERT INTO setup_tokens (token_hash, token_sealed) VALUES (?, ?)")
                .bind_blob(token_hash)
                .bind_blob(token_sealed)
                .run();
            return token_sealed;
        });
    }

    bool setup_token_open(const std::string& token_hash) override {
        return reading([&](Sql& sql) {
            // A teacher closes the set-up even if a token row is still there: add_teacher does not
            // remove it.
            if (sql.statement("SELECT 1 FROM teachers LIMIT 1").step()) return false;
            return sql.statement("SELECT 1 FROM setup_tokens WHERE token_hash = ?").bind_blob(token_hash).step();
        });
    }

    std::optional<Id> add_first_teacher(const std::string& token_hash, const std::string& name,
                                        const std::string& hash) override {
        return transaction([&](Sql& sql) -> std::optional<Id> {
            // The check and the insert share one transaction, so two requests with the same token
            // cannot both make a first teacher: on PostgreSQL the one that conflicts is run again
            // and then finds a teacher here.
            if (sql.statement("SELECT 1 FROM teachers LIMIT 1").step()) return std::nullopt;
            if (!sql.statement("SELECT 1 FROM setup_tokens WHERE token_hash = ?").bind_blob(token_hash).step())
                return std::nullopt;
            // The token goes in the same transaction that adds the teacher, so it works once, and
            // it is still there if the insert fails.
            sql.execute("DELETE FROM setup_tokens");
            return insert_teacher(sql, name, hash);
        });
    }

    void add_session(const std::string& token_hash, Id teacher, const std::string& csrf, Seconds expires) override {
        transaction([&](Sql& sql) {
            sql.statement("INSERT INTO sessions (token_hash, teacher, csrf, expires) VALUES (?, ?, ?, ?)")
                .bind_blob(token_hash)
                .bind(teacher)
                .bind(csrf)
                .bind(expires)
                .run();
            return 0;
        });
    }

    std::optional<SessionRecord> session(const std::string& token_hash, Seconds now) override {
        return reading([&](Sql& sql) -> std::optional<SessionRecord> {
            // A session ends at the very second it expires: with expires 1000 it is found at 999
            // and no longer at 1000. The join reads the teacher's present name and folder, not a
            // copy from the time of login.
            auto s = sql.statement(
                "SELECT t.id, t.name, t.folder, s.csrf FROM sessions s JOIN teachers t ON t.id = s.teacher"
                " WHERE s.token_hash = ? AND s.expires > ?");
            s.bind_blob(token_hash).bind(now);
            if (!s.step()) return std::nullopt;
            return SessionRecord{s.integer(0), s.text(1), s.integer(2), s.text(3)};
        });
    }

    void remove_session(const std::string& token_hash) override {
        transaction([&](Sql& sql) {
            sql.statement("DELETE FROM sessions WHERE token_hash = ?").bind_blob(token_hash).run();
            return 0;
        });
    }

    Failures failures(const std::string& key) override {
        // The row comes back as stored, even when its window has long passed; only count_attempt
        // starts a new window. A key with no row gives a default Failures.
        return reading([&](Sql& sql) {
            auto s = sql.statement("SELECT count, since FROM login_failures WHERE key = ?");
            s.bind(key);
            return s.step() ? Failures{s.integer(0), s.integer(1)} : Failures{};
        });
    }

    Failures count_attempt(const std::string& key, Seconds now, Seconds window) override {
        return transaction([&](Sql& sql) {
            // Counting and reading are one statement, so parallel attempts cannot both read the
            // same old count. Here excluded.since is `now`. With a window of 60 and a stored count
            // of 3 since 100, an attempt at 150 gives 4 since 100, and one at 160 gives 1 since
            // 160.
            auto s = sql.statement(
                "INSERT INTO login_failures (key, count, since) VALUES (?, 1, ?) ON CONFLICT (key) DO UPDATE SET"
                " count = CASE WHEN excluded.since - login_failures.since >= ? THEN 1 ELSE login_failures.count "
                "+ 1 END,"
                " since = CASE WHEN excluded.since - login_failures.since >= ? THEN excluded.since"
                " ELSE login_failures.since END"
                " RETURNING count, since");
            // The window is bound twice because both CASEs test it. Both see the row as it was
            // before the update, so count and since start over together or not at all.
            s.bind(key).bind(now).bind(window).bind(window);
            return s.step() ? Failures{s.integer(0), s.integer(1)} : Failures{};
        });
    }

    void forgive_attempt(const std::string& key) override {
        transaction([&](Sql& sql) {
            // The test on count keeps it from going below zero, and a key without a row is left
            // alone. The start of the window does not move.
            sql.statement("UPDATE login_failures SET count = count - 1 WHERE key = ? AND count > 0").bind(key).run();
            return 0;
        });
    }

    void clear_failures(const std::string& key) override {
        transaction([&](Sql& sql) {
            // With the row gone, the next attempt inserts a fresh one with count 1 and its own
            // start.
            sql.statement("DELETE FROM login_failures WHERE key = ?").bind(key).run();
            return 0;
        });
    }

    std::vector<FileRecord> files(Id folder) override {
        return reading([&](Sql& sql) {
            std::vector<FileRecord> list;
            // The contents stay in the database: a listing carries names, versions and sizes, with
            // empty bytes.
            auto s = sql.statement("SELECT name, version, size FROM files WHERE folder = ?");
            s.bind(folder);
            while (s.step()) list.push_back(FileRecord{s.text(0), s.integer(1), s.integer(2), {}});
            // In byte order of the names as DOS compares them, whatever collation the
            // database was made with.
            std::sort(list.begin(), list.end(), [](const FileRecord& a, const FileRecord& b) {
                // Upper-casing both sides changes more than letters: "_" sorts after "B" but
                // before "b", so AB comes before A_1 however either name is typed.
                return ascii_upper(a.name) < ascii_upper(b.name);
            });
            return list;
        });
    }

    std::optional<FileRecord> file(Id folder, const std::string& name) override {
        return reading([&](Sql& sql) { return find_file(sql, folder, name, true); });
    }

    // base_version is the version the caller's copy was made from. If it matches the stored file,
    // that file is overwritten; if it differs, the bytes go under another name; if there is no
    // such file, a new one starts at version 1 whatever base_version says. The checks and the
    // write rely on the folder's lock, which in_folder takes first.
    SaveResult save_file(Id folder, const std::string& name, const std::string& bytes, int64_t base_version,
                         const FolderLimits& limits, const ConflictName& conflict_name) override {
        return in_folder(folder, [&](Sql& sql) {
            SaveResult result;
            result.name = name;
            const std::optional<FileRecord> current = find_file(sql, folder, name, false);
            if (current && current->version != base_version) {
                // A newer version is there: the save goes beside it, never over it.
                for (int k = 1;; ++k) {
                    // Tries k = 1, 2, 3 and so on until a name is free in the folder, built from
                    // the stored spelling and not the one asked for. An empty name from
                    // conflict_name means there are no more to try and ends the loop. The lock
                    // keeps the chosen name free until the insert below.
                    result.name = conflict_name(current->name, k);
                    if (result.name.empty() || !find_file(sql, folder, result.name, false)) break;
                }
                if (result.name.empty()) return SaveResult{SaveOutcome::FolderFull, name, 0};
                result.outcome = SaveOutcome::SavedBeside;
            }
            // Set only for an overwrite. A save beside leaves the current file in place, so that
            // file must still count in full against the limits.
            const std::optional<FileRecord> replaced = result.outcome == SaveOutcome::Saved ? current : std::nullopt;
            // The usage as it would be after the save. With 3 files of 900 bytes in all,
            // overwriting a 200-byte file with 250 bytes gives 3 files and 950 bytes; saving the
            // same bytes beside it gives 4 files and 1150 bytes.
            auto usage = sql.statement("SELECT COUNT(*), COALESCE(SUM(size), 0) FROM files WHERE folder = ?");
            // An aggregate gives one row even for an empty folder, so the step needs no check;
            // COALESCE turns the NULL sum of no rows into 0.
            usage.bind(folder).step();
            const int64_t count = usage.integer(0) + (replaced ? 0 : 1);
            const int64_t size =
                usage.integer(1) - (replaced ? replaced->size : 0) + static_cast<int64_t>(bytes.size());
            // Reaching a limit exactly is allowed. A refusal comes before anything is written and
            // reports the name asked for with version 0.
            if (count > limits.files || size > limits.bytes) return SaveResult{SaveOutcome::FolderFull, name, 0};
            result.version = replaced ? replaced->version + 1 : 1;
            // An overwrite takes the ON CONFLICT branch, which also stores the new spelling:
            // saving "Notes.txt" over "NOTES.TXT" changes the name shown but not the key. A new or
            // beside name takes the plain insert.
            sql.statement(
                   "INSERT INTO files (folder, name, name_key, version, bytes, size) VALUES (?, ?, ?, ?, ?, ?)"
                   " ON CONFLICT (folder, name_key) DO UPDATE SET name = excluded.name, version = excluded.version,"
                   " bytes = excluded.bytes, size = excluded.size")
                .bind(folder)
                .bind(result.name)
                .bind(ascii_upper(result.name))
                .bind(result.version)
                .bind_blob(bytes)
                .bind(static_cast<int64_t>(bytes.size()))
                .run();
            return result;
        });
    }

    DeleteOutcome delete_file(Id folder, const std::string& name, int64_t base_version) override {
        return in_folder(folder, [&](Sql& sql) {
            const std::optional<FileRecord> current = find_file(sql, folder, name, false);
            if (!current) return DeleteOutcome::Missing;
            // Any difference counts as Newer, so a file changed since the caller last saw it is
            // kept.
            if (current->version != base_version) return DeleteOutcome::Newer;
            sql.statement("DELETE FROM files WHERE folder = ? AND name_key = ?")
                .bind(folder)
                .bind(ascii_upper(name))
                .run();
            return DeleteOutcome::Deleted;
        });
    }

    Id add_class(const NewClass& c) override {
        // The class, its students, their folders and first files are one transaction, so a failure
        // part way leaves none of them. The lambda reads from `c` without moving anything out of
        // it, since a second run needs it whole.
        return transaction([&](Sql& sql) {
            auto insert = sql.statement(
                "INSERT INTO classes (teacher, name, seed, deadline, run_cost, budget, template)"
                " VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id");
            insert.bind(c.teacher)
                .bind(c.name)
                .bind(std::to_string(c.seed))
                .bind(c.deadline)
                .bind(c.run_cost)
                .bind(c.budget)
                .bind_blob(c.template_bytes)
                .step();
            const Id class_id = insert.integer(0);
            // Declared inside the lambda so that a second run counts from 0 again. Students keep
            // the order of the list, which students() sorts by.
            int64_t position = 0;
            for (const NewStudent& s : c.students) {
                // The folder comes first because the student's row refers to its id.
                const Id folder = new_folder(sql);
                sql.statement(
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
                // The simulation is stored twice: in the student's row, and here as an ordinary
                // file at version 1 that later saves may replace without touching the row. The
                // folder was made just above, so no name in it can clash.
                sql.statement(
                       "INSERT INTO files (folder, name, name_key, version, bytes, size) VALUES (?, ?, ?, 1, ?, ?)")
                    .bind(folder)
                    .bind(s.simulation_file)
                    .bind(ascii_upper(s.simulation_file))
                    .bind_blob(s.simulation)
                    .bind(static_cast<int64_t>(s.simulation.size()))
                    .run();
            }
            return class_id;
        });
    }

    std::vector<ClassRecord> classes(Id teacher) override {
        return reading([&](Sql& sql) {
            std::vector<ClassRecord> list;
            auto s = sql.statement(
                (std::string(kClassColumns) + kFromClasses + " WHERE c.teacher = ? ORDER BY c.id").c_str());
            s.bind(teacher);
            while (s.step()) list.push_back(class_record(s));
            return list;
        });
    }

    std::vector<ClassSummary> class_summaries(Id teacher) override {
        return reading([&](Sql& sql) {
            std::vector<ClassSummary> list;
            // Each subquery counts for the class of the outer row. EXISTS counts a student once
            // however many hand-ins there are: with 25 students of whom 3 handed in twice and the
            // rest not at all, the counts are 25 and 3.
            auto s = sql.statement((std::string(kClassColumns) +
                                    ", (SELECT COUNT(*) FROM students s WHERE s.class = c.id),"
                                    " (SELECT COUNT(*) FROM students s WHERE s.class = c.id"
                                    " AND EXISTS (SELECT 1 FROM hand_ins h WHERE h.student = s.id))" +
                                    kFromClasses + " WHERE c.teacher = ? ORDER BY c.id")
                                       .c_str());
            s.bind(teacher);
            while (s.step()) list.push_back(ClassSummary{class_record(s), s.integer(7), s.integer(8)});
            return list;
        });
    }

    std::optional<ClassRecord> class_of(Id teacher, Id class_id) override {
        return reading([&](Sql& sql) -> std::optional<ClassRecord> {
            // The teacher is part of the condition, so another teacher's class looks the same as
            // one that does not exist.
            auto s = sql.statement(
                (std::string(kClassColumns) + kFromClasses + " WHERE c.teacher = ? AND c.id = ?").c_str());
            s.bind(teacher).bind(class_id);
            if (!s.step()) return std::nullopt;
            return class_record(s);
        });
    }

    std::optional<ClassRecord> class_by_id(Id class_id) override {
        return reading([&](Sql& sql) -> std::optional<ClassRecord> {
            // Finds the class whoever its teacher is; a caller acting for a teacher needs class_of
            // instead.
            auto s = sql.statement((std::string(kClassColumns) + kFromClasses + " WHERE c.id = ?").c_str());
            s.bind(class_id);
            if (!s.step()) return std::nullopt;
            return class_record(s);
        });
    }

    std::vector<StudentRecord> students(Id class_id) override {
        return reading([&](Sql& sql) {
            std::vector<StudentRecord> list;
            auto s = sql.statement((std::string(kStudentColumns) + " WHERE class = ? ORDER BY position").c_str());
            s.bind(class_id);
            while (s.step()) list.push_back(student_record(s));
            return list;
        });
    }

    std::optional<StudentRecord> student(Id class_id, Id student_id) override {
        return reading([&](Sql& sql) -> std::optional<StudentRecord> {
            // The id alone would find the student, but asking for the class too gives nothing for
            // a student of another class.
            auto s = sql.statement((std::string(kStudentColumns) + " WHERE class = ? AND id = ?").c_str());
            s.bind(class_id).bind(student_id);
            if (!s.step()) return std::nullopt;
            return student_record(s);
        });
    }

    std::optional<StudentRecord> student_by_token(const std::string& token_hash) override {
        return reading([&](Sql& sql) -> std::optional<StudentRecord> {
            // The hash is UNIQUE in the table, so at most one student matches.
            auto s = sql.statement((std::string(kStudentColumns) + " WHERE token_hash = ?").c_str());
            s.bind_blob(token_hash);
            if (!s.step()) return std::nullopt;
            return student_record(s);
        });
    }

    void set_deadline(Id class_id, std::optional<Seconds> deadline) override {
        transaction([&](Sql& sql) {
            // An empty deadline is bound as NULL, which takes the deadline away.
            sql.statement("UPDATE classes SET deadline = ? WHERE id = ?").bind(deadline).bind(class_id).run();
            return 0;
        });
    }

    void reveal(Id class_id, std::optional<Id> student_id) override {
        transaction([&](Sql& sql) {
            // Without a student the whole class is revealed. With one, the class must match too,
            // or no row changes.
            if (student_id)
                sql.statement("UPDATE students SET revealed = 1 WHERE class = ? AND id = ?")
                    .bind(class_id)
                    .bind(*student_id)
                    .run();
            else
                sql.statement("UPDATE students SET revealed = 1 WHERE class = ?").bind(class_id).run();
            return 0;
        });
    }

    void replace_token(Id student_id, const std::string& token_hash, const std::string& token_sealed) override {
        transaction([&](Sql& sql) {
            // Both forms change in one statement, so the hash that student_by_token looks for and
            // the sealed token that student records carry stay a pair. From then on the old hash
            // finds nobody.
            sql.statement("UPDATE students SET token_hash = ?, token_sealed = ? WHERE id = ?")
                .bind_blob(token_hash)
                .bind_blob(token_sealed)
                .bind(student_id)
                .run();
            return 0;
        });
    }

    Id add_hand_in(const NewHandIn& h) override {
        return transaction([&](Sql& sql) {
            // Each hand-in is a new row, so earlier ones by the same student stay.
            return sql
                .statement(
                    "INSERT INTO hand_ins (student, file, bytes, at, status, mark, report, grades_row)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id")
                .bind(h.student)
                .bind(h.file)
                .bind_blob(h.bytes)
                .bind(h.at)
                .bind(h.status)
                .bind(h.mark ? std::optional<int64_t>(*h.mark) : std::nullopt)
                .bind(h.report)
                .bind(h.grades_row)
                .returned_id();
        });
    }

    std::vector<HandInRecord> hand_ins(Id student_id) override {
        return reading([&](Sql& sql) {
            std::vector<HandInRecord> list;
            // The bytes are not selected, so a long history stays cheap to list; hand_in fetches
            // them for a single hand-in.
            auto s = sql.statement(
                "SELECT id, student, file, at, status, mark, report, grades_row FROM hand_ins"
                " WHERE student = ? ORDER BY id");
            s.bind(student_id);
            while (s.step()) list.push_back(hand_in_record(s));
            return list;
        });
    }

    std::optional<HandInRecord> hand_in(Id teacher, Id hand_in_id) override {
        return reading([&](Sql& sql) -> std::optional<HandInRecord> {
            // The joins climb from the hand-in through its student to the class, so the row is
            // found only when that class belongs to the teacher. The bytes come last, at column 8,
            // which leaves columns 0 to 7 as hand_in_record expects them.
            auto s = sql.statement(
                "SELECT h.id, h.student, h.file, h.at, h.status, h.mark, h.report, h.grades_row, h.bytes"
                " FROM hand_ins h JOIN students s ON s.id = h.student JOIN classes c ON c.id = s.class"
                " WHERE h.id = ? AND c.teacher = ?");
            s.bind(hand_in_id).bind(teacher);
            if (!s.step()) return std::nullopt;
            HandInRecord record = hand_in_record(s);
            record.bytes = s.text(8);
            return record;
        });
    }

    bool backup(const std::string& path, std::string& error) override { return store_->backup(path, error); }

private:
    // Kept apart from the FROM so that class_summaries can add its counts between the two.
    // class_record reads these columns by position, from 0 to 6, so a new column here shifts the
    // counts as well.
    static constexpr const char* kClassColumns =
        "SELECT c.id, c.teacher, c.name, c.seed, c.deadline, c.run_cost, c.budget";
    static constexpr const char* kFromClasses = " FROM classes c";
    // student_record reads these by position. The token's hash is left out: it is used for finding
    // a student, not handed back in the record.
    static constexpr const char* kStudentColumns =
        "SELECT id, class, name, dos_name, simulation, token_sealed, revealed, folder FROM students";

    static ClassRecord class_record(const Statement& s) {
        ClassRecord c;
        c.id = s.integer(0);
        c.teacher = s.integer(1);
        c.name = s.text(2);
        // Undoes the to_string in add_class; std::stoull throws if the text does not start with a
        // number.
        c.seed = std::stoull(s.text(3));
        // NULL in any of these three columns becomes an empty optional, so "not set" stays apart
        // from 0.
        c.deadline = s.optional_integer(4);
        c.run_cost = s.optional_real(5);
        c.budget = s.optional_real(6);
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
        // A NULL mark leaves the record without one, which is not the same as a mark of 0.
        if (const auto mark = s.optional_integer(5)) h.mark = static_cast<int>(*mark);
        h.report = s.text(6);
        h.grades_row = s.text(7);
        return h;
    }

    // The body in one transaction of the store, its result handed back.
    template <typename Body>
    auto transaction(Body body) -> decltype(body(std::declval<Sql&>())) {
        // An optional lets the result type do without a default constructor, and lets a second run
        // of the body simply overwrite what the first one left.
        std::optional<decltype(body(std::declval<Sql&>()))> result;
        store_->transaction([&](Sql& sql) { result = body(sql); });
        // Reached only after the store's transaction has returned; if it throws, the exception
        // passes through and no result from unfinished work gets out.
        return std::move(*result);
    }

    // The body in one transaction that only reads.
    template <typename Body>
    auto reading(Body body) -> decltype(body(std::declval<Sql&>())) {
        std::optional<decltype(body(std::declval<Sql&>()))> result;
        // For bodies that only select: PostgreSQL opens this transaction READ ONLY and refuses a
        // write in it. All statements of one body see the same snapshot there, so a check and the
        // lookup after it agree.
        store_->read([&](Sql& sql) { result = body(sql); });
        return std::move(*result);
    }

    // The body in one transaction that holds the folder's lock from its first statement.
    template <typename Body>
    auto in_folder(Id folder, Body body) -> decltype(body(std::declval<Sql&>())) {
        std::optional<decltype(body(std::declval<Sql&>()))> result;
        store_->folder_transaction([&](Sql& sql) {
            // The lock must come before the body's first read. Say two saves both start from
            // version 4: the first writes version 5, the second waits here, then reads 5, sees
            // that it differs from 4 and saves beside. Reading before the lock would let both take
            // version 5.
            sql.statement(sql.dialect().lock_folder).bind(folder).run();
            result = body(sql);
        });
        return std::move(*result);
    }

    static Id new_folder(Sql& sql) {
        // The table has nothing but its id, hence DEFAULT VALUES. It runs in the caller's
        // transaction, so a folder whose owner is not stored in the end is rolled back too.
        auto s = sql.statement("INSERT INTO folders DEFAULT VALUES RETURNING id");
        s.step();
        return s.integer(0);
    }

    static std::optional<Id> insert_teacher(Sql& sql, const std::string& name, const std::string& hash) {
        // Looking first turns a taken name into an empty result instead of a UNIQUE error, and
        // doing so before new_folder means no folder is made for a teacher who is not added.
        if (sql.statement("SELECT 1 FROM teachers WHERE name = ?").bind(name).step()) return std::nullopt;
        const Id folder = new_folder(sql);
        return sql.statement("INSERT INTO teachers (name, password_hash, folder) VALUES (?, ?, ?) RETURNING id")
            .bind(name)
            .bind(hash)
            .bind(folder)
            .returned_id();
    }

    // Matches without regard to ASCII case through name_key, but gives the name back as it was
    // stored. with_bytes is false where only the version and size matter, which spares reading the
    // contents; the record's bytes are then empty.
    static std::optional<FileRecord> find_file(Sql& sql, Id folder, const std::string& name, bool with_bytes) {
        auto s =
            sql.statement(with_bytes ? "SELECT name, version, size, bytes FROM files WHERE folder = ? AND name_key = ?"
                                     : "SELECT name, version, size FROM files WHERE folder = ? AND name_key = ?");
        s.bind(folder).bind(ascii_upper(name));
        if (!s.step()) return std::nullopt;
        return FileRecord{s.text(0), s.integer(1), s.integer(2), with_bytes ? s.text(3) : std::string()};
    }

    std::unique_ptr<SqlStore> store_;
};

}  // namespace

int64_t schema_version(Sql& sql) {
    // MAX over an empty table still gives one row, holding NULL, so the null test is what makes a
    // new database version 0. The table itself must already exist.
    auto s = sql.statement("SELECT MAX(version) FROM schema_version");
    return s.step() && !s.null(0) ? s.integer(0) : 0;
}

void bring_up_to_date(SqlStore& store) {
    // The version is read inside store.migrate, not before it: on PostgreSQL a server that waited
    // for the lock then sees the version the other one left and has nothing to do.
    store.migrate([&](Sql& sql) {
        sql.execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        const int64_t current = schema_version(sql);
        // Thrown before any migration runs, so an older program leaves a newer database's tables
        // as they are.
        if (current > newest_schema_version())
            throw DatabaseError("the database has a newer schema (version " + std::to_string(current) +
                                ") than this program knows (" + std::to_string(newest_schema_version()) + ")");
        // Relies on the list being in ascending order. A database at version 1 skips the first
        // entry, runs 2 and 3 and ends with the rows 1, 2 and 3, of which schema_version takes the
        // highest; a new one runs all of them.
        for (const Migration& m : migrations()) {
            if (m.version <= current) continue;
            for (const std::string& statement : m.statements) sql.execute(in_dialect(statement, sql.dialect()));
            // Recorded in the same transaction as the statements, so a migration that fails is not
            // marked as done.
            sql.statement("INSERT INTO schema_version (version) VALUES (?)").bind(m.version).run();
        }
    });
}

std::unique_ptr<ClassDatabase> open_class_database(std::unique_ptr<SqlStore> store, std::string& error) {
    auto database = std::make_unique<SqlClassDatabase>(std::move(store));
    try {
        // A failure here, such as a newer schema or a lost connection, becomes the error text and
        // a null result; the store is released along with the unfinished object.
        database->prepare();
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return database;
}

}  // namespace classroom::server
