// The schema, as numbered migrations of plain statements shared by SQLite and PostgreSQL.
// What differs between the two dialects is kept in one place, the Dialect: the words a
// statement names by a placeholder ({key}, {blob}, {real}) and the few statements of their own.
#pragma once

#include <string>
#include <vector>

namespace classroom::server {

struct Migration {
    int version;
    std::vector<std::string> statements;
};

const std::vector<Migration>& migrations();
int newest_schema_version();

struct Dialect {
    std::string name;          // "SQLite", "PostgreSQL"
    std::string key;           // an integer primary key the database numbers itself
    std::string blob;          // bytes
    std::string real;          // a double
    std::string begin;         // a transaction that never sees another's half-done work
    std::string begin_read;    // a transaction that only reads, from one snapshot
    std::string begin_folder;  // a transaction kept apart from others by the folder's lock
    std::string lock_folder;   // that lock, of the folder "?", held to the transaction's end
    // After rows were copied in with their ids: the statement that makes the next number
    // the table gives follow them ({table} for the table's name); empty when the database
    // does that itself.
    std::string follow_copied_ids;
};

const Dialect& sqlite_dialect();
const Dialect& postgresql_dialect();

// The statement with the dialect's words in place of the placeholders.
std::string in_dialect(const std::string& statement, const Dialect& dialect);

}  // namespace classroom::server
