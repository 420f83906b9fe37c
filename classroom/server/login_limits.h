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
    // Counts a log-in attempt for the account and the address before the password is
    // checked, each in one step of the database, so attempts made at the same moment on
    // several servers cannot slip past the limit together. 0 when the attempt may go on, else
    // the seconds to wait (and the attempt is not counted).
    Seconds attempt(const std::string& name, const std::string& address, Seconds now);
    // The attempt succeeded: the account's count starts again and the address's attempt is
    // taken back. (A failed attempt stays counted.)
    void succeeded(const std::string& name, const std::string& address);

private:
    ClassDatabase& db_;
    LoginLimits limits_;
};

}  // namespace classroom::server
