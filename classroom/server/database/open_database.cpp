// The database a URL names.
#include <cctype>
#include <filesystem>

#include "class_database.h"
#include "sql_class_database.h"
#include "sql_store.h"

namespace classroom::server {

namespace {

// Tells from the text of a URL whether it means PostgreSQL or a SQLite file, then opens that store
// and hands it to open_class_database. Text that is neither a postgres address nor a keyword
// string is taken as a file path, with or without the "sqlite:" prefix.
constexpr const char* kSqlitePrefix = "sqlite:";

// "host=... dbname=...": a word, then "=" (a file name does not start so).
bool is_keyword_string(const std::string& url) {
    size_t i = url.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    const size_t word = i;
    while (i < url.size() && (std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '_')) ++i;
    while (i < url.size() && (url[i] == ' ' || url[i] == '\t')) ++i;
    // "host = db1" stops at "=" after one word, so it matches; "data/class.db" stops at "/" and
    // stays a file path.
    return i > word && i < url.size() && url[i] == '=' && url.find('/') != 0;
}

}  // namespace

bool is_postgresql_url(const std::string& url) {
    return url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0 ||
           (url.rfind(kSqlitePrefix, 0) != 0 && is_keyword_string(url));
}

std::string sqlite_path(const std::string& url) {
    return url.rfind(kSqlitePrefix, 0) == 0 ? url.substr(std::string(kSqlitePrefix).size()) : url;
}

std::unique_ptr<SqlStore> open_store(const std::string& url, std::string& error) {
    if (is_postgresql_url(url)) return open_postgresql_store(url, error);
    const std::string path = sqlite_path(url);
    // Both "" and "sqlite:" end here; SQLite would take an empty name as a temporary database that
    // vanishes on closing.
    if (path.empty()) {
        error = "the database URL names no file";
        return nullptr;
    }
    return open_sqlite_store(path, error);
}

std::unique_ptr<ClassDatabase> open_database(const std::string& url, std::string& error) {
    std::unique_ptr<SqlStore> store = open_store(url, error);
    return store ? open_class_database(std::move(store), error) : nullptr;
}

// Also empty for a bare file name such as "class.db", which has no parent path.
std::string database_folder(const std::string& url) {
    if (is_postgresql_url(url)) return "";
    return std::filesystem::path(sqlite_path(url)).parent_path().string();
}

}  // namespace classroom::server
