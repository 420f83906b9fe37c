// The teacher's pages and API: log-in, the own folder, classes, hand-ins, grades, the sheet.
#include "folder_names.h"
#include "qr_sheet.h"
#include "request_bodies.h"
#include "routes.h"

namespace classroom::server {

namespace {

using httplib::Request;
using httplib::Response;
using nlohmann::json;

// What a handler of a teacher's request is given once the session is checked.
using TeacherHandler = std::function<void(const SessionRecord&, const Request&, Response&)>;

// State stands on the POST, PUT and DELETE routes built with teacher_api, and Nothing on the GET
// routes. A new route that writes needs State, or its requests pass without the CSRF check.
enum class Changes { Nothing, State };

// The session checked first: none is 401 (or, for a page, the log-in page); a request
// that changes anything needs the session's CSRF token as well.
httplib::Server::Handler teacher_api(RouteContext& ctx, Changes changes, TeacherHandler handler) {
    return [&ctx, changes, handler](const Request& req, Response& res) {
        const std::optional<SessionRecord> session = session_of(ctx, req);
        if (!session) return answer_error(res, 401, "Log in first.");
        // A missing header reads as an empty string and goes through the same comparison as a
        // wrong token.
        if (changes == Changes::State && !same_secret(req.get_header_value("X-CSRF-Token"), session->csrf))
            return answer_error(res, 403, "Missing or wrong CSRF token.");
        handler(*session, req, res);
    };
}

// For addresses that a browser opens itself: a person is led to the log-in page where a script
// would get 401. There is no CSRF check, so a handler that changes data doesn't belong here.
httplib::Server::Handler teacher_page(RouteContext& ctx, TeacherHandler handler) {
    return [&ctx, handler](const Request& req, Response& res) {
        const std::optional<SessionRecord> session = session_of(ctx, req);
        if (!session) return res.set_redirect("/teacher/login", 303);
        handler(*session, req, res);
    };
}

// The text must be digits, as stoll throws on anything else; the routes see to it with \d{1,18}.
// Eighteen digits fit the result, and empty or longer text gives 0.
Id id_of(const std::string& text) {
    if (text.empty() || text.size() > 18) return 0;
    return std::stoll(text);
}

// Callers add value_or(nullptr), so 2.5 is sent as 2.5 and a missing value as null, not as 0.
std::optional<json> optional_number(const std::optional<double>& v) {
    return v ? std::optional<json>(*v) : std::nullopt;
}

json deadline_json(const std::optional<Seconds>& d) { return d ? json(utc_time(*d)) : json(nullptr); }

json hand_in_json(const HandInView& v, bool with_grade) {
    json h = {{"id", v.record.id},
              {"file", v.record.file},
              {"at", utc_time(v.record.at)},
              {"late", v.late},
              {"counting", v.counting}};
    if (with_grade) {
        h["status"] = v.record.status;
        // A hand-in without a mark is sent as null, which keeps it apart from a mark of 0.
        h["mark"] = v.record.mark ? json(*v.record.mark) : json(nullptr);
    }
    return h;
}

// The start of the addresses handed out: the host the teacher's browser reached the server
// by (the address a class on a LAN uses, not the 0.0.0.0 it listens on), else the server's own.
std::string address_base(RouteContext& ctx, const Request& req) {
    const std::string host = req.get_header_value("Host");
    // The header is the client's text and ends up in addresses and on the printed sheet, so only
    // characters of a host, a port or a bracketed IPv6 address pass: no slash, quote, space or
    // angle bracket.
    if (host.empty() || host.size() > 255 ||
        host.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-:[]") !=
            std::string::npos)
        return ctx.base_url;
    return std::string(came_over_tls(ctx, req) ? "https://" : "http://") + host;
}

// The closing slash spares the student the redirect that the bare address makes.
std::string student_address(RouteContext& ctx, const Request& req, const StudentRecord& s) {
    return address_base(ctx, req) + "/s/" + ctx.service.student_token(s) + "/";
}

// A password hash to check against when the name is unknown, so that costs the same time.
const std::string& stand_in_hash() {
    // Made on the first call and kept for the life of the process. The password behind it is a
    // random token that is thrown away at once.
    static const std::string hash = hash_password(random_token());
    return hash;
}

// The order is the point: the limiter is asked before any password is hashed, the password is
// checked before the name's absence is acted on, and the limiter is cleared only after both have
// passed.
void log_in(RouteContext& ctx, const Request& req, Response& res) {
    std::string error;
    const std::optional<Credentials> c = read_credentials(req.body, error);
    if (!c) return answer_error(res, 400, error);
    const Seconds now = now_seconds();
    const std::string address = client_address(ctx, req);
    // attempt also counts this try, in advance, so that log-ins running side by side are counted
    // before their passwords have been checked. The result is the wait in seconds, 0 for none.
    const Seconds wait = ctx.limiter.attempt(c->name, address, now);
    if (wait > 0) {
        res.set_header("Retry-After", std::to_string(wait));
        // Rounded up to whole minutes: 60 seconds give (60 + 59) / 60 = 1 and 61 give 2, so the
        // text doesn't say 0.
        return answer_error(res, 429,
                            "Too many failed log-ins; try again in " + std::to_string((wait + 59) / 60) + " minutes.");
    }
    const std::optional<TeacherRecord> teacher = ctx.service.database().teacher(c->name);
    // password_matches has to stay on the left. With !teacher first, an unknown name would skip
    // the hashing and be answered sooner. Both cases share one message, so the answer doesn't tell
    // which names exist.
    if (!password_matches(teacher ? teacher->password_hash : stand_in_hash(), c->password) || !teacher) {
        return answer_error(res, 401, "Wrong name or password.");  // the attempt stays counted
    }
    // Reached only with the right password; clearing the count any earlier would undo the limit.
    ctx.limiter.succeeded(c->name, address);
    std::string csrf;
    res.set_header("Set-Cookie", start_session(ctx, req, teacher->id, csrf));
    answer_json(res, 200, {{"csrf", csrf}});
}

void create_class(RouteContext& ctx, const SessionRecord& s, const Request& req, Response& res) {
    std::string error;
    const std::optional<ClassBody> body = read_class_body(req.body, error);
    if (!body) return answer_error(res, 400, error);
    // The template's bytes come from the body or, below, from a file of the teacher's folder. A
    // named file replaces whatever bytes were sent.
    NewClassRequest request{body->name, body->template_bytes.value_or(""), body->roster, body->seed, body->deadline,
                            body->bill};
    if (body->template_file) {
        // The name comes from the request, so it is checked before the look-up, which stays in
        // this teacher's own folder.
        const std::optional<FileRecord> f = valid_folder_name(*body->template_file)
                                                ? ctx.service.database().file(s.folder, *body->template_file)
                                                : std::nullopt;
        if (!f) return answer_error(res, 400, "There is no file " + *body->template_file + " in your folder.");
        request.template_bytes = f->bytes;
    }
    const MadeClass made = ctx.service.create_class(s.teacher, request);
    if (!made.problem.empty()) return answer_error(res, 400, made.problem);
    // The seed goes out as text, here and in the class lists, because JavaScript's numbers are
    // exact only up to 2^53 and a larger seed would come back changed.
    answer_json(res, 201, {{"id", made.id}, {"seed", std::to_string(made.seed)}});
}

// Gathers the whole class in one answer, asking for the hand-ins once for each student. The
// request is needed because the students' addresses are built on the host it came by.
json class_json(RouteContext& ctx, const Request& req, const ClassRecord& c) {
    json students = json::array();
    for (const StudentRecord& st : ctx.service.database().students(c.id)) {
        json hand_ins = json::array();
        for (const HandInView& v : ctx.service.hand_ins(st, c.deadline)) hand_ins.push_back(hand_in_json(v, true));
        students.push_back({{"id", st.id},
                            {"name", st.name},
                            {"dos_name", st.dos_name},
                            {"address", student_address(ctx, req, st)},
                            {"revealed", st.revealed},
                            {"handins", hand_ins}});
    }
    return {{"id", c.id},
            {"name", c.name},
            {"seed", std::to_string(c.seed)},
            {"deadline", deadline_json(c.deadline)},
            {"run_cost", optional_number(c.run_cost).value_or(nullptr)},
            {"budget", optional_number(c.budget).value_or(nullptr)},
            {"students", students}};
}

}  // namespace

// The handlers keep references to ctx and to its database, so both must outlive the server.
void add_teacher_routes(httplib::Server& server, RouteContext& ctx) {
    ClassDatabase& db = ctx.service.database();

    // Open without a session: teacher_page sends visitors here, and wrapping this route in it
    // would redirect without end.
    server.Get("/teacher/login", [](const Request&, Response& res) {
        if (!serve_own_page("login.html", res)) res.status = 404;
    });
    // Relative links on the dashboard resolve below "/teacher/" only when the address ends in the
    // slash.
    server.Get("/teacher", [](const Request&, Response& res) { res.set_redirect("/teacher/", 303); });
    server.Get("/teacher/", teacher_page(ctx, [](const SessionRecord&, const Request&, Response& res) {
                   if (!serve_own_page("dashboard.html", res)) res.status = 404;
               }));
    // Also open without a session, so a page shown before log-in can load them. The pattern allows
    // one dot and four endings, so HTML pages can't be fetched this way.
    server.Get(R"(/teacher/assets/([A-Za-z0-9_-]{1,60}\.(?:js|css|svg|png)))", [](const Request& req, Response& res) {
        if (!serve_own_page(req.matches[1], res)) res.status = 404;
    });
    // The suite under the teacher's address, behind the session. An empty rest gives index.html.
    server.Get(R"(/teacher/suite/([A-Za-z0-9._/-]*))",
               teacher_page(ctx, [&ctx](const SessionRecord&, const Request& req, Response& res) {
                   if (!serve_suite_file(ctx, req.matches[1], res)) res.status = 404;
               }));

    // Not wrapped in teacher_api, since there is neither a session nor a CSRF token before the
    // log-in.
    server.Post("/teacher/api/login", [&ctx](const Request& req, Response& res) { log_in(ctx, req, res); });
    server.Post("/teacher/api/logout",
                teacher_api(ctx, Changes::State, [&ctx](const SessionRecord&, const Request& req, Response& res) {
                    const std::string cookie = req.get_header_value("Cookie");
                    const size_t at = cookie.find("kalvemont_session=");
                    const size_t end = cookie.find(';', at);
                    ctx.service.database().remove_session(token_hash(
                        cookie.substr(at + 18, end == std::string::npos ? std::string::npos : end - at - 18)));
                    // Max-Age=0 makes the browser drop its cookie. Path must be the one
                    // start_session sets, or the browser would take this for another cookie and
                    // keep the old one.
                    res.set_header("Set-Cookie", "kalvemont_session=; HttpOnly; SameSite=Strict; Path=/; Max-Age=0");
                    answer_json(res, 200, json::object());
                }));
    // A reloaded page has lost the CSRF token from its memory and can't read the cookie, so it
    // fetches the token here.
    server.Get("/teacher/api/session",
               teacher_api(ctx, Changes::Nothing, [](const SessionRecord& s, const Request&, Response& res) {
                   answer_json(res, 200, {{"name", s.teacher_name}, {"csrf", s.csrf}});
               }));

    server.Get("/teacher/api/files",
               teacher_api(ctx, Changes::Nothing, [&ctx](const SessionRecord& s, const Request&, Response& res) {
                   list_folder(ctx, s.folder, res);
               }));
    server.Get(R"(/teacher/api/files/([^/]{1,64}))",
               teacher_api(ctx, Changes::Nothing, [&ctx](const SessionRecord& s, const Request& req, Response& res) {
                   get_folder_file(ctx, s.folder, req.matches[1], res);
               }));
    // The same shared handlers as for a student, given the folder of the session instead.
    server.Put(R"(/teacher/api/files/([^/]{1,64}))",
               teacher_api(ctx, Changes::State, [&ctx](const SessionRecord& s, const Request& req, Response& res) {
                   put_folder_file(ctx, s.folder, req.matches[1], req, res);
               }));
    server.Delete(R"(/teacher/api/files/([^/]{1,64}))",
                  teacher_api(ctx, Changes::State, [&ctx](const SessionRecord& s, const Request& req, Response& res) {
                      delete_folder_file(ctx, s.folder, req.matches[1], req, res);
                  }));

    server.Post("/teacher/api/classes",
                teacher_api(ctx, Changes::State, [&ctx](const SessionRecord& s, const Request& req, Response& res) {
                    create_class(ctx, s, req, res);
                }));
    // Counts in place of the students themselves, which keeps the list short; class_json has the
    // details of one class.
    server.Get("/teacher/api/classes",
               teacher_api(ctx, Changes::Nothing, [&db](const SessionRecord& s, const Request&, Response& res) {
                   json list = json::array();
                   for (const ClassSummary& c : db.class_summaries(s.teacher))
                       list.push_back({{"id", c.record.id},
                                       {"name", c.record.name},
                                       {"seed", std::to_string(c.record.seed)},
                                       {"deadline", deadline_json(c.record.deadline)},
                                       {"students", c.students},
                                       {"handed_in", c.handed_in}});
                   answer_json(res, 200, list);
               }));

    // The class of the path, when it is the teacher's: else 404 and none.
    const auto own_class = [&db](const SessionRecord& s, const Request& req, Response& res) {
        std::optional<ClassRecord> c = db.class_of(s.teacher, id_of(req.matches[1]));
        if (!c) answer_error(res, 404, "There is no such class.");
        return c;
    };
    // own_class is captured by value, here and below, because the local lambda is gone once
    // add_teacher_routes returns, while the handlers live on.
    server.Get(R"(/teacher/api/classes/(\d{1,18}))",
               teacher_api(ctx, Changes::Nothing,
                           [&ctx, own_class](const SessionRecord& s, const Request& req, Response& res) {
                               if (const auto c = own_class(s, req, res))
                                   answer_json(res, 200, class_json(ctx, req, *c));
                           }));
    server.Put(
        R"(/teacher/api/classes/(\d{1,18})/deadline)",
        teacher_api(ctx, Changes::State, [&db, own_class](const SessionRecord& s, const Request& req, Response& res) {
            const auto c = own_class(s, req, res);
            if (!c) return;
            std::string error;
            const auto deadline = read_deadline_body(req.body, error);
            // An empty result means an unreadable body, which is answered before the stored
            // deadline is touched.
            if (!deadline) return answer_error(res, 400, error);
            db.set_deadline(c->id, *deadline);
            answer_json(res, 200, {{"deadline", deadline_json(*deadline)}});
        }));
    server.Post(
        R"(/teacher/api/classes/(\d{1,18})/reveal)",
        teacher_api(ctx, Changes::State, [&db, own_class](const SessionRecord& s, const Request& req, Response& res) {
            const auto c = own_class(s, req, res);
            if (!c) return;
            std::string error;
            // Two levels of optional: the outer one is empty for a bad body, the inner one when
            // the body names no student.
            const auto student = read_reveal_body(req.body, error);
            if (!student) return answer_error(res, 400, error);
            // A named student must belong to this class, or a teacher could pass the id of someone
            // else's. Without a name there is nothing to check, and reveal gets the empty value.
            if (*student && !db.student(c->id, **student)) return answer_error(res, 404, "There is no such student.");
            db.reveal(c->id, *student);
            answer_json(res, 200, json::object());
        }));
    server.Post(R"(/teacher/api/classes/(\d{1,18})/students/(\d{1,18})/address)",
                teacher_api(ctx, Changes::State,
                            [&ctx, &db, own_class](const SessionRecord& s, const Request& req, Response& res) {
                                const auto c = own_class(s, req, res);
                                if (!c) return;
                                // Looked up within the class already found to be the teacher's, so
                                // an id from another class gives 404.
                                const auto st = db.student(c->id, id_of(req.matches[2]));
                                if (!st) return answer_error(res, 404, "There is no such student.");
                                // The address is put together from the returned token and not by
                                // student_address, since st was read before the token was made.
                                const std::string token = ctx.service.new_token(*st);
                                answer_json(res, 200, {{"address", address_base(ctx, req) + "/s/" + token + "/"}});
                            }));
    server.Get(R"(/teacher/api/classes/(\d{1,18})/grades\.csv)",
               teacher_api(ctx, Changes::Nothing,
                           [&ctx, own_class](const SessionRecord& s, const Request& req, Response& res) {
                               const auto c = own_class(s, req, res);
                               if (!c) return;
                               res.set_header("Content-Disposition", "attachment; filename=\"grades.csv\"");
                               // The class was checked by own_class, so grades_csv can be given
                               // the record without another look at the teacher.
                               res.set_content(ctx.service.grades_csv(*c), "text/csv; charset=utf-8");
                           }));
    server.Get(R"(/teacher/api/classes/(\d{1,18})/reports/(\d{1,18})\.txt)",
               teacher_api(ctx, Changes::Nothing,
                           [&ctx, &db, own_class](const SessionRecord& s, const Request& req, Response& res) {
                               const auto c = own_class(s, req, res);
                               if (!c) return;
                               const auto st = db.student(c->id, id_of(req.matches[2]));
                               if (!st) return answer_error(res, 404, "There is no such student.");
                               // Needs the deadline of the class as well as the student, so both
                               // have to be found first.
                               res.set_content(ctx.service.report(*st, c->deadline), "text/plain; charset=utf-8");
                           }));
    server.Get(
        R"(/teacher/api/handins/(\d{1,18}))",
        teacher_api(ctx, Changes::Nothing, [&ctx, &db](const SessionRecord& s, const Request& req, Response& res) {
            // A hand-in's address names no class, so own_class can't help: the teacher goes into
            // both look-ups, and if either finds nothing the answer is 404.
            const auto h = db.hand_in(s.teacher, id_of(req.matches[1]));
            const auto report = ctx.service.hand_in_report(s.teacher, id_of(req.matches[1]));
            if (!h || !report) return answer_error(res, 404, "There is no such hand-in.");
            answer_json(res, 200, {{"report", *report}, {"file", h->file}});
        }));
    // Sends the bytes kept with the hand-in, not those now in the student's folder.
    server.Get(R"(/teacher/api/handins/(\d{1,18})/file)",
               teacher_api(ctx, Changes::Nothing, [&db](const SessionRecord& s, const Request& req, Response& res) {
                   const auto h = db.hand_in(s.teacher, id_of(req.matches[1]));
                   if (!h) return answer_error(res, 404, "There is no such hand-in.");
                   res.set_header("Content-Disposition", "attachment; filename=\"" + h->file + "\"");
                   res.set_content(h->bytes, "application/octet-stream");
               }));
    // Opened in the browser like a page, so a visitor without a session is sent to log in.
    server.Get(R"(/teacher/classes/(\d{1,18})/sheet)",
               teacher_page(ctx, [&ctx, &db](const SessionRecord& s, const Request& req, Response& res) {
                   // Asks the database directly because own_class would answer with JSON. The cast
                   // to void is there because the assignment has a value and the handler returns
                   // none.
                   const auto c = db.class_of(s.teacher, id_of(req.matches[1]));
                   if (!c) return void(res.status = 404);
                   std::vector<SheetLine> lines;
                   for (const StudentRecord& st : db.students(c->id))
                       lines.push_back({st.name, student_address(ctx, req, st)});
                   res.set_content(class_sheet(c->name, lines), "text/html; charset=utf-8");
               }));
}

}  // namespace classroom::server
