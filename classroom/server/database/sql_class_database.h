// The class database over an SQL store (SQLite or PostgreSQL): the schema brought up to date
// at opening, then every method one transaction of the store.
#pragma once

#include <memory>
#include <string>

#include "class_database.h"
#include "sql_store.h"

namespace classroom::server {

// The schema's version (0 for a database without one yet).
int64_t schema_version(Sql& sql);
// Runs the migrations the store lacks, one process at a time; throws when the store's schema
// is newer than this program's.
void bring_up_to_date(SqlStore& store);

// Null with the reason when the schema cannot be brought up to date (or is newer than this
// program's).
std::unique_ptr<ClassDatabase> open_class_database(std::unique_ptr<SqlStore> store, std::string& error);

}  // namespace classroom::server
