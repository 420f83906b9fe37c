/*
 * Starts the serve program as a child process and learns its addresses from the lines it prints
 * into a pipe. The destructor kills a child that stop has not already ended, so a test that
 * returns early leaves no server behind. The other functions prepare what a teacher or student
 * sends over HTTP.
 */
#include "server_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "server_fixture.h"

namespace class_server_test {

ServerProcess::ServerProcess(const std::string& database, const std::string& key_file, bool with_setup) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return;
    pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        // Runs in the child; exec returns only when it fails, and then the child ends with 127.
        if (key_file.empty())
            ::execl(KALVEMONT_CLASS_PROGRAM, KALVEMONT_CLASS_PROGRAM, "serve", "--listen", "127.0.0.1:0", "--database",
                    database.c_str(), nullptr);
        else
            ::execl(KALVEMONT_CLASS_PROGRAM, KALVEMONT_CLASS_PROGRAM, "serve", "--listen", "127.0.0.1:0", "--database",
                    database.c_str(), "--key-file", key_file.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    // The parent has closed its write end, so reading meets the end of the output when the child
    // exits instead of waiting forever.
    out = ::fdopen(pipe_fds[0], "r");
    char line[1024];
    // If the child ends before printing the awaited address, the string stays empty, which the
    // tests check.
    while ((with_setup ? setup.empty() : base.empty()) && std::fgets(line, sizeof line, out)) {
        const std::string text = line;
        const size_t at = text.find("http://");
        if (text.rfind("The class server is at", 0) == 0) base = text.substr(at, text.find('/', at + 7) - at);
        if (text.find("/setup/") != std::string::npos) setup = text.substr(at, text.find('\n') - at);
    }
}

ServerProcess::~ServerProcess() {
    // The test matters: kill with -1 would signal every process the user may signal.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    if (out) std::fclose(out);
}

// Returns the raw wait status, to be read with WIFEXITED, WIFSIGNALED and the like.
int ServerProcess::stop(int signal) {
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The child is reaped and its number may be reused, so the destructor must not signal it.
    pid = -1;
    return status;
}

std::string template_base64() {
    const std::string bytes = template_bytes();
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes fill 24 bits, read as four groups of 6. A lone "M" (0x4D) gives 19 and 16,
        // so "TQ==".
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
        b64 += alphabet[(n >> 18) & 63];
        b64 += alphabet[(n >> 12) & 63];
        b64 += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        b64 += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return b64;
}

// On a failed answer the cookie and token stay as they were.
bool TeacherClient::take_session(const httplib::Result& answer) {
    if (!answer || answer->status != 200) return false;
    const std::string set_cookie = answer->get_header_value("Set-Cookie");
    cookie = set_cookie.substr(0, set_cookie.find(';'));
    csrf = nlohmann::json::parse(answer->body)["csrf"];
    return true;
}

std::string student_path(const nlohmann::json& class_view, size_t index) {
    const std::string address = class_view["students"][index]["address"];
    const size_t s = address.find("/s/");
    // Drops the closing slash, so callers can append "/api/...".
    return address.substr(s, address.size() - s - 1);
}

}  // namespace class_server_test
