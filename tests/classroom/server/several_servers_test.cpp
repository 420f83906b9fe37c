// Two kalvemont-class serve processes on one PostgreSQL database, as behind a reverse proxy:
// either answers any request (the set-up address, sessions, log-in limits and hand-ins are
// all in the database); and the faults of such a setting under a small load of students
// handing in: the database stopped and started, one server killed.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "database/class_database.h"
#include "server_fixture.h"
#include "server_process.h"
#include "test_postgresql.h"

namespace class_server_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kStudents = 12;
constexpr int kHandInsEach = 2;
// A request the database or a server cannot take now is tried again, this many times at most
// (a pause of kPauseMilliseconds between), so the load ends even when a server does not recover.
constexpr int kTries = 600;
constexpr int kPauseMilliseconds = 50;

std::string roster_of(int students) {
    static const char* const names[] = {"Ann Smith", "Bo Li",    "Carla Diaz", "Dan Jones", "Eva Brown", "Finn Novak",
                                        "Gil Berg",  "Hana Kim", "Ida Moreau", "Jon Rossi", "Kai Sato",  "Lea Ivanova"};
    std::string roster;
    for (int i = 0; i < students; ++i) roster += std::string(names[i]) + "\n";
    return roster;
}

class TwoServers : public ::testing::Test {
protected:
    // A test that stops the database has a cluster of its own.
    virtual bool stops_the_database() const { return false; }
    void SetUp() override {
        ASSERT_TRUE(classroom::server::start_secrets());
        postgresql_ = std::make_unique<TestPostgresql>(stops_the_database());
        if (postgresql_->url().empty()) GTEST_SKIP() << "PostgreSQL: " << postgresql_->why();
        folder_ = fs::temp_directory_path() / ("kalvemont-two-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Both start at once on the empty database, one key file for both.
        const std::string key = (folder_ / "class.key").string();
        std::thread second([&] { b_ = std::make_unique<ServerProcess>(postgresql_->uri(), key); });
        a_ = std::make_unique<ServerProcess>(postgresql_->url(), key);
        second.join();
        ASSERT_FALSE(a_->setup.empty());
        ASSERT_FALSE(b_->setup.empty());
    }
    void TearDown() override {
        a_.reset();
        b_.reset();
        postgresql_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    static std::string token_of(const std::string& setup) { return setup.substr(setup.rfind('/') + 1); }
    static httplib::Client client_of(const ServerProcess& s) {
        httplib::Client c("127.0.0.1", s.port());
        c.set_read_timeout(60, 0);
        return c;
    }

    // The teacher set up through A's set-up address; a class of `students` made through B.
    void set_up_class(int students) {
        auto a = client_of(*a_);
        ASSERT_TRUE(teacher_.take_session(a.Post(a_->setup.substr(a_->base.size()) + "/api",
                                                 json{{"name", kTeacher}, {"password", kPassword}}.dump(),
                                                 "application/json")));
        auto b = client_of(*b_);
        auto made = b.Post(
            "/teacher/api/classes", teacher_.headers(),
            json{{"name", "Deadline"}, {"roster", roster_of(students)}, {"template_base64", template_base64()}}.dump(),
            "application/json");
        ASSERT_TRUE(made);
        ASSERT_EQ(made->status, 201) << made->body;
        class_id_ = json::parse(made->body)["id"];
        view_ = class_view(b);
        ASSERT_EQ(view_["students"].size(), static_cast<size_t>(students));
    }
    json class_view(httplib::Client& c) {
        auto r = c.Get("/teacher/api/classes/" + std::to_string(class_id_), teacher_.headers());
        return r && r->status == 200 ? json::parse(r->body) : json();
    }

    // Every student of the class saving a design file and handing it in kHandInsEach times,
    // a few at once, each through one of the servers `serve_via` names for them; what each
    // answered hand-in was (student index → ids).
    struct Load {
        std::mutex mutex;
        std::map<int, std::vector<int64_t>> answered;
        std::atomic<int> handed_in{0}, unavailable{0}, failed_over{0}, other{0};
        std::atomic<bool> retry_after_seen{false};
    };
    void run_load(Load& load, const std::function<int(int student)>& serve_via, const std::function<void()>& during) {
        std::vector<std::thread> drivers;
        std::atomic<int> next{0};
        for (int d = 0; d < 4; ++d)
            drivers.emplace_back([&] {
                for (int i; (i = next++) < kStudents;) drive_student(load, i, serve_via(i));
            });
        std::thread fault(during);
        for (std::thread& t : drivers) t.join();
        fault.join();
    }

    void drive_student(Load& load, int index, int server) {
        const std::string path = student_path(view_, index);
        // The request tried again until answered as expected (a server killed: the other
        // one, as the proxy would send it there); the answer's body.
        auto send = [&](const std::function<httplib::Result(httplib::Client&)>& request,
                        int expected) -> std::optional<std::string> {
            for (int attempt = 0; attempt < kTries; ++attempt) {
                auto c = client_of(server == 0 && !a_killed_ ? *a_ : *b_);
                httplib::Result r = request(c);
                if (r && r->status == expected) return r->body;
                if (!r) {
                    if (a_killed_) load.failed_over++;
                } else if (r->status == 503) {
                    load.unavailable++;
                    if (r->get_header_value("Retry-After") == "2") load.retry_after_seen = true;
                } else {
                    load.other++;
                    ADD_FAILURE() << "answered " << r->status << ": " << r->body;
                    return std::nullopt;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMilliseconds));
            }
            ADD_FAILURE() << "no answer after " << kTries << " tries";
            return std::nullopt;
        };
        const auto list = send([&](httplib::Client& c) { return c.Get(path + "/api/files"); }, 200);
        if (!list) return;
        const std::string sim_name = json::parse(*list)[0]["name"];
        const auto simulation = send([&](httplib::Client& c) { return c.Get(path + "/api/files/" + sim_name); }, 200);
        if (!simulation) return;
        const std::string design = analysed_trials(*simulation);
        for (int k = 0; k < kHandInsEach; ++k) {
            const std::string name = "HANDIN" + std::to_string(k) + ".DES";
            // A save tried again after its answer was lost may find its own first copy: a
            // conflict copy beside it is as good for the hand-in that follows.
            if (!send(
                    [&](httplib::Client& c) {
                        return c.Put(path + "/api/files/" + name, {{"X-Base-Version", "0"}}, design,
                                     "application/octet-stream");
                    },
                    200))
                return;
            const auto answer = send(
                [&](httplib::Client& c) {
                    return c.Post(path + "/api/handin", json{{"name", name}}.dump(), "application/json");
                },
                201);
            if (!answer) return;
            std::lock_guard<std::mutex> lock(load.mutex);
            load.answered[index].push_back(json::parse(*answer)["id"]);
            load.handed_in++;
        }
    }

    // What the database holds of each student's hand-ins (student index → ids).
    std::map<int, std::vector<int64_t>> stored() {
        std::string error;
        auto db = classroom::server::open_database(postgresql_->url(), error);
        EXPECT_TRUE(db) << error;
        std::map<int, std::vector<int64_t>> all;
        if (!db) return all;
        const auto students = db->students(class_id_);
        for (size_t i = 0; i < students.size(); ++i)
            for (const auto& h : db->hand_ins(students[i].id)) all[static_cast<int>(i)].push_back(h.id);
        return all;
    }

    void wait_for_hand_ins(const Load& load, int count) {
        while (load.handed_in < count && load.other == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    std::unique_ptr<TestPostgresql> postgresql_;
    fs::path folder_;
    std::unique_ptr<ServerProcess> a_, b_;
    std::atomic<bool> a_killed_{false};
    TeacherClient teacher_;
    int64_t class_id_ = 0;
    json view_;
};

TEST_F(TwoServers, EitherServerAnswersForTheOtherSetUpSessionsHandInsAndLogInLimits) {
    // Started at once, both show the one set-up address.
    EXPECT_EQ(token_of(a_->setup), token_of(b_->setup));
    set_up_class(2);
    auto a = client_of(*a_);
    auto b = client_of(*b_);
    // The set-up address is spent on both.
    EXPECT_EQ(b.Get("/setup/" + token_of(b_->setup))->status, 404);
    // A session made on A works on B.
    auto session = b.Get("/teacher/api/session", teacher_.headers());
    ASSERT_EQ(session->status, 200);
    EXPECT_EQ(json::parse(session->body)["name"], kTeacher);

    // A hand-in to A is graded on B's dashboard.
    const std::string student = student_path(view_, 0);
    const std::string sim_name = json::parse(a.Get(student + "/api/files")->body)[0]["name"];
    const std::string design = analysed_trials(a.Get(student + "/api/files/" + sim_name)->body);
    ASSERT_EQ(
        a.Put(student + "/api/files/MINE.DES", {{"X-Base-Version", "0"}}, design, "application/octet-stream")->status,
        200);
    auto handed = a.Post(student + "/api/handin", R"({"name":"MINE.DES"})", "application/json");
    ASSERT_EQ(handed->status, 201) << handed->body;
    const json on_b = class_view(b);
    const json& hand_ins = on_b["students"][0]["handins"];
    ASSERT_EQ(hand_ins.size(), 1u);
    EXPECT_EQ(hand_ins[0]["id"], json::parse(handed->body)["id"]);
    EXPECT_EQ(hand_ins[0]["status"], "graded");
    EXPECT_TRUE(hand_ins[0]["mark"].is_number());
    auto report = b.Get("/teacher/api/handins/" + std::to_string(int64_t(hand_ins[0]["id"])), teacher_.headers());
    ASSERT_EQ(report->status, 200);
    EXPECT_FALSE(json::parse(report->body)["report"].get<std::string>().empty());

    // Log-in failures count across both: the serve default of 5 per account, spread over
    // the two, and the sixth try is refused on either, the right password too.
    for (int i = 0; i < 5; ++i) {
        auto& c = i % 2 ? a : b;
        auto r = c.Post("/teacher/api/login", json{{"name", kTeacher}, {"password", "wrong password"}}.dump(),
                        "application/json");
        EXPECT_EQ(r->status, 401) << "try " << i;
    }
    for (httplib::Client* c : {&a, &b}) {
        auto r =
            c->Post("/teacher/api/login", json{{"name", kTeacher}, {"password", kPassword}}.dump(), "application/json");
        EXPECT_EQ(r->status, 429);
        EXPECT_FALSE(r->get_header_value("Retry-After").empty());
    }
}

class TwoServersOwnDatabase : public TwoServers {
protected:
    bool stops_the_database() const override { return true; }
};

TEST_F(TwoServersOwnDatabase, TheDatabaseStoppedAndStartedDuringALoadLosesAndDuplicatesNoHandIn) {
    set_up_class(kStudents);
    Load load;
    bool restarted = false;
    run_load(
        load, [](int i) { return i % 2; },
        [&] {
            wait_for_hand_ins(load, kStudents * kHandInsEach / 3);
            ASSERT_TRUE(postgresql_->stop_cluster());
            // The servers answer 503 while it is away; then it comes back.
            while (load.unavailable < 4 && load.other == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            restarted = postgresql_->start_cluster();
        });
    ASSERT_TRUE(restarted);
    EXPECT_GT(load.unavailable, 0);
    EXPECT_TRUE(load.retry_after_seen);
    EXPECT_EQ(load.other, 0);
    EXPECT_EQ(load.handed_in, kStudents * kHandInsEach);
    // Every answered hand-in is there, once, and nothing else is.
    const auto kept = stored();
    for (int i = 0; i < kStudents; ++i)
        EXPECT_EQ(kept.count(i) ? kept.at(i) : std::vector<int64_t>(), load.answered[i]) << "student " << i;
    // Both recovered by themselves.
    for (ServerProcess* s : {a_.get(), b_.get()}) {
        auto c = client_of(*s);
        EXPECT_EQ(c.Get("/teacher/api/session", teacher_.headers())->status, 200);
    }
}

TEST_F(TwoServers, OneServerKilledDuringALoadKeepsItsAnsweredHandInsAndTheOtherGoesOn) {
    set_up_class(kStudents);
    Load load;
    run_load(
        load, [](int i) { return i % 2; },
        [&] {
            wait_for_hand_ins(load, kStudents * kHandInsEach / 3);
            a_killed_ = true;
            a_->stop(SIGKILL);
        });
    EXPECT_EQ(load.other, 0);
    EXPECT_EQ(load.handed_in, kStudents * kHandInsEach);
    // Every answered hand-in is kept; a student of the killed server may have one more, the
    // hand-in it stored but was killed before answering.
    const auto kept = stored();
    for (int i = 0; i < kStudents; ++i) {
        const std::vector<int64_t> ids = kept.count(i) ? kept.at(i) : std::vector<int64_t>();
        for (int64_t id : load.answered[i])
            EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "student " << i << " hand-in " << id;
        EXPECT_LE(ids.size(), load.answered[i].size() + (i % 2 == 0 ? 1 : 0)) << "student " << i;
    }
    auto b = client_of(*b_);
    EXPECT_EQ(b.Get("/teacher/api/session", teacher_.headers())->status, 200);
}

}  // namespace
}  // namespace class_server_test
