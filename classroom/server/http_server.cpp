/*
 * Wraps a cpp-httplib server: it sets the limits and handlers, registers the routes, binds the
 * address and serves until stopped. The calls have an order: bind() first, which configures the
 * server and learns the port, then run(), which blocks until stop(). A request passes the
 * pre-routing limits and then a route; failures go through the exception and error handlers, which
 * fill in an answer. The options and the route context live in Impl and are shared by the route
 * groups.
 */
#include "http_server.h"

#include <httplib.h>

#include "routes.h"

namespace classroom::server {

namespace {

constexpr int kHeaderCountLimit = 64;
// A body a little past the limit is read and dropped by the library, so the client, still
// sending it, reads the 413; one far past it is answered at once and the connection closed.
constexpr unsigned long long kBodyReadAndDropped = 16ull << 20;
constexpr time_t kReadSeconds = 10;
constexpr time_t kWriteSeconds = 10;
// An idle kept-alive connection holds one of the library's worker threads for this long.
constexpr time_t kKeepAliveSeconds = 5;
constexpr int kKeepAliveRequests = 100;
constexpr const char* kRetryAfterSeconds = "2";

// Inline scripts and styles are refused under 'self', so pages must link their style sheets, as
// the class sheet does. 'wasm-unsafe-eval' lets WebAssembly compile without also allowing
// JavaScript's eval.
const char* const kContentSecurityPolicy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; frame-ancestors 'none'";

// Matches "/api" anywhere in the path, since the API may sit below another prefix. The answer
// decides between JSON and plain text for a 404, and whether caching is forbidden.
bool is_api(const std::string& path) { return path.find("/api") != std::string::npos; }

}  // namespace

// Holds everything with a lifetime tied to the server. The context keeps a reference to the
// options member beside it, so an Impl must stay where it was made; ClassServer holds it by
// pointer.
struct ClassServer::Impl {
    Impl(ClassService& service, ServerOptions opts)
        : options(std::move(opts)),
          context{service, options, LoginLimiter(service.database(), options.login_limits), "",
                  !options.tls_cert.empty()} {
        // A certificate or key that cannot be loaded raises no error here; bind() finds it through
        // is_valid().
        if (context.tls)
            server = std::make_unique<httplib::SSLServer>(options.tls_cert.c_str(), options.tls_key.c_str());
        else
            server = std::make_unique<httplib::Server>();
    }

