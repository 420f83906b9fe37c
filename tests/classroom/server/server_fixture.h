// A class server on 127.0.0.1 at a free port with a real database, started for each test and
// stopped after it, and the requests the tests send it. Every test runs twice: on a SQLite
// file in a folder of its own, and on a new database of the test PostgreSQL cluster.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "class_service.h"
#include "database/class_database.h"
#include "http_server.h"
#include "test_postgresql.h"

namespace class_server_test {

using nlohmann::json;

// The test's small limits, so a few tries reach them.
constexpr int kAccountLimit = 3;
constexpr int kAddressLimit = 6;
constexpr const char* kTeacher = "Ada Teacher";
constexpr const char* kPassword = "correct horse battery";

// The coating template's bytes, and an analysis of a student's trials as vantor saves it.
std::string template_bytes();
std::string analysed_trials(const std::string& simulation_bytes);

enum class Backend { Sqlite, Postgresql };
std::string backend_name(const ::testing::TestParamInfo<Backend>& info);

// Runs the fixture's tests on both databases.
#define KALVEMONT_ON_BOTH_DATABASES(fixture)                                                               \
    INSTANTIATE_TEST_SUITE_P(                                                                              \
        Databases, fixture,                                                                                \
        ::testing::Values(::class_server_test::Backend::Sqlite, ::class_server_test::Backend::Postgresql), \
        ::class_server_test::backend_name)

class ServerTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;
    // The options of the test's server, before it starts (folder_ is there already).
    virtual void configure(classroom::server::ServerOptions&) {}

    // The set-up address's token, as serve prints it.
    std::string open_setup();
    // The first teacher set up through the set-up address; the session's cookie and CSRF
    // token kept for the requests that follow.
    void set_up_teacher();
    // A class of the roster from the coating template, as the dashboard asks for it.
    httplib::Result create_class(const std::string& roster, json extra = json::object(), bool with_csrf = true);
    // The student's token from the class's table.
    json class_view(int64_t class_id);
    std::string student_token(int64_t class_id, size_t index);

    httplib::Result teacher_get(const std::string& path);
    httplib::Result teacher_send(const std::string& method, const std::string& path, const std::string& body,
                                 bool with_csrf = true);
    httplib::Result send(const std::string& method, const std::string& path, const std::string& body,
                         httplib::Headers headers = {}, const std::string& type = "application/json");
    httplib::Result put_file(const std::string& token, const std::string& name, const std::string& bytes, int64_t base);

    std::filesystem::path folder_;
    std::unique_ptr<TestPostgresql> postgresql_;  // on PostgreSQL only
    std::string database_url_;
    std::unique_ptr<classroom::server::ClassDatabase> db_;
    std::unique_ptr<classroom::server::ClassService> service_;
    std::unique_ptr<classroom::server::ClassServer> server_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
    std::string cookie_, csrf_;
};

json body_of(const httplib::Result& r);
// Every answer carries the security headers.
void expect_security_headers(const httplib::Result& r);

}  // namespace class_server_test
