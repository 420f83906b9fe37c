// The database a URL names.
#include <filesystem>

#include "class_database.h"
#include "sqlite_database.h"

namespace classroom::server {

namespace {

constexpr const char* kSqlitePrefix = "sqlite:";

bool is_postgresql(const std::string& url) {
    return url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0;
}

std::string sqlite_path(const std::string& url) {
    return url.rfind(kSqlitePrefix, 0) == 0 ? url.substr(std::string(kSqlitePrefix).size()) : url;
}

}  // namespace

std::unique_ptr<ClassDatabase> open_database(const std::string& url, std::string& error) {
    if (is_postgresql(url)) {
        error = "PostgreSQL is not built into this server yet; use sqlite:PATH";
        return nullptr;
    }
    const std::string path = sqlite_path(url);
    if (path.empty()) {
        error = "the database URL names no file";
        return nullptr;
    }
    return open_sqlite_database(path, error);
}

std::string database_folder(const std::string& url) {
    if (is_postgresql(url)) return "";
    return std::filesystem::path(sqlite_path(url)).parent_path().string();
}

}  // namespace classroom::server
