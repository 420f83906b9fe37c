// Log-in failures counted in the database per account and per address, so every server
// process on the database sees them and a restart forgets nothing: past the limit within
// the window, log-ins are refused until the window ends.
#pragma once

#include <string>

#include "database/class_database.h"

namespace classroom::server {

struct LoginLimits {
    int per_account = 5;
    int per_address = 20;
    Seconds window = 15 * 60;
};

class LoginLimiter {
public:
    LoginLimiter(ClassDatabase& db, LoginLimits limits) : db_(db), limits_(limits) {}
    // 0 when a log-in may be tried now, else the seconds to wait.
    Seconds wait(const std::string& name, const std::string& address, Seconds now);
    void failed(const std::string& name, const std::string& address, Seconds now);
    void succeeded(const std::string& name);

private:
    Seconds wait_for(const std::string& key, int limit, Seconds now);
    ClassDatabase& db_;
    LoginLimits limits_;
};

}  // namespace classroom::server
