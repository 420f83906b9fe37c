/*
 * Builds a whole class server inside the test process, from the database up through key, service
 * and HTTP server, runs it on a thread of its own and points a client at it. The request helpers
 * meet in send, which adds the session cookie and checks the security headers of what comes back.
 * The teacher's requests rely on set_up_teacher having filled cookie_ and csrf_ first. TearDown
 * takes the layers apart in the reverse order.
 */
#include "server_fixture.h"

#include <sodium.h>
#include <unistd.h>

#include "class_fixtures.h"
#include "formats/design_file.h"
#include "formats/simulation_file.h"
#include "secrets.h"

namespace class_server_test {

namespace fs = std::filesystem;
using classroom::server::ClassServer;
using classroom::server::ServerOptions;

std::string template_bytes() { return formats::encode_simulation_file(classroom_test::coating_template()); }

std::string analysed_trials(const std::string& simulation_bytes) {
    formats::SimulationFile s;
    formats::decode_simulation_file(simulation_bytes, &s);
    formats::DesignFile file = classroom_test::exported_trials(s, 2);
    classroom_test::choose_columns(file, {1, 2, 4});
    return formats::encode_design_file(file);
}

// GoogleTest appends this to the test's name, where it accepts letters, digits and underscores,
// and each value needs a name of its own.
std::string backend_name(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgresql";
}

void ServerTest::SetUp() {
    ASSERT_TRUE(classroom::server::start_secrets());
    std::string test_name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterized test is named like Foo/Sqlite; its slash would nest one folder in another,
    // so the folder uses Foo-Sqlite.
    for (char& c : test_name)
        if (c == '/') c = '-';
    // The process id keeps test programs running at the same time apart, and the test name keeps
    // the tests of one program apart.
    folder_ = fs::temp_directory_path() / ("kalvemont-server-test-" + std::to_string(::getpid()) + "-" + test_name);
    // A folder left by an earlier process with the same id would bring its old database along.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    database_url_ = "sqlite:" + (folder_ / "class.db").string();
    if (GetParam() == Backend::Postgresql) {
        postgresql_ = std::make_unique<TestPostgresql>();
        // The skip returns from SetUp and the test's body does not run, but TearDown still does,
        // with server_ null and thread_ not started.
        if (postgresql_->url().empty()) GTEST_SKIP() << "PostgreSQL: " << postgresql_->why();
        database_url_ = postgresql_->url();
    }
    std::string error;
    db_ = classroom::server::open_database(database_url_, error);
    ASSERT_TRUE(db_) << error;
    auto key = classroom::server::load_server_key((folder_ / "server.key").string(), error);
    ASSERT_TRUE(key) << error;
    service_ = std::make_unique<classroom::server::ClassService>(*db_, *key);
    ServerOptions options;
    // Port 0 lets the system choose a free port, so test programs can run side by side.
    options.port = 0;
    options.login_limits.per_account = kAccountLimit;
    options.login_limits.per_address = kAddressLimit;
    // Called after the defaults are set, so a derived fixture can replace any of them, the log-in
    // limits included.
    configure(options);
    server_ = std::make_unique<ClassServer>(*service_, options);
    // Binding here, before the thread starts, lets a failure end SetUp with its message, and
    // settles the port before base_url() is read for the client.
    ASSERT_TRUE(server_->bind(error)) << error;
    thread_ = std::thread([this] { server_->run(); });
    client_ = std::make_unique<httplib::Client>(server_->base_url());
    // This matters only for an https address, where a certificate from no known authority would
    // otherwise fail the request.
    client_->enable_server_certificate_verification(false);
    client_->set_read_timeout(30, 0);
}

// Also runs after a SetUp that ended early, so each step has to cope with members that were not
// made.
void ServerTest::TearDown() {
    if (server_) server_->stop();
    // run() has to return before the join can finish, hence stop() first. Destroying a std::thread
    // that is still joinable would end the whole test program.
    if (thread_.joinable()) thread_.join();
    // Users go before what they use: the service before its database, and the database before the
    // cluster that holds it.
    client_.reset();
    server_.reset();
    service_.reset();
    db_.reset();
    postgresql_.reset();
    std::error_code ignored;
    // With the error_code, a folder that cannot be removed does not throw out of TearDown.
    fs::remove_all(folder_, ignored);
}

// The database receives only the token's hash; the token itself exists just in the returned
// string.
std::string ServerTest::open_setup() {
    const std::string token = classroom::server::random_token();
    db_->set_setup_token(classroom::server::token_hash(token));
    return token;
}

// A failed ASSERT here returns from this method alone, so the calling test runs on without a
// session.
void ServerTest::set_up_teacher() {
    const std::string token = open_setup();
    auto r = send("POST", "/setup/" + token + "/api", json{{"name", kTeacher}, {"password", kPassword}}.dump());
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    const std::string set_cookie = r->get_header_value("Set-Cookie");
    // Keeps the name and value and drops the attributes: "a=b; Path=/" becomes "a=b".
    cookie_ = set_cookie.substr(0, set_cookie.find(';'));
    csrf_ = body_of(r)["csrf"];
}

// Fields in `extra` replace those of the same name, so {"name": "X"} wins over "Coating 101". A
// "template_file" in it keeps the default template from being added.
httplib::Result ServerTest::create_class(const std::string& roster, json extra, bool with_csrf) {
    json body = {{"name", "Coating 101"}, {"roster", roster}};
    if (!extra.contains("template_file")) {
        const std::string bytes = template_bytes();
        // The macro's length counts a closing zero byte: 4 bytes of input need 8 characters and
        // the zero, 9 in all. The resize below cuts the string back to 8, or the zero would end up
        // in the JSON.
        std::string b64(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(b64.data(), b64.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          sodium_base64_VARIANT_ORIGINAL);
        b64.resize(std::strlen(b64.c_str()));
        body["template_base64"] = b64;
    }
    body.update(extra);
    return teacher_send("POST", "/teacher/api/classes", body.dump(), with_csrf);
}

// A failed request is recorded but does not stop the test; without an answer the result is a null
// value.
json ServerTest::class_view(int64_t class_id) {
    auto r = teacher_get("/teacher/api/classes/" + std::to_string(class_id));
    EXPECT_TRUE(r && r->status == 200);
    return body_of(r);
}

std::string ServerTest::student_token(int64_t class_id, size_t index) {
    const std::string address = class_view(class_id)["students"][index]["address"];
    const size_t s = address.find("/s/");
    return address.substr(s + 3, address.size() - s - 4);
}

httplib::Result ServerTest::teacher_get(const std::string& path) { return send("GET", path, "", {}); }

httplib::Result ServerTest::teacher_send(const std::string& method, const std::string& path, const std::string& body,
                                         bool with_csrf) {
    httplib::Headers headers;
    if (with_csrf) headers.emplace("X-CSRF-Token", csrf_);
    return send(method, path, body, headers);
}

// A method other than the four named goes out as PATCH. GET ignores `body` and `type`. Once a
// teacher is set up, the cookie goes with the students' requests too.
httplib::Result ServerTest::send(const std::string& method, const std::string& path, const std::string& body,
                                 httplib::Headers headers, const std::string& type) {
    if (!cookie_.empty()) headers.emplace("Cookie", cookie_);
    httplib::Result r = method == "GET"      ? client_->Get(path, headers)
                        : method == "POST"   ? client_->Post(path, headers, body, type)
                        : method == "PUT"    ? client_->Put(path, headers, body, type)
                        : method == "DELETE" ? client_->Delete(path, headers, body, type)
                                             : client_->Patch(path, headers, body, type);
    // Without an answer there are no headers to read; the empty result goes back to the caller to
    // judge.
    if (r) expect_security_headers(r);
    return r;
}

httplib::Result ServerTest::put_file(const std::string& token, const std::string& name, const std::string& bytes,
                                     int64_t base) {
    return send("PUT", "/s/" + token + "/api/files/" + name, bytes, {{"X-Base-Version", std::to_string(base)}},
                "application/octet-stream");
}

// No answer and a body that is not JSON both give null, since parsing is told not to throw.
json body_of(const httplib::Result& r) {
    if (!r) return json();
    json j = json::parse(r->body, nullptr, false);
    return j.is_discarded() ? json() : j;
}

// Reads through `r` unchecked, so the caller must hold an answer. The policy is compared as a
// whole string, so a change to the server's policy has to be repeated here.
void expect_security_headers(const httplib::Result& r) {
    EXPECT_EQ(r->get_header_value("Content-Security-Policy"),
              "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; frame-ancestors 'none'");
    EXPECT_EQ(r->get_header_value("X-Content-Type-Options"), "nosniff");
}

}  // namespace class_server_test
