// The suite's pages from --web DIR at /, at a student's address and in the teacher's own
// folder, nothing outside DIR; and the server over TLS.
#include <cstdlib>
#include <fstream>
#include <functional>

#include "server_fixture.h"

namespace class_server_test {
namespace {

namespace fs = std::filesystem;

class SuitePagesTest : public ServerTest {
protected:
    void configure(classroom::server::ServerOptions& options) override {
        const fs::path web = folder_ / "web";
        fs::create_directories(web / "data");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before the option names their folder.
        std::ofstream(web / "index.html") << "<p>the suite</p>";
        std::ofstream(web / "dravimor.js") << "'use strict';";
        // The length is given because the first byte is zero, which would otherwise end the
        // literal and leave an empty file. The test expects all 3 bytes back.
        std::ofstream(web / "data" / "FONT.BIN", std::ios::binary) << std::string("\0\1\2", 3);
        // This file does exist, so the 404 expected for it comes from its name and not from its
        // absence.
        std::ofstream(web / ".hidden") << "secret";
        options.web_dir = web.string();
    }
};

TEST_P(SuitePagesTest, ThePagesAreServedAtEveryBaseAndNothingOutsideTheirFolder) {
    // The last of the three bases, /teacher/suite/, needs the session this opens; the other two do
    // without it.
    set_up_teacher();
    const int64_t id = body_of(create_class("Ann Smith\n"))["id"];
    const std::string student = "/s/" + student_token(id, 0) + "/";
    for (const std::string& base : {std::string("/"), student, std::string("/teacher/suite/")}) {
        auto index = send("GET", base, "");
        EXPECT_EQ(index->body, "<p>the suite</p>") << base;
        EXPECT_EQ(index->get_header_value("Content-Type"), "text/html; charset=utf-8");
        auto script = send("GET", base + "dravimor.js", "");
        EXPECT_EQ(script->body, "'use strict';") << base;
        EXPECT_EQ(script->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
        EXPECT_EQ(send("GET", base + "data/FONT.BIN", "")->body.size(), 3u) << base;
        // Both class.db paths climb out of the web folder, the second by way of a subfolder that
        // exists. The last two are a folder, which gets no listing, and a name that is not there.
        for (const char* outside : {".hidden", "../class.db", "data/../../class.db", "data/", "none.js"})
            EXPECT_EQ(send("GET", base + outside, "")->status, 404) << base << outside;
    }
    // Without its session the teacher's copy of the pages answers with a redirect instead of the
    // file.
    cookie_.clear();
    EXPECT_EQ(send("GET", "/teacher/suite/dravimor.js", "")->status, 303);
}

class TlsTest : public ServerTest {
protected:
    void configure(classroom::server::ServerOptions& options) override {
        options.tls_cert = (folder_ / "cert.pem").string();
        options.tls_key = (folder_ / "key.pem").string();
        // A self-signed certificate for the loopback address, good for one day. The key has no
        // passphrase (-nodes), so nothing has to be typed when it is read. The openssl command
        // must be on the path, or the check below fails.
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                                 options.tls_key + " -out " + options.tls_cert + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(make.c_str()), 0);
    }
};

TEST_P(TlsTest, OverTlsTheSessionCookieIsSecure) {
    EXPECT_EQ(server_->base_url().rfind("https://127.0.0.1:", 0), 0u);
    EXPECT_EQ(send("GET", "/", "")->status, 200);
    const std::string token = open_setup();
    // The set-up request is sent by hand, not through set_up_teacher(), because the test needs to
    // see the Set-Cookie header of its answer.
    auto made = send("POST", "/setup/" + token + "/api", json{{"name", kTeacher}, {"password", kPassword}}.dump());
    // A failed TLS handshake gives a result without a response, which must not be dereferenced.
    ASSERT_TRUE(made);
    ASSERT_EQ(made->status, 200);
    EXPECT_NE(made->get_header_value("Set-Cookie").find("; Secure"), std::string::npos);
}

// Behind a proxy the teacher set the server up for, the proxy's word on TLS and on the
// client's address is taken; without --behind-proxy the same headers change nothing.
class ProxyTest : public ServerTest {
protected:
    void configure(classroom::server::ServerOptions& options) override { options.behind_proxy = trusts_proxy(); }
    // Virtual so that NoProxyTest runs the same configure() with only the setting turned round.
    virtual bool trusts_proxy() { return true; }
};
class NoProxyTest : public ProxyTest {
protected:
    bool trusts_proxy() override { return false; }
};

// Log-ins from one forwarded address until its limit, then one from another forwarded address.
using LogIn = std::function<httplib::Result(const std::string& name, const std::string& from)>;
void expect_limits_by_forwarded_address(bool trusted, const LogIn& log_in) {
    // Each try uses another name, so no single account reaches its own limit and only the count
    // for the address goes up.
    for (int i = 0; i < kAddressLimit; ++i) log_in("Nobody " + std::to_string(i), "192.0.2.1");
    EXPECT_EQ(log_in("Nobody else", "192.0.2.1")->status, 429);
    // If the header is believed, the second address has a fresh count and gets as far as the wrong
    // password, 401. If not, both addresses are the one real connection, whose count is used up,
    // 429.
    EXPECT_EQ(log_in("Nobody else", "198.51.100.7")->status, trusted ? 401 : 429);
}

TEST_P(ProxyTest, BehindAProxyItsForwardedProtoAndAddressCount) {
    const std::string token = open_setup();
    // No certificate is configured here; the Secure mark on the cookie comes from the forwarded
    // protocol alone.
    auto made = send("POST", "/setup/" + token + "/api", json{{"name", kTeacher}, {"password", kPassword}}.dump(),
                     {{"X-Forwarded-Proto", "https"}, {"X-Forwarded-For", "203.0.113.5"}});
    ASSERT_EQ(made->status, 200);
    EXPECT_NE(made->get_header_value("Set-Cookie").find("; Secure"), std::string::npos);
    expect_limits_by_forwarded_address(true, [&](const std::string& name, const std::string& from) {
        return send("POST", "/teacher/api/login", json{{"name", name}, {"password", "wrong password"}}.dump(),
                    {{"X-Forwarded-For", "10.0.0.1, " + from}});
    });
}

TEST_P(NoProxyTest, WithoutTheSettingForwardedHeadersChangeNothing) {
    const std::string token = open_setup();
    auto made = send("POST", "/setup/" + token + "/api", json{{"name", kTeacher}, {"password", kPassword}}.dump(),
                     {{"X-Forwarded-Proto", "https"}});
    ASSERT_EQ(made->status, 200);
    // A browser does not send a Secure cookie back over plain HTTP, so marking it on the word of
    // an unbelieved header would lose the session.
    EXPECT_EQ(made->get_header_value("Set-Cookie").find("Secure"), std::string::npos);
    expect_limits_by_forwarded_address(false, [&](const std::string& name, const std::string& from) {
        return send("POST", "/teacher/api/login", json{{"name", name}, {"password", "wrong password"}}.dump(),
                    {{"X-Forwarded-For", from}});
    });
}

// TEST_P cases run only once their suite is instantiated, so a new fixture needs a line of its own
// here.
KALVEMONT_ON_BOTH_DATABASES(SuitePagesTest);
KALVEMONT_ON_BOTH_DATABASES(TlsTest);
KALVEMONT_ON_BOTH_DATABASES(ProxyTest);
KALVEMONT_ON_BOTH_DATABASES(NoProxyTest);

}  // namespace
}  // namespace class_server_test