    void configure() {
        httplib::Server& s = *server;
        s.set_payload_max_length(kBodyLimit);
        s.set_read_timeout(kReadSeconds, 0);
        s.set_write_timeout(kWriteSeconds, 0);
        s.set_keep_alive_timeout(kKeepAliveSeconds);
        s.set_keep_alive_max_count(kKeepAliveRequests);
        // An answer's head and body go out apart: on a kept-alive connection Nagle's rule would
        // hold the body back until the client's delayed acknowledgement, 40 ms a request.
        s.set_tcp_nodelay(true);
        // Before any route: a body past the limit, or too many headers, on every path and method.
        s.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
            // Exactly 64 headers still pass; the 65th brings the 431.
            if (req.headers.size() > kHeaderCountLimit) {
                answer_error(res, 431, "The request has too many headers.");
                res.set_header("Connection", "close");
                return httplib::Server::HandlerResponse::Handled;
            }
            const std::string length = req.get_header_value("Content-Length");
            const bool dropped_by_library =
                req.method == "POST" || req.method == "PUT" || req.method == "PATCH" || req.method == "DELETE";
            // The order of the tests matters: stoull runs only on text of at most 15 digits, so it
            // can neither throw nor overflow. A POST announcing 2 MiB passes here and meets the
            // library's own payload limit, while one announcing 20 MiB is answered at once. For a
            // method outside the list, such as GET, anything above 1 MiB is refused here.
            if (!length.empty() && (length.size() > 15 || length.find_first_not_of("0123456789") != std::string::npos ||
                                    std::stoull(length) > (dropped_by_library ? kBodyReadAndDropped : kBodyLimit))) {
                answer_error(res, 413, "The request is larger than 1 MiB.");
                res.set_header("Connection", "close");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // The explicit wrapper type picks the set_error_handler overload whose handler reports
        // whether it dealt with the response.
        s.set_error_handler(
            httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
                // A route or an earlier handler has already written its own message; replacing it
                // would lose the reason.
                if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
                if (res.status == 413) {
                    answer_error(res, 413, "The request is larger than 1 MiB.");
                } else if (res.status == 404) {
                    if (is_api(req.path))
                        answer_error(res, 404, "Not found.");
                    else
                        res.set_content("Not found.\n", "text/plain; charset=utf-8");
                } else {
                    answer_error(res, res.status, "The request cannot be served.");
                }
                return httplib::Server::HandlerResponse::Handled;
            }));
        // The exception arrives as a pointer, and rethrowing it lets the catch clauses sort it by
        // type. The catch-all must stay last, and it keeps the exception's text out of the answer.
        s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const DatabaseUnavailable&) {
                // The database restarts or is out of reach: nothing of the request was kept.
                res.set_header("Retry-After", kRetryAfterSeconds);
                answer_error(res, 503, "The class database cannot be reached just now; try again in a moment.");
            } catch (...) {
                answer_error(res, 500, "The server failed; try again.");
            }
        });
        // Set after the handlers have run, so a single place adds these headers whichever route
        // answered.
        s.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Content-Security-Policy", kContentSecurityPolicy);
            res.set_header("X-Content-Type-Options", "nosniff");
            res.set_header("Referrer-Policy", "no-referrer");
            if (is_api(req.path)) res.set_header("Cache-Control", "no-store");
        });
        // The routes receive the context by reference while its base_url is still empty; bind()
        // fills it in before run() serves a request.
        add_setup_routes(s, context);
        add_teacher_routes(s, context);
        add_student_routes(s, context);
        add_suite_routes(s, context);
    }

    // Must stay declared before context: members are initialised in this order, and context reads
    // options while it is being built.
    ServerOptions options;
    RouteContext context;
    std::unique_ptr<httplib::Server> server;
    // 0 before bind(), -1 after a failed bind to a fixed port, otherwise the port really in use.
    int port = 0;
};

ClassServer::ClassServer(ClassService& service, ServerOptions options)
    : impl_(std::make_unique<Impl>(service, std::move(options))) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
ClassServer::~ClassServer() = default;

bool ClassServer::bind(std::string& error) {
    if (!impl_->server->is_valid()) {
        error = "cannot use the certificate " + impl_->options.tls_cert + " and key " + impl_->options.tls_key;
        return false;
    }
    impl_->configure();
    const std::string& host = impl_->options.host;
    // With port 0 the system chooses, and the library returns the chosen port or a negative number
    // on failure. The fixed-port branch sets -1 itself, so one test below covers both.
    if (impl_->options.port == 0) {
        impl_->port = impl_->server->bind_to_any_port(host.c_str());
    } else if (impl_->server->bind_to_port(host.c_str(), impl_->options.port)) {
        impl_->port = impl_->options.port;
    } else {
        impl_->port = -1;
    }
    if (impl_->port <= 0) {
        error = "cannot listen on " + host + ":" + std::to_string(impl_->options.port);
        return false;
    }
    // Only now is the port certain, so the address cannot be built earlier when port 0 was asked
    // for.
    impl_->context.base_url = base_url();
    return true;
}

int ClassServer::port() const { return impl_->port; }

std::string ClassServer::base_url() const {
    const std::string& host = impl_->options.host;
    // An IPv6 address has colons of its own and needs brackets before the port: "::1" on 8080
    // becomes "[::1]:8080".
    const std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return std::string(impl_->context.tls ? "https://" : "http://") + shown + ":" + std::to_string(impl_->port);
}

void ClassServer::run() { impl_->server->listen_after_bind(); }

void ClassServer::stop() { impl_->server->stop(); }

}  // namespace classroom::server
