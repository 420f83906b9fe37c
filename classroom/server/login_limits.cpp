#include "login_limits.h"

#include <algorithm>

namespace classroom::server {

namespace {
std::string account_key(const std::string& name) { return "account:" + name; }
std::string address_key(const std::string& address) { return "address:" + address; }
}  // namespace

Seconds LoginLimiter::wait_for(const std::string& key, int limit, Seconds now) {
    const ClassDatabase::Failures f = db_.failures(key);
    if (f.count < limit) return 0;
    return std::max<Seconds>(0, f.since + limits_.window - now);
}

Seconds LoginLimiter::wait(const std::string& name, const std::string& address, Seconds now) {
    return std::max(wait_for(account_key(name), limits_.per_account, now),
                    wait_for(address_key(address), limits_.per_address, now));
}

void LoginLimiter::failed(const std::string& name, const std::string& address, Seconds now) {
    db_.add_failure(account_key(name), now, limits_.window);
    db_.add_failure(address_key(address), now, limits_.window);
}

void LoginLimiter::succeeded(const std::string& name) { db_.clear_failures(account_key(name)); }

}  // namespace classroom::server
