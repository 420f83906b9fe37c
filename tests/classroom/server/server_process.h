// kalvemont-class serve run as a process of its own on a database, and what the tests do
// through its HTTP API as a teacher and as students would.
#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace class_server_test {

struct ServerProcess {
    pid_t pid = -1;
    FILE* out = nullptr;
    std::string base, setup;  // "http://127.0.0.1:PORT" and the set-up address (when it printed one)

    // Started on the database with the key file (empty: serve's default), at a free port; waits for the set-up
    // address when `with_setup`, else for the address alone.
    ServerProcess(const std::string& database, const std::string& key_file, bool with_setup = true);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    int port() const { return std::stoi(base.substr(base.rfind(':') + 1)); }
    // The status it ended with after the signal.
    int stop(int signal);
};

// The template as the dashboard sends it (base64).
std::string template_base64();

// A teacher's requests with the session's cookie and CSRF token.
struct TeacherClient {
    std::string cookie, csrf;
    httplib::Headers headers() const { return {{"Cookie", cookie}, {"X-CSRF-Token", csrf}}; }
    // The session from a set-up or log-in answer.
    bool take_session(const httplib::Result& answer);
};

// The path of a student's address ("/s/TOKEN") in the class view's `index`-th student.
std::string student_path(const nlohmann::json& class_view, size_t index);

}  // namespace class_server_test
