// A student's address /s/TOKEN/: the suite's pages, their folder, their hand-ins. A token
// that opens no student is 404, like any address that is not there.
#include "request_bodies.h"
#include "routes.h"

namespace classroom::server {

namespace {

using httplib::Request;
using httplib::Response;
using nlohmann::json;

// The token is the first capture group of each route built on this, so a route's own groups count
// from 2. A token of another length doesn't match at all.
constexpr const char* kToken = R"(/s/([A-Za-z0-9_-]{43}))";

using StudentHandler = std::function<void(const StudentRecord&, const Request&, Response&)>;

// Wraps a handler so that it runs with the student already found. The token is looked up by its
// hash on each request, there being no session here, and api chooses between a JSON error and a
// bare 404. ctx is held by reference and must outlive the server's handlers.
httplib::Server::Handler for_student(RouteContext& ctx, bool api, StudentHandler handler) {
    return [&ctx, api, handler](const Request& req, Response& res) {
        const std::optional<StudentRecord> student =
            ctx.service.database().student_by_token(token_hash(req.matches[1]));
        if (!student) {
            if (api) return answer_error(res, 404, "Not found.");
            res.status = 404;
            return;
        }
        handler(*student, req, res);
    };
}

// Appends to the token's pattern: with "/api/files/([^/]{1,64})" the file name is matches[2].
std::string route(const char* rest) { return std::string(kToken) + rest; }

}  // namespace

void add_student_routes(httplib::Server& server, RouteContext& ctx) {
    ClassService& service = ctx.service;
    server.Get(route("/api/status"),
               for_student(ctx, true, [&service](const StudentRecord& s, const Request&, Response& res) {
                   const auto c = service.database().class_by_id(s.class_id);
                   // A class that isn't found is treated like one without a deadline, which the
                   // answer shows as null.
                   const std::optional<Seconds> deadline = c ? c->deadline : std::nullopt;
                   json hand_ins = json::array();
                   for (const HandInView& v : service.hand_ins(s, deadline))
                       hand_ins.push_back({{"id", v.record.id},
                                           {"file", v.record.file},
                                           {"at", utc_time(v.record.at)},
                                           {"late", v.late},
                                           {"counting", v.counting}});
                   json status = {{"name", s.name},
                                  {"dos_name", s.dos_name},
                                  {"deadline", deadline ? json(utc_time(*deadline)) : json(nullptr)},
                                  {"handins", hand_ins},
                                  {"revealed", s.revealed}};
                   // Before the reveal the two keys are absent, not null, so the answer itself
                   // gives no model or report away.
                   if (s.revealed) {
                       status["model"] = service.revealed(s);
                       status["report"] = service.report(s, deadline);
                   }
                   answer_json(res, 200, status);
               }));
    server.Get(route("/api/files"),
               for_student(ctx, true, [&ctx](const StudentRecord& s, const Request&, Response& res) {
                   list_folder(ctx, s.folder, res);
               }));
    // The folder comes from the student's record and not from the address, so the file name is all
    // that a request can choose.
    server.Get(route("/api/files/([^/]{1,64})"),
               for_student(ctx, true, [&ctx](const StudentRecord& s, const Request& req, Response& res) {
                   get_folder_file(ctx, s.folder, req.matches[2], res);
               }));
    server.Put(route("/api/files/([^/]{1,64})"),
               for_student(ctx, true, [&ctx](const StudentRecord& s, const Request& req, Response& res) {
                   put_folder_file(ctx, s.folder, req.matches[2], req, res);
               }));
    server.Delete(route("/api/files/([^/]{1,64})"),
                  for_student(ctx, true, [&ctx](const StudentRecord& s, const Request& req, Response& res) {
                      delete_folder_file(ctx, s.folder, req.matches[2], req, res);
                  }));
    server.Post(route("/api/handin"),
                for_student(ctx, true, [&service](const StudentRecord& s, const Request& req, Response& res) {
                    std::string error;
                    const std::optional<std::string> name = read_hand_in_body(req.body, error);
                    if (!name) return answer_error(res, 400, error);
                    // The body carries just a file name, and the time is the server's, so a
                    // client's clock has no say in whether a hand-in is late. Without an id,
                    // problem holds the reason.
                    const HandedIn h = service.hand_in(s, *name, now_seconds());
                    if (!h.id) return answer_error(res, 400, h.problem);
                    answer_json(res, 201, {{"id", *h.id}, {"at", utc_time(h.at)}, {"late", h.late}});
                }));
    // The slash matters for relative links: from "/s/T" a browser resolves "app.js" to
    // "/s/app.js", from "/s/T/" to "/s/T/app.js". for_student runs first, so an unknown token gets
    // 404 and no redirect.
    server.Get(kToken, for_student(ctx, false, [](const StudentRecord&, const Request& req, Response& res) {
                   res.set_redirect(req.path + "/", 303);
               }));
    // Registered after the API's GET routes, which this pattern would match too. An empty rest,
    // the address with its bare slash, becomes index.html.
    server.Get(route("/([A-Za-z0-9._/-]*)"),
               for_student(ctx, false, [&ctx](const StudentRecord&, const Request& req, Response& res) {
                   const std::string path = req.matches[2];
                   // An API address that no route above took ends as 404 here, without a look in
                   // the pages' folder.
                   if (path.rfind("api/", 0) == 0 || !serve_suite_file(ctx, path, res)) res.status = 404;
               }));
}

}  // namespace classroom::server
