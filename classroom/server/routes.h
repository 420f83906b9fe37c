// What the route handlers share: the service, the options, and the answers they give.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "class_service.h"
#include "http_server.h"
#include "login_limits.h"

namespace classroom::server {

struct RouteContext {
    ClassService& service;
    const ServerOptions& options;
    LoginLimiter limiter;
    std::string base_url;
    bool tls = false;
};

Seconds now_seconds();

void answer_json(httplib::Response& res, int status, const nlohmann::json& body);
void answer_error(httplib::Response& res, int status, const std::string& message);

// The files of one folder, the same for a student and for the teacher: GET the list, GET,
// PUT and DELETE one file.
void list_folder(RouteContext& ctx, Id folder, httplib::Response& res);
void get_folder_file(RouteContext& ctx, Id folder, const std::string& name, httplib::Response& res);
void put_folder_file(RouteContext& ctx, Id folder, const std::string& name, const httplib::Request& req,
                     httplib::Response& res);
void delete_folder_file(RouteContext& ctx, Id folder, const std::string& name, const httplib::Request& req,
                        httplib::Response& res);

// A file of the suite's pages (--web DIR) by its path below the pages' root; false when
// there is none (or the path leaves the folder).
bool serve_suite_file(const RouteContext& ctx, const std::string& path, httplib::Response& res);
// A page of the server's own (classroom/server/pages), by its file name.
bool serve_own_page(const std::string& name, httplib::Response& res);

void add_setup_routes(httplib::Server& server, RouteContext& ctx);
void add_teacher_routes(httplib::Server& server, RouteContext& ctx);
void add_student_routes(httplib::Server& server, RouteContext& ctx);
void add_suite_routes(httplib::Server& server, RouteContext& ctx);

// Whether the request came over TLS: to this server, or, behind a proxy, to the proxy.
bool came_over_tls(const RouteContext& ctx, const httplib::Request& req);
// The client's address: the peer's, or, behind a proxy, the one the proxy last added.
std::string client_address(const RouteContext& ctx, const httplib::Request& req);

// The session a request's cookie names, if it is alive.
std::optional<SessionRecord> session_of(RouteContext& ctx, const httplib::Request& req);
// The Set-Cookie value of a new session for the teacher, the session's CSRF token made.
std::string start_session(RouteContext& ctx, const httplib::Request& req, Id teacher, std::string& csrf);

}  // namespace classroom::server
