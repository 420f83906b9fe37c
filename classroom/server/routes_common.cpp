// What the routes share: JSON answers, the folder handlers, sessions and the static files.
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "folder_names.h"
#include "own_pages.h"
#include "routes.h"

namespace classroom::server {

namespace {

// Twelve hours, 43200 seconds. start_session uses it both for the stored session's end and for the
// cookie's Max-Age, so browser and database forget a log-in together.
constexpr Seconds kSessionSeconds = 12 * 60 * 60;
constexpr const char* kSessionCookie = "kalvemont_session";

// The text after the last dot decides, compared case by case: "index.html" gives "html", while
// "a.HTML" or a name without a dot falls through to the plain binary type. Browsers want the exact
// types for wasm streaming and for module scripts.
std::string content_type(const std::string& name) {
    const size_t dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (ext == "html") return "text/html; charset=utf-8";
    if (ext == "js") return "text/javascript; charset=utf-8";
    if (ext == "css") return "text/css; charset=utf-8";
    if (ext == "wasm") return "application/wasm";
    if (ext == "json") return "application/json";
    if (ext == "svg") return "image/svg+xml";
    if (ext == "png") return "image/png";
    if (ext == "ico") return "image/x-icon";
    if (ext == "txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// A path below the pages' root: plain segments only, none hidden, none "..".
bool safe_path(const std::string& path) {
    // A trailing slash is refused here because getline yields no empty last segment: "a/" would
    // pass the loop as just "a".
    if (path.empty() || path.size() > 200 || path.back() == '/') return false;
    std::istringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/')) {
        // An empty segment comes from a leading or a doubled slash. The leading dot rules out "."
        // and ".." along with hidden files.
        if (segment.empty() || segment[0] == '.') return false;
        for (char c : segment)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

// Three outcomes: an absent or empty header is version 0, a malformed one is nullopt, which
// callers answer with 400, and the rest is the number. Eighteen digits fit an int64_t, so stoll
// can't overflow, and the digit check keeps out signs and spaces that it would accept.
std::optional<int64_t> version_header(const httplib::Request& req, const char* name) {
    const std::string text = req.get_header_value(name);
    if (text.empty()) return int64_t{0};
    if (text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(text);
}

const char* const kMissingPagesIndex =
    "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Kalvemont</title></head><body>\n"
    "<h1>Kalvemont</h1>\n<p>The suite: vantor, dravimor, arbelune, tolmeric and ostrane.</p>\n"
    "<p>The browser pages of the suite are missing on this server: build them with ./run.sh --web, or start the "
    "server with --web DIR.</p>\n<p>Teachers: <a href=\"/teacher/login\">log in</a>.</p>\n</body></html>\n";

}  // namespace

Seconds now_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Names may hold bytes that are not valid UTF-8. With the replace handler dump writes a
// replacement character for them, where the default would throw in the middle of a request.
void answer_json(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void answer_error(httplib::Response& res, int status, const std::string& message) {
    answer_json(res, status, {{"error", message}});
}

void list_folder(RouteContext& ctx, Id folder, httplib::Response& res) {
    nlohmann::json list = nlohmann::json::array();
    for (const FileRecord& f : ctx.service.database().files(folder))
        list.push_back({{"name", f.name}, {"version", f.version}, {"size", f.size}});
    answer_json(res, 200, list);
}

// X-Version is the number a client sends back as X-Base-Version when it saves or deletes. An
// impossible name gets the same 404 as an absent file, without asking the database.
void get_folder_file(RouteContext& ctx, Id folder, const std::string& name, httplib::Response& res) {
    const std::optional<FileRecord> f =
        valid_folder_name(name) ? ctx.service.database().file(folder, name) : std::nullopt;
    if (!f) return answer_error(res, 404, "There is no such file.");
    res.set_header("X-Version", std::to_string(f->version));
    res.set_header("Content-Disposition", "attachment; filename=\"" + f->name + "\"");
    res.set_content(f->bytes, "application/octet-stream");
}

void put_folder_file(RouteContext& ctx, Id folder, const std::string& name, const httplib::Request& req,
                     httplib::Response& res) {
    if (!valid_folder_name(name))
        return answer_error(res, 400, "A file name is up to eight letters or digits, a dot and up to three more.");
    const std::optional<int64_t> base = version_header(req, "X-Base-Version");
    if (!base) return answer_error(res, 400, "X-Base-Version must be a version number.");
    const SaveResult saved =
        ctx.service.database().save_file(folder, name, req.body, *base, kFolderLimits, conflict_name);
    if (saved.outcome == SaveOutcome::FolderFull)
        return answer_error(res, 413, "Your folder is full (at most 200 files and 8 MiB); delete a file first.");
    // The name in the answer can differ from the one in the request: when the save went beside the
    // existing file, "conflict" is set and the client has to go on with the returned name and
    // version.
    nlohmann::json body = {{"name", saved.name}, {"version", saved.version}};
    if (saved.outcome == SaveOutcome::SavedBeside) body["conflict"] = true;
    answer_json(res, 200, body);
}

void delete_folder_file(RouteContext& ctx, Id folder, const std::string& name, const httplib::Request& req,
                        httplib::Response& res) {
    const std::optional<int64_t> base = version_header(req, "X-Base-Version");
    if (!base) return answer_error(res, 400, "X-Base-Version must be a version number.");
    if (!valid_folder_name(name)) return answer_error(res, 404, "There is no such file.");
    // The database compares the version and deletes in one call, so the handler needs no look-up
    // of its own first. A newer stored version keeps the file and gives 409.
    switch (ctx.service.database().delete_file(folder, name, *base)) {
        case DeleteOutcome::Deleted: return answer_json(res, 200, {{"name", name}});
        case DeleteOutcome::Missing: return answer_error(res, 404, "There is no such file.");
        case DeleteOutcome::Newer:
            return answer_error(res, 409, "The file was changed elsewhere since; it was not deleted.");
    }
}

// False means that nothing was written to the response, and the caller sets the 404. An empty path
// stands for index.html, and without a pages' folder that name is the one page there is.
bool serve_suite_file(const RouteContext& ctx, const std::string& path, httplib::Response& res) {
    const std::string file = path.empty() ? "index.html" : path;
    if (ctx.options.web_dir.empty()) {
        if (file != "index.html") return false;
        res.set_content(kMissingPagesIndex, "text/html; charset=utf-8");
        return true;
    }
    if (!safe_path(file)) return false;
    const std::string full = ctx.options.web_dir + "/" + file;
    struct stat st {};
    // Directories and devices are turned away before the open, since opening a directory for
    // reading can succeed on Linux.
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::ifstream in(full, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A failed open leaves the fail bit without end of file, and so returns false. An empty file
    // sets the fail bit on the output stream, not on this one, so it is still served, with no
    // bytes.
    if (!in && !in.eof()) return false;
    res.set_content(bytes.str(), content_type(file));
    return true;
}

bool serve_own_page(const std::string& name, httplib::Response& res) {
    const OwnPage* page = find_own_page(name);
    if (!page) return false;
    res.set_content(std::string(reinterpret_cast<const char*>(page->bytes), page->size), content_type(name));
    return true;
}

std::optional<SessionRecord> session_of(RouteContext& ctx, const httplib::Request& req) {
    const std::string cookies = req.get_header_value("Cookie");
    const std::string key = std::string(kSessionCookie) + "=";
    size_t at = 0;
    while ((at = cookies.find(key, at)) != std::string::npos) {
        // The key must begin a cookie, not end a longer name: in "xkalvemont_session=T" the match
        // at 1 follows an "x" and is passed over. In "a=1; kalvemont_session=T; b=2" it is at 5,
        // the token starts at 23 and ends before 24.
        if (at == 0 || cookies[at - 1] == ' ' || cookies[at - 1] == ';') {
            const size_t start = at + key.size();
            const size_t end = cookies.find(';', start);
            const std::string token = cookies.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (token.empty()) return std::nullopt;
            // Sessions are stored under the token's hash, so the cookie's value is hashed for the
            // look-up. The first cookie of the name decides; later ones are not tried.
            return ctx.service.database().session(token_hash(token), now_seconds());
        }
        at += key.size();
    }
    return std::nullopt;
}

bool came_over_tls(const RouteContext& ctx, const httplib::Request& req) {
    if (ctx.tls) return true;
    // Any client can send this header, so it counts only when the options say that a proxy stands
    // in front.
    return ctx.options.behind_proxy && req.get_header_value("X-Forwarded-Proto") == "https";
}

std::string client_address(const RouteContext& ctx, const httplib::Request& req) {
    const std::string forwarded = ctx.options.behind_proxy ? req.get_header_value("X-Forwarded-For") : "";
    // Proxies append the address they saw, so the last entry is the nearest proxy's own: "a, b "
    // gives "b". An empty entry or one over 64 characters falls back to the connection's address.
    const size_t comma = forwarded.rfind(',');
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    const size_t start = last.find_first_not_of(' ');
    last = start == std::string::npos ? "" : last.substr(start, last.find_last_not_of(' ') - start + 1);
    return last.empty() || last.size() > 64 ? req.remote_addr : last;
}

// The caller must put the returned text into Set-Cookie and hand csrf to the page, whose scripts
// can't read an HttpOnly cookie. The two tokens are drawn separately. Secure is added just for
// TLS, because a browser may drop such a cookie over plain HTTP.
std::string start_session(RouteContext& ctx, const httplib::Request& req, Id teacher, std::string& csrf) {
    const std::string token = random_token();
    csrf = random_token();
    ctx.service.database().add_session(token_hash(token), teacher, csrf, now_seconds() + kSessionSeconds);
    return std::string(kSessionCookie) + "=" + token +
           "; HttpOnly; SameSite=Strict; Path=/; Max-Age=" + std::to_string(kSessionSeconds) +
           (came_over_tls(ctx, req) ? "; Secure" : "");
}

void add_suite_routes(httplib::Server& server, RouteContext& ctx) {
    // httplib runs the first handler that matches, so this catch-all belongs after the more
    // specific GET routes. The prefix "s/" has its slash, which leaves "style.css" to the suite,
    // while "teacher" and "setup" also block names that merely begin so.
    server.Get(R"(/([A-Za-z0-9._/-]*))", [&ctx](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1];
        // The suite's pages, except where the server's own addresses begin.
        if (path.rfind("s/", 0) == 0 || path.rfind("teacher", 0) == 0 || path.rfind("setup", 0) == 0 ||
            !serve_suite_file(ctx, path, res))
            res.status = 404;
    });
}

}  // namespace classroom::server
