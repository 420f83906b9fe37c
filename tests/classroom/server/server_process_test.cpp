// kalvemont-class serve as a process: the set-up address it prints, an orderly stop on
// SIGTERM with status 0, and a hand-in that was answered surviving a SIGKILL.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "database/class_database.h"
#include "secrets.h"
#include "server_fixture.h"
#include "server_process.h"

namespace class_server_test {
namespace {

namespace fs = std::filesystem;

// The folder starts empty and carries the process id; tests of one program must pass different
// names to stay apart.
fs::path test_folder(const char* name) {
    const fs::path folder = fs::temp_directory_path() / ("kalvemont-serve-" + std::to_string(::getpid()) + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(ServerProcess, StopsInOrderOnSigtermWithStatusZero) {
    const fs::path folder = test_folder("term");
    // The empty key file makes serve use its default, which the end of this test looks for beside
    // the database.
    ServerProcess server("sqlite:" + (folder / "class.db").string(), "");
    // When an ASSERT returns early, the destructor still kills the server.
    ASSERT_FALSE(server.setup.empty());
    EXPECT_EQ(server.setup.rfind(server.base + "/setup/", 0), 0u);
    // The 7 is the length of "/setup/", so what is counted is the token alone. At 6 bits a
    // character, 22 characters carry 132 bits, while 21 would carry only 126.
    EXPECT_GE(server.setup.size() - (server.base.size() + 7), 22u);  // at least 128 bits
    httplib::Client client("127.0.0.1", server.port());
    EXPECT_EQ(client.Get("/")->status, 200);
    const int status = server.stop(SIGTERM);
    // A process that the signal itself ended would not count as exited, so this shows that serve
    // caught SIGTERM and finished by its own way out.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The mask leaves just the group's bits, and none of them may be set on the key file.
    EXPECT_EQ(fs::status(folder / "kalvemont-class.key").permissions() & fs::perms::group_all, fs::perms::none);
    fs::remove_all(folder);
}

// Takes the server through set-up, class, save and hand-in over HTTP, kills it right after the
// answer, then reads the database file directly to see what was really stored.
TEST(ServerProcess, AHandInAnsweredSurvivesSigkill) {
    const fs::path folder = test_folder("kill");
    // Declared outside the block because it is compared after the server is gone.
    nlohmann::json handed;
    {
        ServerProcess server("sqlite:" + (folder / "class.db").string(), "");
        ASSERT_FALSE(server.setup.empty());
        httplib::Client client("127.0.0.1", server.port());
        // Cutting off the base leaves "/setup/TOKEN", the path the client needs.
        const std::string setup_path = server.setup.substr(server.base.size());
        auto set_up =
            client.Post(setup_path + "/api", nlohmann::json{{"name", kTeacher}, {"password", kPassword}}.dump(),
                        "application/json");
        ASSERT_EQ(set_up->status, 200);
        const std::string cookie =
            set_up->get_header_value("Set-Cookie").substr(0, set_up->get_header_value("Set-Cookie").find(';'));
        const std::string csrf = nlohmann::json::parse(set_up->body)["csrf"];
        const httplib::Headers headers = {{"Cookie", cookie}, {"X-CSRF-Token", csrf}};
        const std::string b64 = template_base64();
        auto made =
            client.Post("/teacher/api/classes", headers,
                        nlohmann::json{{"name", "K"}, {"roster", "Ann Smith\n"}, {"template_base64", b64}}.dump(),
                        "application/json");
        ASSERT_EQ(made->status, 201) << made->body;
        auto view =
            client.Get("/teacher/api/classes/" + std::to_string(int(nlohmann::json::parse(made->body)["id"])), headers);
        const std::string address = nlohmann::json::parse(view->body)["students"][0]["address"];
        // Takes off the base in front and the closing slash behind, leaving "/s/TOKEN" for the
        // paths below.
        const std::string student = address.substr(server.base.size(), address.size() - server.base.size() - 1);
        // The file is named after the roster's one student, Ann Smith; the trials saved next are
        // made from its bytes.
        const std::string sim = client.Get(student + "/api/files/ASMITH.SIM")->body;
        // The hand-in below refers to this file by name, so the save has to succeed first.
        ASSERT_EQ(client
                      .Put(student + "/api/files/ASMITH.DES", {{"X-Base-Version", "0"}}, analysed_trials(sim),
                           "application/octet-stream")
                      ->status,
                  200);
        auto answer = client.Post(student + "/api/handin", R"({"name":"ASMITH.DES"})", "application/json");
        // Once the 201 has arrived the server has promised to keep the hand-in, and the kill may
        // follow at once.
        ASSERT_EQ(answer->status, 201);
        handed = nlohmann::json::parse(answer->body);
        // SIGKILL cannot be caught, so the server gets no chance to write out or close anything.
        const int status = server.stop(SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(status));
    }
    std::string error;
    // The server has been waited for by now, so this reads only what it had put in the file before
    // it died.
    auto db = classroom::server::open_database("sqlite:" + (folder / "class.db").string(), error);
    ASSERT_TRUE(db) << error;
    const auto classes = db->classes(1);
    ASSERT_EQ(classes.size(), 1u);
    const auto students = db->students(classes[0].id);
    ASSERT_EQ(students.size(), 1u);
    const auto hand_ins = db->hand_ins(students[0].id);
    ASSERT_EQ(hand_ins.size(), 1u);
    EXPECT_EQ(hand_ins[0].id, handed["id"]);
    // No server is left to do the grading, so the grade too must have been stored before the kill.
    EXPECT_EQ(hand_ins[0].status, "graded");
    fs::remove_all(folder);
}

// The program run with its input from `input`; its exit status.
int run_program(const std::string& arguments, const std::string& input) {
    // The shell splits the arguments, which is why a name with a space needs its own quotes. The
    // program's output is thrown away, so tests judge by the exit status alone.
    FILE* pipe = ::popen((std::string(KALVEMONT_CLASS_PROGRAM) + " " + arguments + " >/dev/null 2>&1").c_str(), "w");
    if (!pipe) return -1;
    std::fputs(input.c_str(), pipe);
    // pclose sends the end of input and waits for the program; -1 stands for a run that did not
    // start or did not exit normally.
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Exit statuses show which commands are accepted; the stored results are then checked in the
// backup copy, not in the original.
TEST(ServerProcess, TeachersAreAddedFromStandardInputAndTheBackupHoldsThem) {
    const fs::path folder = test_folder("backup");
    const std::string url = "sqlite:" + (folder / "class.db").string();
    EXPECT_EQ(run_program("teacher add 'Bo Teacher' --database " + url, std::string(kPassword) + "\n"), 0);
    // The same name a second time is refused with 1.
    EXPECT_EQ(run_program("teacher add 'Bo Teacher' --database " + url, std::string(kPassword) + "\n"), 1);
    // Here the password is refused; the lookup of "Short" further down confirms that no teacher
    // was left behind.
    EXPECT_EQ(run_program("teacher add Short --database " + url, "short\n"), 1);
    const fs::path copy = folder / "copy.db";
    EXPECT_EQ(run_program("backup --database " + url + " " + copy.string(), ""), 0);
    EXPECT_EQ(run_program("backup --database " + url + " " + copy.string(), ""), 1);  // never over a file
    // Without --database the command ends with 2, apart from the 1 of the refusals above.
    EXPECT_EQ(run_program("backup " + copy.string(), ""), 2);
    // The database and its copy hold password hashes and the students' work: the owner's only.
    for (const fs::path& made : {folder / "class.db", copy})
        EXPECT_EQ(fs::status(made).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
            << made;
    // run_program waits for the end, so this also shows that serve gives up by itself; a server
    // that kept running would hang the test.
    EXPECT_EQ(run_program("serve --database postgresql://localhost/class", ""), 1);
    std::string error;
    // The copy is opened by its plain path, without the "sqlite:" in front that the original's
    // address has.
    auto db = classroom::server::open_database(copy.string(), error);
    ASSERT_TRUE(db) << error;
    const auto teacher = db->teacher("Bo Teacher");
    ASSERT_TRUE(teacher);
    // The password was sent with a line break after it, and matching without one shows that the
    // break did not become part of it.
    EXPECT_TRUE(classroom::server::password_matches(teacher->password_hash, kPassword));
    EXPECT_FALSE(db->teacher("Short"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace class_server_test
