// The throwaway PostgreSQL cluster the tests use (tools/test_postgresql.sh, started by a
// ctest fixture): a new empty database on it for each test, dropped after it. Without the
// cluster (ctest run without the fixture, or PostgreSQL not installed) the reason is told so
// the test can skip saying why.
#pragma once

#include <optional>
#include <string>

namespace class_server_test {

class TestPostgresql {
public:
    // A new empty database; empty url() and the reason in why() when there is no cluster.
    // With `own_cluster` (for a test that stops the cluster, which would stop every other
    // test's too) the database is on a cluster of its own, made here and removed after.
    explicit TestPostgresql(bool own_cluster = false);
    ~TestPostgresql();
    TestPostgresql(const TestPostgresql&) = delete;
    TestPostgresql& operator=(const TestPostgresql&) = delete;

    // The libpq keyword string of the test's database ("host=DIR user=postgres dbname=...").
    const std::string& url() const { return url_; }
    // The same database as a libpq URI.
    std::string uri() const;
    const std::string& why() const { return why_; }

    // The whole cluster stopped (fast: the connections are ended) and started again.
    bool stop_cluster();
    bool start_cluster();

private:
    bool admin(const std::string& sql);
    std::string own_state_;
    std::string base_, folder_, bin_, name_, url_, why_;
};

}  // namespace class_server_test
