// The schema. A migration once released is never changed: a new one follows it.
#include "migrations.h"

namespace classroom::server {

const std::vector<Migration>& migrations() {
    static const std::vector<Migration> all = {
        {1,
         {
             "CREATE TABLE folders (id {key})",
             "CREATE TABLE files (folder BIGINT NOT NULL REFERENCES folders(id), name TEXT NOT NULL,"
             " name_key TEXT NOT NULL, version BIGINT NOT NULL, bytes {blob} NOT NULL, size BIGINT NOT NULL,"
             " PRIMARY KEY (folder, name_key))",
             "CREATE TABLE teachers (id {key}, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,"
             " folder BIGINT NOT NULL REFERENCES folders(id))",
             "CREATE TABLE setup_tokens (token_hash {blob} PRIMARY KEY)",
             "CREATE TABLE sessions (token_hash {blob} PRIMARY KEY,"
             " teacher BIGINT NOT NULL REFERENCES teachers(id), csrf TEXT NOT NULL, expires BIGINT NOT NULL)",
             "CREATE TABLE login_failures (key TEXT PRIMARY KEY, count BIGINT NOT NULL, since BIGINT NOT NULL)",
             "CREATE TABLE classes (id {key}, teacher BIGINT NOT NULL REFERENCES teachers(id), name TEXT NOT NULL,"
             " seed TEXT NOT NULL, deadline BIGINT, run_cost {real}, budget {real}, template {blob} NOT NULL)",
             "CREATE TABLE students (id {key}, class BIGINT NOT NULL REFERENCES classes(id), position BIGINT NOT NULL,"
             " name TEXT NOT NULL, dos_name TEXT NOT NULL, simulation {blob} NOT NULL,"
             " token_hash {blob} NOT NULL UNIQUE, token_sealed {blob} NOT NULL, revealed BIGINT NOT NULL,"
             " folder BIGINT NOT NULL REFERENCES folders(id))",
             "CREATE INDEX students_by_class ON students(class, position)",
             "CREATE TABLE hand_ins (id {key}, student BIGINT NOT NULL REFERENCES students(id), file TEXT NOT NULL,"
             " bytes {blob} NOT NULL, at BIGINT NOT NULL, status TEXT NOT NULL, mark BIGINT, report TEXT NOT NULL,"
             " grades_row TEXT NOT NULL)",
             "CREATE INDEX hand_ins_by_student ON hand_ins(student, id)",
         }},
        // The set-up token sealed under the server key, so every server on the database
        // shows the same set-up address.
        {2, {"ALTER TABLE setup_tokens ADD COLUMN token_sealed {blob}"}},
        // A teacher's classes found by the index, not by reading every class.
        {3, {"CREATE INDEX classes_by_teacher ON classes(teacher, id)"}},
    };
    return all;
}

int newest_schema_version() { return migrations().back().version; }

const Dialect& sqlite_dialect() {
    static const Dialect d{"SQLite", "INTEGER PRIMARY KEY AUTOINCREMENT", "BLOB", "REAL", "BEGIN IMMEDIATE", "BEGIN",
                           // One writer at a time holds the whole file: the folder needs no lock of its own.
                           "BEGIN IMMEDIATE", "SELECT id FROM folders WHERE id = ?", ""};
    return d;
}

const Dialect& postgresql_dialect() {
    static const Dialect d{"PostgreSQL", "BIGSERIAL PRIMARY KEY", "BYTEA", "DOUBLE PRECISION",
                           "BEGIN ISOLATION LEVEL SERIALIZABLE",
                           // Outside SERIALIZABLE's conflict tracking: a reader takes no
                           // predicate locks, so it never makes a writer run again.
                           "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY",
                           // Each statement sees what the folder's last holder committed.
                           "BEGIN ISOLATION LEVEL READ COMMITTED", "SELECT id FROM folders WHERE id = ? FOR UPDATE",
                           "SELECT setval(pg_get_serial_sequence('{table}', 'id'),"
                           " (SELECT COALESCE(MAX(id), 0) + 1 FROM {table}), false)"};
    return d;
}

std::string in_dialect(const std::string& statement, const Dialect& dialect) {
    std::string out;
    for (size_t i = 0; i < statement.size();) {
        if (statement[i] == '{') {
            const size_t end = statement.find('}', i);
            const std::string word = statement.substr(i + 1, end - i - 1);
            out += word == "key"    ? dialect.key
                   : word == "blob" ? dialect.blob
                   : word == "real" ? dialect.real
                                    : "{" + word + "}";
            i = end + 1;
        } else {
            out += statement[i++];
        }
    }
    return out;
}

}  // namespace classroom::server
