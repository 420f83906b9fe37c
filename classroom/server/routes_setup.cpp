// The one-time set-up address: the first teacher chooses a name and password.
#include "request_bodies.h"
#include "routes.h"

namespace classroom::server {

// The error message below spells the number out, so the two must change together.
constexpr size_t kShortestPassword = 10;

void add_setup_routes(httplib::Server& server, RouteContext& ctx) {
    server.Get(R"(/setup/([A-Za-z0-9_-]{1,100}))", [&ctx](const httplib::Request& req, httplib::Response& res) {
        // The page is looked up only for an open token, and both failures give the same bare 404.
        if (!ctx.service.database().setup_token_open(token_hash(req.matches[1])) || !serve_own_page("setup.html", res))
            res.status = 404;
    });
    server.Post(R"(/setup/([A-Za-z0-9_-]{1,100})/api)", [&ctx](const httplib::Request& req, httplib::Response& res) {
        const std::string hash = token_hash(req.matches[1]);
        ClassDatabase& db = ctx.service.database();
        // Checked before the body is read and the password hashed, so a closed address costs
        // little work.
        if (!db.setup_token_open(hash)) return answer_error(res, 404, "Not found.");
        std::string error;
        const std::optional<Credentials> c = read_credentials(req.body, error);
        if (!c) return answer_error(res, 400, error);
        if (c->password.size() < kShortestPassword)
            return answer_error(res, 400, "The password needs at least 10 characters.");
        const std::string password_hash = hash_password(c->password);
        // An empty hash means that hashing failed. It must not reach the database as a teacher's
        // password.
        if (password_hash.empty()) return answer_error(res, 503, "The server is short of memory; try again.");
        // The token's hash goes along because the address may have been used since the check
        // above; no teacher then means 404.
        const std::optional<Id> teacher = db.add_first_teacher(hash, c->name, password_hash);
        if (!teacher) return answer_error(res, 404, "Not found.");
        std::string csrf;
        // The new teacher is logged in at once. start_session also fills csrf, so it has to run
        // before the answer is built.
        res.set_header("Set-Cookie", start_session(ctx, req, *teacher, csrf));
        answer_json(res, 200, {{"csrf", csrf}});
    });
}

}  // namespace classroom::server
