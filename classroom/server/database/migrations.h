// The schema, as numbered migrations of plain statements. What differs between SQL dialects
// is written as a placeholder ({key}, {blob}, {real}) each implementation fills in.
#pragma once

#include <string>
#include <vector>

namespace classroom::server {

struct Migration {
    int version;
    std::vector<std::string> statements;
};

const std::vector<Migration>& migrations();

struct Dialect {
    std::string key;   // an integer primary key the database numbers itself
    std::string blob;  // bytes
    std::string real;  // a double
};

// The statement with the dialect's words in place of the placeholders.
std::string in_dialect(const std::string& statement, const Dialect& dialect);

}  // namespace classroom::server
