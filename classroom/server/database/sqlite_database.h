// The class database in one SQLite file: WAL journal (readers never wait for the writer),
// a busy timeout for other server processes on the same file, foreign keys on, every
// statement with bound parameters.
#pragma once

#include <memory>
#include <string>

#include "class_database.h"

namespace classroom::server {

// Opens (making it when missing) and brings the schema to the newest version; null with the
// reason when that fails.
std::unique_ptr<ClassDatabase> open_sqlite_database(const std::string& path, std::string& error);

}  // namespace classroom::server
