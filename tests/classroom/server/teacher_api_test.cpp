// The teacher's side of the class server through its HTTP API: set-up, log-in and its
// limits, the CSRF token, classes made by make's rules, deadlines, reveal, grades.
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "class_fixtures.h"
#include "commands.h"
#include "roster.h"
#include "server_fixture.h"

namespace class_server_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRoster = "Ann Smith\nBo Li\nCarla Diaz\n";

// The newline is dropped from each line and a closing one adds no empty line: "a\nb\n" gives "a"
// and "b". A carriage return would stay, so a difference in line ends still shows in the
// comparison.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_P(ServerTest, TeacherFlowFromSetUpToGradesAsGradeGivesThem) {
    const std::string token = open_setup();
    auto page = send("GET", "/setup/" + token, "");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // A password that is refused must not use up the token, as the same one has to work in the
    // next request.
    EXPECT_EQ(send("POST", "/setup/" + token + "/api", json{{"name", kTeacher}, {"password", "short"}}.dump())->status,
              400);
    auto made = send("POST", "/setup/" + token + "/api", json{{"name", kTeacher}, {"password", kPassword}}.dump());
    ASSERT_EQ(made->status, 200);
    const std::string set_cookie = made->get_header_value("Set-Cookie");
    EXPECT_NE(set_cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(set_cookie.find("SameSite=Strict"), std::string::npos);
    // The part before the first semicolon is the name and value a client sends back; the
    // attributes after it are for the browser only. Keeping it in cookie_ makes the later teacher
    // requests part of this session.
    cookie_ = set_cookie.substr(0, set_cookie.find(';'));
    csrf_ = body_of(made)["csrf"];
    // The token is spent.
    EXPECT_EQ(send("GET", "/setup/" + token, "")->status, 404);
    EXPECT_EQ(send("POST", "/setup/" + token + "/api", json{{"name", "Eve"}, {"password", kPassword}}.dump())->status,
              404);

    auto session = body_of(teacher_get("/teacher/api/session"));
    EXPECT_EQ(session["name"], kTeacher);
    // The session hands out the same CSRF token again, so a page that is reloaded can go on making
    // changes without a new log-in.
    EXPECT_EQ(session["csrf"], csrf_);
    EXPECT_EQ(teacher_get("/teacher/")->status, 200);
    EXPECT_EQ(teacher_get("/teacher/login")->status, 200);

    // The seed is fixed so that the make command below can deal the same class. It travels as
    // text, both in the request and in the answer.
    auto created = create_class(kRoster, {{"seed", "42"}});
    ASSERT_EQ(created->status, 201) << created->body;
    EXPECT_EQ(body_of(created)["seed"], "42");
    const int64_t class_id = body_of(created)["id"];
    auto list = body_of(teacher_get("/teacher/api/classes"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["students"], 3);
    EXPECT_EQ(list[0]["handed_in"], 0);

    // The same class set as make's with that seed.
    const fs::path made_folder = folder_ / "made";
    {
        // The streams are temporaries and close at once, so both files are complete when the tool
        // reads them.
        std::ofstream(folder_ / "template.sim", std::ios::binary) << template_bytes();
        std::ofstream(folder_ / "roster.txt") << kRoster;
    }
    // The tool gets the same roster and seed as the server did, and its folder then serves as the
    // standard for the simulations, the grades and the reports.
    ASSERT_EQ(classroom_test::run_tool({"make", (folder_ / "template.sim").string(), (folder_ / "roster.txt").string(),
                                        made_folder.string(), "--seed", "42"})
                  .status,
              0);
    json view = class_view(class_id);
    ASSERT_EQ(view["students"].size(), 3u);
    // The name is the first initial and the surname: Ann Smith gives ASMITH, Bo Li gives BLI. The
    // file names below are built from it.
    EXPECT_EQ(view["students"][0]["dos_name"], "ASMITH");
    EXPECT_EQ(view["students"][1]["dos_name"], "BLI");
    const fs::path submissions = folder_ / "submissions";
    fs::create_directories(submissions);
    // Only the first two hand in. Carla Diaz does not, so the grades compared below also cover a
    // student without a submission.
    for (size_t i = 0; i < 2; ++i) {
        const std::string student = "/s/" + student_token(class_id, i);
        const std::string dos_name = view["students"][i]["dos_name"];
        auto sim = send("GET", student + "/api/files/" + dos_name + ".SIM", "");
        ASSERT_EQ(sim->status, 200);
        std::ifstream made_file(made_folder / (dos_name + ".SIM"), std::ios::binary);
        // The server's simulation must be byte for byte the one make wrote, or the marks could not
        // be compared at all.
        EXPECT_EQ(sim->body, std::string(std::istreambuf_iterator<char>(made_file), {}));
        const std::string trials = analysed_trials(sim->body);
        ASSERT_EQ(put_file(student_token(class_id, i), dos_name + ".DES", trials, 0)->status, 200);
        auto handed = send("POST", student + "/api/handin", json{{"name", dos_name + ".DES"}}.dump());
        ASSERT_EQ(handed->status, 201) << handed->body;
        EXPECT_EQ(body_of(handed)["late"], false);
        // The same bytes go into the folder that grade reads, so both sides mark identical work.
        std::ofstream(submissions / (dos_name + ".DES"), std::ios::binary) << trials;
    }
    // This writes grades.csv and the reports into the made folder, so it has to run before they
    // are read below.
    ASSERT_EQ(classroom_test::run_tool({"grade", made_folder.string(), submissions.string()}).status, 0);

    // Fetched again because the first view was taken before the hand-ins.
    view = class_view(class_id);
    const json handin = view["students"][0]["handins"][0];
    EXPECT_EQ(handin["status"], "graded");
    EXPECT_EQ(handin["counting"], true);
    auto grades = teacher_get("/teacher/api/classes/" + std::to_string(class_id) + "/grades.csv");
    ASSERT_EQ(grades->status, 200);
    std::ifstream grade_csv(made_folder / "grades.csv", std::ios::binary);
    const std::vector<std::string> expected = lines_of(std::string(std::istreambuf_iterator<char>(grade_csv), {}));
    const std::vector<std::string> served = lines_of(grades->body);
    // The sizes are asserted first, since the loop below indexes both lists by the length of one.
    ASSERT_EQ(served.size(), expected.size());
    // Both name the file by its name alone, so the lines are the same bytes.
    for (size_t i = 0; i < served.size(); ++i) EXPECT_EQ(served[i], expected[i]);
    EXPECT_NE(served[1].find(",graded," + std::to_string(static_cast<int>(handin["mark"])) + ","), std::string::npos);

    const int64_t ann = view["students"][0]["id"];
    auto report =
        teacher_get("/teacher/api/classes/" + std::to_string(class_id) + "/reports/" + std::to_string(ann) + ".txt");
    ASSERT_EQ(report->status, 200);
    std::ifstream grade_report(made_folder / "reports" / "ASMITH.txt", std::ios::binary);
    const std::string expected_report(std::istreambuf_iterator<char>(grade_report), {});
    // The same report but for the line naming where the file was found.
    const auto without_file_line = [](const std::string& text) {
        // The cut runs from the newline before "File:" up to the one that ends that line, so
        // "A\nFile: x\nB" becomes "A\nB". The second search starts at at + 1 to step over the
        // first newline. A newline must follow the File line, as substr throws on npos.
        const size_t at = text.find("\nFile: ");
        return at == std::string::npos ? text : text.substr(0, at) + text.substr(text.find('\n', at + 1));
    };
    EXPECT_EQ(without_file_line(report->body), without_file_line(expected_report));
    const std::string hid = std::to_string(static_cast<int64_t>(handin["id"]));
    // Ann has a single hand-in, so its own report and the one for her as a student are the same
    // text.
    EXPECT_EQ(body_of(teacher_get("/teacher/api/handins/" + hid))["report"], report->body);
    // The file handed in is compared with one made afresh from her simulation, which relies on
    // analysed_trials giving the same bytes for the same input.
    EXPECT_EQ(teacher_get("/teacher/api/handins/" + hid + "/file")->body,
              analysed_trials(send("GET", "/s/" + student_token(class_id, 0) + "/api/files/ASMITH.SIM", "")->body));

    auto sheet = teacher_get("/teacher/classes/" + std::to_string(class_id) + "/sheet");
    ASSERT_EQ(sheet->status, 200);
    EXPECT_NE(sheet->body.find("<svg"), std::string::npos);
    // Carla has handed in nothing, yet her name and address must be on the sheet: it covers the
    // whole roster.
    EXPECT_NE(sheet->body.find(std::string(view["students"][2]["address"])), std::string::npos);
    EXPECT_NE(sheet->body.find("Carla Diaz"), std::string::npos);

    EXPECT_EQ(teacher_send("POST", "/teacher/api/logout", "{}")->status, 200);
    // The cookie is not cleared here, so the 401 shows that the session ended on the server and
    // not merely in the browser.
    EXPECT_EQ(teacher_get("/teacher/api/session")->status, 401);
}

TEST_P(ServerTest, LogInRefusesWrongPasswordsAndLimitsAccountsAndAddresses) {
    set_up_teacher();
    // Drops the session from the set-up, so the log-ins are those of a newcomer.
    cookie_.clear();
    const auto log_in = [&](const std::string& name, const std::string& password) {
        return send("POST", "/teacher/api/login", json{{"name", name}, {"password", password}}.dump());
    };
    auto good = log_in(kTeacher, kPassword);
    // A log-in that succeeds uses up none of the tries: the full number of wrong ones after it is
    // still answered with 401.
    ASSERT_EQ(good->status, 200);
    EXPECT_TRUE(body_of(good).contains("csrf"));
    for (int i = 0; i < kAccountLimit; ++i) {
        auto wrong = log_in(kTeacher, "wrong password");
        EXPECT_EQ(wrong->status, 401);
        EXPECT_EQ(body_of(wrong)["error"], "Wrong name or password.");
    }
    // Even the right password is refused now. Were it let through, someone guessing could go on
    // past the limit and still learn which guess was right.
    auto limited = log_in(kTeacher, kPassword);
    EXPECT_EQ(limited->status, 429);
    EXPECT_GT(std::stoi(limited->get_header_value("Retry-After")), 0);
    // The address is limited too: other names from it, right up to its own limit.
    for (int i = kAccountLimit; i < kAddressLimit; ++i)
        EXPECT_EQ(log_in("nobody" + std::to_string(i), "x")->status, 401);
    EXPECT_EQ(log_in("someone else", "x")->status, 429);
    // The address is over its limit by now and still gets 400, so the body is read before the
    // limits are looked at.
    EXPECT_EQ(send("POST", "/teacher/api/login", "not json")->status, 400);
}

// Wrong passwords sent all at once, each on a connection of its own (as several servers or
// threads would take them): no more are tried than the limit, the rest refused.
TEST_P(ServerTest, LogInsAtOnceAreCountedEachAndNoneSlipPastTheLimit) {
    set_up_teacher();
    // Atomic because the threads raise them at the same time.
    std::atomic<int> tried{0}, refused{0};
    std::vector<std::thread> attempts;
    // Four times the limit: one quarter may be tried and the other three quarters must be refused.
    for (int i = 0; i < 4 * kAccountLimit; ++i)
        attempts.emplace_back([&] {
            // Each thread has a client of its own, since requests through a shared one would queue
            // for its connection and not arrive together.
            httplib::Client client(server_->base_url());
            client.enable_server_certificate_verification(false);
            const auto r = client.Post("/teacher/api/login", json{{"name", kTeacher}, {"password", "wrong"}}.dump(),
                                       "application/json");
            // A request that got no answer is counted in neither total, so it makes the exact sums
            // below fail and does not pass for a refusal.
            if (r && r->status == 401) ++tried;
            if (r && r->status == 429) ++refused;
        });
    // The totals are final only after the last join, and a thread destroyed while still joinable
    // would end the program.
    for (std::thread& t : attempts) t.join();
    // An exact count, not an upper bound: checking the limit and noting the try must be one step,
    // or several log-ins could read the same count and all be let in.
    EXPECT_EQ(tried, kAccountLimit);
    EXPECT_EQ(refused, 3 * kAccountLimit);
}

TEST_P(ServerTest, TeacherRequestsNeedASessionAndChangesTheCsrfToken) {
    set_up_teacher();
    // The first try carries no token and the second a wrong one. The session is good in both, so a
    // cookie alone is not enough for a change.
    EXPECT_EQ(create_class(kRoster, json::object(), false)->status, 403);
    const std::string csrf = csrf_;
    csrf_ = "wrong";
    auto wrong = create_class(kRoster);
    EXPECT_EQ(wrong->status, 403);
    EXPECT_EQ(body_of(wrong)["error"], "Missing or wrong CSRF token.");
    csrf_ = csrf;
    // The right token is put back first; the empty list then shows that neither refused request
    // made a class.
    EXPECT_EQ(body_of(teacher_get("/teacher/api/classes")).size(), 0u);

    cookie_ = "kalvemont_session=notasession";
    // With an unknown session the API answers 401, which a script can act on, while the pages
    // further down redirect a browser to the log-in page.
    for (const char* path : {"/teacher/api/classes", "/teacher/api/session", "/teacher/api/files"})
        EXPECT_EQ(teacher_get(path)->status, 401) << path;
    auto page = teacher_get("/teacher/");
    EXPECT_EQ(page->status, 303);
    EXPECT_EQ(page->get_header_value("Location"), "/teacher/login");
    EXPECT_EQ(teacher_get("/teacher/classes/1/sheet")->status, 303);
    EXPECT_EQ(teacher_get("/teacher/suite/")->status, 303);
}

TEST_P(ServerTest, RostersAndTemplatesAreRefusedWithMakesMessages) {
    set_up_teacher();
    // In order: an empty roster, one with comments only, the same name twice but for its case, a
    // name of 81 characters, and a control character inside a name.
    const std::vector<std::string> rosters = {"", "# only a comment\n\n", "Ann Smith\nann smith\n",
                                              std::string(81, 'x') + "\n", "Ann\x01Smith\n"};
    for (const std::string& roster : rosters) {
        auto r = create_class(roster);
        EXPECT_EQ(r->status, 400);
        // The expected reason comes from read_roster itself, so the test follows its wording and
        // fails only if the server says something else.
        EXPECT_EQ(body_of(r)["error"], "The roster cannot be used: " + classroom::read_roster(roster).problem);
    }
    auto foreign = create_class(kRoster, {{"template_base64", "bm90IGEgc2ltdWxhdGlvbg=="}});
    EXPECT_EQ(foreign->status, 400);
    EXPECT_EQ(body_of(foreign)["error"], "The template cannot be used: it is not a simulation file");
    EXPECT_EQ(create_class(kRoster, {{"template_file", "NONE.SIM"}})->status, 400);
    EXPECT_EQ(create_class(kRoster, {{"seed", "-1"}})->status, 400);
    EXPECT_EQ(create_class(kRoster, {{"deadline", "tomorrow"}})->status, 400);
    // A cost for each run without a budget is refused; the class made further down gives both and
    // is accepted.
    EXPECT_EQ(create_class(kRoster, {{"run_cost", 25}})->status, 400);
    // None of the refused requests may have left a class behind, not even those whose roster was
    // good.
    EXPECT_EQ(body_of(teacher_get("/teacher/api/classes")).size(), 0u);

    // A template of the teacher's own folder, and a bill.
    ASSERT_EQ(send("PUT", "/teacher/api/files/OVEN.SIM", template_bytes(),
                   {{"X-CSRF-Token", csrf_}, {"X-Base-Version", "0"}}, "application/octet-stream")
                  ->status,
              200);
    // The template is asked for in lower case and still found as OVEN.SIM.
    auto made = create_class(kRoster, {{"template_file", "oven.sim"}, {"run_cost", 25}, {"budget", 2000}});
    ASSERT_EQ(made->status, 201) << made->body;
    const json view = class_view(body_of(made)["id"]);
    EXPECT_EQ(view["run_cost"], 25);
    EXPECT_EQ(view["budget"], 2000);
    // Making a class from the template neither uses it up nor adds files to the teacher's folder.
    EXPECT_EQ(body_of(teacher_get("/teacher/api/files")).size(), 1u);
}

TEST_P(ServerTest, HandInsAfterTheDeadlineAreKeptAndMarkedLate) {
    set_up_teacher();
    // A deadline long past makes the hand-in late at once, with no need to wait or to set a clock.
    auto made = create_class(kRoster, {{"deadline", "2020-01-31T17:00:00Z"}});
    ASSERT_EQ(made->status, 201);
    const int64_t id = body_of(made)["id"];
    const std::string token = student_token(id, 0);
    const std::string sim = send("GET", "/s/" + token + "/api/files/ASMITH.SIM", "")->body;
    ASSERT_EQ(put_file(token, "ASMITH.DES", analysed_trials(sim), 0)->status, 200);
    auto late = send("POST", "/s/" + token + "/api/handin", R"({"name":"asmith.des"})");
    ASSERT_EQ(late->status, 201);
    EXPECT_EQ(body_of(late)["late"], true);
    json status = body_of(send("GET", "/s/" + token + "/api/status", ""));
    EXPECT_EQ(status["deadline"], "2020-01-31T17:00:00Z");
    ASSERT_EQ(status["handins"].size(), 1u);
    EXPECT_EQ(status["handins"][0]["late"], true);
    // Late work is kept and shown but does not count, so the grades below still give Ann, on the
    // line after the heading, as having no submission.
    EXPECT_EQ(status["handins"][0]["counting"], false);
    const std::string csv_path = "/teacher/api/classes/" + std::to_string(id) + "/grades.csv";
    EXPECT_NE(lines_of(teacher_get(csv_path)->body)[1].find(",no submission,"), std::string::npos);

    // The deadline moved past it: it counts.
    auto moved = teacher_send("PUT", "/teacher/api/classes/" + std::to_string(id) + "/deadline",
                              R"({"deadline":"2099-01-01T00:00:00Z"})");
    ASSERT_EQ(moved->status, 200);
    status = body_of(send("GET", "/s/" + token + "/api/status", ""));
    // Nothing was handed in again: lateness is judged by the deadline as it stands now, not fixed
    // at the time of the hand-in. Moving the deadline therefore changes the grades as well.
    EXPECT_EQ(status["handins"][0]["late"], false);
    EXPECT_EQ(status["handins"][0]["counting"], true);
    EXPECT_NE(lines_of(teacher_get(csv_path)->body)[1].find(",graded,"), std::string::npos);
    // A second hand-in before the deadline counts; the reports say which counts, and why.
    ASSERT_EQ(send("POST", "/s/" + token + "/api/handin", R"({"name":"ASMITH.DES"})")->status, 201);
    const json ann = class_view(id)["students"][0];
    const std::string report = teacher_get("/teacher/api/classes/" + std::to_string(id) + "/reports/" +
                                           std::to_string(static_cast<int64_t>(ann["id"])) + ".txt")
                                   ->body;
    // The newline at the start of the text looked for ties it to the beginning of a line, so the
    // same words further along a line would not match.
    EXPECT_NE(report.find("\nCounted: the last of your 2 hand-ins before the deadline\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nAlso handed in (not graded): ASMITH.DES, handed in "), std::string::npos) << report;
    ASSERT_EQ(ann["handins"].size(), 2u);
    EXPECT_EQ(ann["handins"][0]["counting"], false);
    // The first hand-in still has a report of its own, which must say that it is not counted and
    // must not carry the "Counted:" line of the other.
    const std::string first = body_of(
        teacher_get("/teacher/api/handins/" + std::to_string(static_cast<int64_t>(ann["handins"][0]["id"]))))["report"];
    EXPECT_EQ(first.find("\nCounted: "), std::string::npos) << first;
    EXPECT_NE(first.find("\nNote: this hand-in is not counted: the last one before the deadline counts\n"),
              std::string::npos)
        << first;
    // A null takes the deadline away altogether, and the student's status then gives null too, not
    // an old date.
    EXPECT_EQ(
        teacher_send("PUT", "/teacher/api/classes/" + std::to_string(id) + "/deadline", R"({"deadline":null})")->status,
        200);
    EXPECT_TRUE(body_of(send("GET", "/s/" + token + "/api/status", ""))["deadline"].is_null());
    // The text has the right form but February has no 30th, so the day is checked against the
    // calendar and not only the pattern.
    EXPECT_EQ(teacher_send("PUT", "/teacher/api/classes/" + std::to_string(id) + "/deadline",
                           R"({"deadline":"2027-02-30T00:00:00Z"})")
                  ->status,
              400);
}

TEST_P(ServerTest, RevealShowsOneStudentOrAllTheirModelAndReport) {
    set_up_teacher();
    const int64_t id = body_of(create_class(kRoster))["id"];
    const std::string ann = student_token(id, 0), bo = student_token(id, 1);
    // Before the reveal the key is missing altogether, so nothing in the answer tells the student
    // that there is a model to ask for.
    EXPECT_FALSE(body_of(send("GET", "/s/" + ann + "/api/status", "")).contains("model"));
    const int64_t ann_id = class_view(id)["students"][0]["id"];
    const std::string reveal = "/teacher/api/classes/" + std::to_string(id) + "/reveal";
    // Naming a student reveals to that one alone, which Bo's status confirms below; the empty
    // object sent later reveals to the whole class.
    ASSERT_EQ(teacher_send("POST", reveal, json{{"student", ann_id}}.dump())->status, 200);
    const json status = body_of(send("GET", "/s/" + ann + "/api/status", ""));
    EXPECT_EQ(status["revealed"], true);
    formats::SimulationFile s;
    // The expected model is worked out from the simulation the student was given, so the reveal
    // must describe that very file.
    formats::decode_simulation_file(send("GET", "/s/" + ann + "/api/files/ASMITH.SIM", "")->body, &s);
    EXPECT_EQ(status["model"], classroom::revealed_model("ASMITH.SIM", s));
    // Ann has handed in nothing, yet the reveal still gives her a report, and it says so.
    EXPECT_NE(std::string(status["report"]).find("No submission"), std::string::npos) << status["report"];
    EXPECT_EQ(body_of(send("GET", "/s/" + bo + "/api/status", ""))["revealed"], false);
    EXPECT_EQ(teacher_send("POST", reveal, R"({"student":999})")->status, 404);
    ASSERT_EQ(teacher_send("POST", reveal, "{}")->status, 200);
    EXPECT_EQ(body_of(send("GET", "/s/" + bo + "/api/status", ""))["revealed"], true);
}

TEST_P(ServerTest, ANewAddressShutsTheOldOneAtOnce) {
    set_up_teacher();
    const int64_t id = body_of(create_class(kRoster))["id"];
    // Read before the change, because student_token gives the new token afterwards and the old one
    // could no longer be tried.
    const std::string old_token = student_token(id, 1);
    const int64_t bo = class_view(id)["students"][1]["id"];
    auto replaced = teacher_send(
        "POST", "/teacher/api/classes/" + std::to_string(id) + "/students/" + std::to_string(bo) + "/address", "");
    ASSERT_EQ(replaced->status, 200);
    const std::string address = body_of(replaced)["address"];
    // The answer and the class view must agree, as the teacher may copy the address from either.
    EXPECT_EQ(address, class_view(id)["students"][1]["address"]);
    EXPECT_EQ(send("GET", "/s/" + old_token + "/api/status", "")->status, 404);
    // Only the address has changed: the student is still at index 1 and is reached through the new
    // token straight away.
    EXPECT_EQ(send("GET", "/s/" + student_token(id, 1) + "/api/status", "")->status, 200);
    EXPECT_EQ(teacher_send("POST", "/teacher/api/classes/" + std::to_string(id) + "/students/999/address", "")->status,
              404);
    // Addresses start with the host the teacher reached the server by (a LAN's, a proxy's).
    auto seen = send("GET", "/teacher/api/classes/" + std::to_string(id), "", {{"Host", "class.example.org:8080"}});
    EXPECT_EQ(std::string(body_of(seen)["students"][0]["address"]).rfind("http://class.example.org:8080/s/", 0), 0u);
    // Another teacher's class is no class of this one's.
    EXPECT_EQ(teacher_get("/teacher/api/classes/" + std::to_string(id + 1))->status, 404);
}

// This runs the tests written on ServerTest itself; fixtures derived from it need a line of their
// own.
KALVEMONT_ON_BOTH_DATABASES(ServerTest);

}  // namespace
}  // namespace class_server_test
