/*
 * Limits log-ins by counting each attempt under two database keys, account and address; attempt()
 * comes before the password check and succeeded() after a correct one.
 */
#include "login_limits.h"

#include <algorithm>

namespace classroom::server {

namespace {
// The prefixes keep an account named like an address from sharing that address's count.
std::string account_key(const std::string& name) { return "account:" + name; }
std::string address_key(const std::string& address) { return "address:" + address; }
}  // namespace

Seconds LoginLimiter::attempt(const std::string& name, const std::string& address, Seconds now) {
    const ClassDatabase::Failures account = db_.count_attempt(account_key(name), now, limits_.window);
    const ClassDatabase::Failures from = db_.count_attempt(address_key(address), now, limits_.window);
    // With a limit of 5, the sixth attempt waits: counted since 1000, window 900, now 1300 gives
    // 600 seconds. The minimum of 1 keeps a refusal from looking like the 0 that means go on.
    const auto wait = [&](const ClassDatabase::Failures& f, int limit) {
        return f.count <= limit ? Seconds{0} : std::max<Seconds>(1, f.since + limits_.window - now);
    };
    const Seconds longest = std::max(wait(account, limits_.per_account), wait(from, limits_.per_address));
    if (longest > 0) {
        db_.forgive_attempt(account_key(name));
        db_.forgive_attempt(address_key(address));
    }
    return longest;
}

void LoginLimiter::succeeded(const std::string& name, const std::string& address) {
    db_.clear_failures(account_key(name));
    db_.forgive_attempt(address_key(address));
}

}  // namespace classroom::server
