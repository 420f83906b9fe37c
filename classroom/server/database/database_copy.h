// A class database copied whole into an empty one of either kind (SQLite, PostgreSQL): every
// table in one transaction with its ids kept, then checked by the rows counted and a checksum
// of each table on both sides. What migrate, backup (of PostgreSQL) and restore do.
#pragma once

#include <string>
#include <vector>

#include "sql_store.h"

namespace classroom::server {

struct TableCheck {
    std::string table;
    int64_t rows = 0;
    std::string checksum;  // BLAKE2b of the table's rows, in hex (the same on both sides)
};

// Copies `from` into `to`, both at this program's schema; refused (false with the reason)
// when `to` holds any row. `checks` tells what was copied and verified.
bool copy_database(SqlStore& from, SqlStore& to, std::vector<TableCheck>& checks, std::string& error);

// The store copied into a new SQLite file at `path` (refused when the file exists).
bool copy_into_new_sqlite(SqlStore& from, const std::string& path, std::string& error);

// The commands: `migrate --from URL --to URL` and `restore FILE --database URL` (FILE a
// backup of either kind, which is a SQLite file). False with the reason; `checks` filled.
bool migrate_database(const std::string& from_url, const std::string& to_url, std::vector<TableCheck>& checks,
                      std::string& error);
bool restore_database(const std::string& file, const std::string& to_url, std::vector<TableCheck>& checks,
                      std::string& error);

}  // namespace classroom::server
