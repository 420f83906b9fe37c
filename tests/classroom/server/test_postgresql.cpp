/*
 * Creates an empty PostgreSQL database for one test from a state file of KEY=VALUE lines whose
 * path an environment variable gives. The constructor sets url_ last, so an empty url_ means setup
 * stopped early, with the reason in why_. The destructor goes by the same fields: it drops the
 * database on a shared cluster, or stops the cluster the object started.
 */
#include "test_postgresql.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

namespace class_server_test {

namespace {

// The newline put before both text and key ties the match to a line's start, so "bin" does not
// match "sbin=". A missing key and an empty value both give "".
std::string state_value(const std::string& text, const std::string& key) {
    const std::string prefix = "\n" + key + "=";
    const std::string all = "\n" + text;
    const size_t at = all.find(prefix);
    if (at == std::string::npos) return "";
    const size_t start = at + prefix.size();
    return all.substr(start, all.find('\n', start) - start);
}

// pg_ctl refuses to run as root, so root hands the command to the postgres user.
std::string run_as_owner(const std::string& command) {
    return ::getuid() == 0 ? "runuser -u postgres -- " + command : command;
}

}  // namespace

std::string cluster_script() { return std::string(KALVEMONT_SOURCE_DIR) + "/tools/test_postgresql.sh"; }

TestPostgresql::TestPostgresql(bool own_cluster) {
    const char* shared_state = std::getenv("KALVEMONT_TEST_POSTGRESQL");
    if (!shared_state) {
        why_ = "no test cluster: run the tests through ctest, whose fixture starts one";
        return;
    }
    std::string state_path = shared_state;
    if (own_cluster) {
        static std::atomic<int> clusters{0};
        own_state_ = state_path + "." + std::to_string(::getpid()) + "." + std::to_string(clusters++);
        // own_state_ is already set here, so the destructor runs the script's stop even after a
        // failed start.
        if (std::system((cluster_script() + " start " + own_state_ + " >/dev/null").c_str()) != 0) {
            why_ = "the test's own cluster did not start";
            return;
        }
        state_path = own_state_;
    }
    const char* state_file = state_path.c_str();
    std::ifstream in(state_file);
    const std::string state((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (state.empty()) {
        why_ = std::string("no test cluster: ") + state_file + " is missing (the start fixture did not run)";
        return;
    }
    if (!state_value(state, "skip").empty()) {
        why_ = "no test cluster: " + state_value(state, "skip");
        return;
    }
    base_ = state_value(state, "conninfo");
    folder_ = state_value(state, "folder");
    bin_ = state_value(state, "bin");
    static std::atomic<int> counter{0};
    name_ = "kalvemont_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    if (!admin("CREATE DATABASE " + name_)) return;
    url_ = "host=" + folder_ + " user=postgres dbname=" + name_;
}

TestPostgresql::~TestPostgresql() {
    // FORCE ends connections the test left open, which would otherwise make the drop fail.
    if (!url_.empty() && own_state_.empty()) admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    if (!own_state_.empty()) std::system((cluster_script() + " stop " + own_state_ + " >/dev/null").c_str());
}

std::string TestPostgresql::uri() const { return "postgresql:///" + name_ + "?host=" + folder_ + "&user=postgres"; }

// Only a command without result rows counts as success: a SELECT would return false. PQfinish is
// due even when the connection failed.
bool TestPostgresql::admin(const std::string& sql) {
    PGconn* conn = PQconnectdb(base_.c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(conn, sql.c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) why_ = PQresultErrorMessage(r);
        PQclear(r);
    } else {
        why_ = PQerrorMessage(conn);
    }
    PQfinish(conn);
    return ok;
}

bool TestPostgresql::stop_cluster() {
    return std::system(run_as_owner(bin_ + "/pg_ctl -D " + folder_ + "/data -m fast -w stop >/dev/null").c_str()) == 0;
}

bool TestPostgresql::start_cluster() {
    return std::system(
               run_as_owner(bin_ + "/pg_ctl -D " + folder_ + "/data -l " + folder_ + "/server.log -w start >/dev/null")
                   .c_str()) == 0;
}

}  // namespace class_server_test
