// The class server over HTTP (cpp-httplib), or HTTPS with a certificate and key: limits on
// every request before routing, the security headers on every answer, the routes.
#pragma once

#include <memory>
#include <string>

#include "class_service.h"
#include "login_limits.h"

namespace classroom::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;      // 0: any free port
    std::string web_dir;  // the suite's pages; empty: none found
    std::string tls_cert, tls_key;
    // Behind a reverse proxy the teacher runs: only then are its X-Forwarded-Proto (for the
    // cookie's Secure flag and the addresses handed out) and X-Forwarded-For (for the log-in
    // limit per address) believed. Off, a client could claim any address with them.
    bool behind_proxy = false;
    LoginLimits login_limits;
};

constexpr size_t kBodyLimit = 1u << 20;

class ClassServer {
public:
    ClassServer(ClassService& service, ServerOptions options);
    ~ClassServer();
    // Binds the address; false with the reason.
    bool bind(std::string& error);
    int port() const;
    // "http://127.0.0.1:8080", the start of every address the server hands out.
    std::string base_url() const;
    // Serves until stop(); requests in progress are finished first.
    void run();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace classroom::server
