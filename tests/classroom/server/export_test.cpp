// kalvemont-class export: a class of the server written as make would have, graded by grade
// to the marks the server gives, the hand-ins that do not count kept where grade does not look.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "class_fixtures.h"
#include "server_commands.h"
#include "server_fixture.h"

namespace class_server_test {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

classroom_test::ToolRun run_export(const std::string& database, const std::string& class_id, const fs::path& out) {
    std::istringstream in;
    std::ostringstream said, err;
    classroom_test::ToolRun run;
    run.status = classroom::server::run_server_command({"export", "--database", database, class_id, out.string()}, in,
                                                       said, err);
    run.out = said.str();
    run.err = err.str();
    return run;
}

TEST_P(ServerTest, AnExportedClassGetsTheServersGradesFromGrade) {
    set_up_teacher();
    auto made = create_class("Ann Smith\nBo Li\nCarla Diaz\n", {{"seed", "7"}, {"deadline", "2099-01-01T00:00:00Z"}});
    ASSERT_EQ(made->status, 201) << made->body;
    const int64_t id = body_of(made)["id"];
    const std::string ann = student_token(id, 0), bo = student_token(id, 1);
    const auto sim_of = [&](const std::string& token, const std::string& dos_name) {
        return send("GET", "/s/" + token + "/api/files/" + dos_name + ".SIM", "")->body;
    };
    const auto hand_in = [&](const std::string& token, const std::string& name, const std::string& bytes) {
        ASSERT_EQ(put_file(token, name, bytes, 0)->status, 200);
        ASSERT_EQ(send("POST", "/s/" + token + "/api/handin", json{{"name", name}}.dump())->status, 201);
    };
    // Ann hands in her own analysis, then one of Bo's process (the copy test's case), which
    // counts; a late one after the deadline does not. Bo hands in once; Carla never.
    hand_in(ann, "ASMITH.DES", analysed_trials(sim_of(ann, "ASMITH")));
    hand_in(ann, "COPY.DES", analysed_trials(sim_of(bo, "BLI")));
    hand_in(bo, "BLI.DES", analysed_trials(sim_of(bo, "BLI")));
    const classroom::server::StudentRecord ann_record = db_->students(id)[0];
    ASSERT_TRUE(service_->hand_in(ann_record, "ASMITH.DES", 4070908800 + 60).id);  // a minute past the deadline

    const fs::path out = folder_ / "exported";
    const auto exported = run_export(database_url_, std::to_string(id), out);
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(names_in(out), (std::vector<std::string>{"ASMITH.SIM", "BLI.SIM", "CDIAZ.SIM", "key.csv", "not-counted",
                                                       "roster.csv", "submissions"}));
    EXPECT_EQ(read_file(out / "ASMITH.SIM"), sim_of(ann, "ASMITH"));
    EXPECT_EQ(names_in(out / "submissions"), (std::vector<std::string>{"ASMITH", "BLI", "choice.txt"}));
    EXPECT_EQ(names_in(out / "submissions" / "ASMITH"), std::vector<std::string>{"COPY.DES"});
    const std::vector<std::string> not_counted = names_in(out / "not-counted" / "ASMITH");
    ASSERT_EQ(not_counted.size(), 2u);
    EXPECT_NE(not_counted[0].find("-earlier-ASMITH.DES"), std::string::npos);
    EXPECT_EQ(not_counted[1], "20990101T000100Z-late-ASMITH.DES");

    // make's own files, as make writes them for the same seed.
    {
        std::ofstream(folder_ / "template.sim", std::ios::binary) << template_bytes();
        std::ofstream(folder_ / "roster.txt") << "Ann Smith\nBo Li\nCarla Diaz\n";
    }
    ASSERT_EQ(classroom_test::run_tool({"make", (folder_ / "template.sim").string(), (folder_ / "roster.txt").string(),
                                        (folder_ / "made").string(), "--seed", "7"})
                  .status,
              0);
    for (const char* name : {"roster.csv", "key.csv", "BLI.SIM"})
        EXPECT_EQ(read_file(out / name), read_file(folder_ / "made" / name)) << name;

    // grade on the export writes the server's grades.csv, the flagged copy included.
    const auto graded = classroom_test::run_tool({"grade", out.string(), (out / "submissions").string()});
    ASSERT_EQ(graded.status, 0) << graded.err;
    const std::string served = teacher_get("/teacher/api/classes/" + std::to_string(id) + "/grades.csv")->body;
    EXPECT_EQ(read_file(out / "grades.csv"), served);
    EXPECT_NE(served.find("data look like BLI's process"), std::string::npos) << served;
    EXPECT_NE(read_file(out / "reports" / "ASMITH.txt").find("Counted: named in choice.txt\n"), std::string::npos);

    // A folder with a class set is not written over.
    EXPECT_EQ(run_export(database_url_, std::to_string(id), out).status, 1);
    EXPECT_EQ(run_export(database_url_, "999", folder_ / "none").status, 1);
}

}  // namespace
}  // namespace class_server_test
