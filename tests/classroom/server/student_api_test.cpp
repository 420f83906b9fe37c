// A student's address on the class server: their folder with versions and conflict copies,
// the quota, hand-ins refused when they are no design file, nothing of anyone else's; and
// the limits every request meets.
#include "server_fixture.h"

namespace class_server_test {
namespace {

constexpr const char* kRoster = "Ann Smith\nBo Li\n";

class StudentTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // looked for here, or the steps below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        set_up_teacher();
        // The order is fixed: making a class takes a teacher, and a student's token is looked up
        // by the id of the class. Index 0 is the first line of the roster, Ann Smith, and index 1
        // is Bo Li.
        auto made = create_class(kRoster);
        ASSERT_EQ(made->status, 201);
        class_id_ = body_of(made)["id"];
        token_ = student_token(class_id_, 0);
        base_ = "/s/" + token_;
    }
    int64_t class_id_ = 0;
    std::string token_, base_;
};

TEST_P(StudentTest, FilesKeepVersionsAndASaveOverANewerOneGoesBeside) {
    json files = body_of(send("GET", base_ + "/api/files", ""));
    // Making the class has already put the student's simulation in the folder at version 1, so no
    // folder in these tests starts out empty.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]["name"], "ASMITH.SIM");
    EXPECT_EQ(files[0]["version"], 1);

    // The last argument is the version the save was made from; 0 goes with a name that is not in
    // the folder yet.
    auto first = put_file(token_, "RESPONSE.DES", "one", 0);
    ASSERT_EQ(first->status, 200);
    EXPECT_EQ(body_of(first), (json{{"name", "RESPONSE.DES"}, {"version", 1}}));
    EXPECT_EQ(body_of(put_file(token_, "RESPONSE.DES", "two", 1)), (json{{"name", "RESPONSE.DES"}, {"version", 2}}));
    // Made from version 1 in another tab: kept beside, the newer one untouched.
    EXPECT_EQ(body_of(put_file(token_, "response.des", "three", 1)),
              (json{{"name", "RESPON~1.DES"}, {"version", 1}, {"conflict", true}}));
    // The file stands at version 2, so a save from version 1 conflicts again, and as RESPON~1 is
    // taken the number goes up. The stem is cut to six characters to leave room for the tilde and
    // digit within eight; a short stem such as A below stays whole and gives A~1.
    EXPECT_EQ(body_of(put_file(token_, "RESPONSE.DES", "four", 1))["name"], "RESPON~2.DES");
    // Names match whatever their case, and neither conflicting save has changed the text or the
    // version of the file itself.
    auto read = send("GET", base_ + "/api/files/response.des", "");
    EXPECT_EQ(read->body, "two");
    EXPECT_EQ(read->get_header_value("X-Version"), "2");
    EXPECT_EQ(send("GET", base_ + "/api/files/RESPON~1.DES", "")->body, "three");
    EXPECT_EQ(body_of(put_file(token_, "A.DES", "x", 0))["name"], "A.DES");
    // Base 0 on a name that exists is a conflict too: the file is at version 1 by now.
    EXPECT_EQ(body_of(put_file(token_, "A.DES", "y", 0))["name"], "A~1.DES");

    const auto remove = [&](const std::string& name, const std::string& base) {
        return send("DELETE", base_ + "/api/files/" + name, "", {{"X-Base-Version", base}});
    };
    // The order matters: the stale delete must leave the file in place for the next one to find,
    // and the third then meets a name that is gone.
    EXPECT_EQ(remove("RESPONSE.DES", "1")->status, 409);
    EXPECT_EQ(remove("RESPONSE.DES", "2")->status, 200);
    EXPECT_EQ(remove("RESPONSE.DES", "2")->status, 404);
    EXPECT_EQ(send("GET", base_ + "/api/files/RESPONSE.DES", "")->status, 404);

    // The cases are a stem over eight characters, an extension over three, no stem, a space, a dot
    // with no extension, a wildcard, dots alone and a second dot.
    for (const char* name : {"TOOLONGNAME.DES", "A.DESX", ".DES", "A B.DES", "A.", "A*.DES", "..", "A.B.C"})
        EXPECT_EQ(put_file(token_, name, "x", 0)->status, 400) << name;
    // The header is written by hand here because the base has to be something other than a number.
    EXPECT_EQ(send("PUT", base_ + "/api/files/B.DES", "x", {{"X-Base-Version", "one"}})->status, 400);
}

TEST_P(StudentTest, TheFolderQuotaRefusesWhatWouldOverfillIt) {
    // 1,000,000 bytes stay below the 1,048,576 that a request may carry, so a 413 in this test
    // comes from the quota and not from the size of the body.
    const std::string big(1000 * 1000, 'x');
    int stored = 0;
    int status = 0;
    json refusal;
    // Files 0 to 7 are stored, 8,000,000 bytes beside the simulation, and file 8 is refused. The
    // bound of 12 ends the loop even if no refusal comes.
    for (int i = 0; i < 12 && status != 413; ++i) {
        auto r = put_file(token_, "BIG" + std::to_string(i) + ".DAT", big, 0);
        status = r->status;
        if (status == 200) ++stored;
        refusal = body_of(r);
    }
    EXPECT_EQ(stored, 8);
    EXPECT_EQ(status, 413);
    // rfind with position 0 tests for a prefix: it gives 0 if the text starts so, and npos
    // otherwise.
    EXPECT_EQ(std::string(refusal["error"]).rfind("Your folder is full", 0), 0u);
    // Replacing a file with a smaller one still fits.
    EXPECT_EQ(put_file(token_, "BIG0.DAT", "small", 1)->status, 200);
}

TEST_P(StudentTest, AHandInMustBeADesignFileAndNothingElseIsStored) {
    // Saving looks at the name and not at what the file holds, so plain notes can be stored; it is
    // the hand-in that reads the contents.
    ASSERT_EQ(put_file(token_, "NOTES.TXT", "these are my notes", 0)->status, 200);
    auto refused = send("POST", base_ + "/api/handin", R"({"name":"NOTES.TXT"})");
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(body_of(refused)["error"], "NOTES.TXT is not a design file: damaged, or another program's");
    auto simulation = send("POST", base_ + "/api/handin", R"({"name":"ASMITH.SIM"})");
    EXPECT_EQ(simulation->status, 400);
    EXPECT_EQ(send("POST", base_ + "/api/handin", R"({"name":"MISSING.DES"})")->status, 400);
    EXPECT_EQ(send("POST", base_ + "/api/handin", R"({"file":1})")->status, 400);
    // Neither the student's nor the teacher's view may show a trace of the four refused tries.
    EXPECT_EQ(body_of(send("GET", base_ + "/api/status", ""))["handins"].size(), 0u);
    EXPECT_EQ(class_view(class_id_)["students"][0]["handins"].size(), 0u);

    // Every hand-in kept; the last counts.
    const std::string sim = send("GET", base_ + "/api/files/ASMITH.SIM", "")->body;
    ASSERT_EQ(put_file(token_, "ASMITH.DES", analysed_trials(sim), 0)->status, 200);
    EXPECT_EQ(send("POST", base_ + "/api/handin", R"({"name":"ASMITH.DES"})")->status, 201);
    // Handing in the same unchanged file again makes a second record, and the list runs from the
    // oldest to the newest.
    EXPECT_EQ(send("POST", base_ + "/api/handin", R"({"name":"ASMITH.DES"})")->status, 201);
    const json handins = body_of(send("GET", base_ + "/api/status", ""))["handins"];
    ASSERT_EQ(handins.size(), 2u);
    EXPECT_EQ(handins[0]["counting"], false);
    EXPECT_EQ(handins[1]["counting"], true);
}

TEST_P(StudentTest, ATokenOpensItsOwnStudentOnlyAndAnythingElseIs404) {
    const std::string other = "/s/" + student_token(class_id_, 1);
    ASSERT_EQ(put_file(token_, "MINE.DES", "mine", 0)->status, 200);
    // The name is looked up in Bo's folder alone, so Ann's file is simply not found, with no hint
    // that it exists elsewhere.
    EXPECT_EQ(send("GET", other + "/api/files/MINE.DES", "")->status, 404);
    EXPECT_EQ(body_of(send("GET", other + "/api/status", ""))["name"], "Bo Li");
    // Two made-up tokens are tried, this one of 43 letters and a short one in the list, and both
    // get the same answer as an unknown path.
    const std::string stranger = "/s/" + std::string(43, 'A');
    for (const std::string& path :
         {stranger + "/api/status", stranger + "/api/files", stranger + "/", stranger + "/api/files/ASMITH.SIM",
          base_ + "/../" + "teacher/api/classes", std::string("/s/short/api/status"), base_ + "/api/nothing",
          std::string("/nothing/here"), std::string("/teacher/api/unknown")})
        EXPECT_EQ(send("GET", path, "")->status, 404) << path;
    EXPECT_EQ(send("POST", stranger + "/api/handin", R"({"name":"ASMITH.SIM"})")->status, 404);
    EXPECT_EQ(send("PUT", stranger + "/api/files/X.DES", "x")->status, 404);
    // The suite's index is there for the student (the pages missing here, it says so).
    EXPECT_EQ(send("GET", base_, "")->get_header_value("Location"), base_ + "/");
    auto index = send("GET", base_ + "/", "");
    EXPECT_EQ(index->status, 200);
    EXPECT_NE(index->body.find("missing"), std::string::npos);
    EXPECT_EQ(send("GET", "/", "")->status, 200);
    EXPECT_EQ(send("GET", base_ + "/api/status", "")->get_header_value("Cache-Control"), "no-store");
}

TEST_P(StudentTest, ABodyPastOneMebibyteIs413OnEveryRouteAndMethod) {
    // This is 1,048,577 bytes, one more than allowed; the last line of the test sends exactly
    // 1,048,576, which is accepted.
    const std::string big((1 << 20) + 1, 'x');
    // Paths that lead nowhere are in the list too: the size is refused before the route, the
    // method or the session has a say.
    for (const char* method : {"POST", "PUT", "DELETE", "PATCH"})
        for (const std::string& path :
             {base_ + "/api/files/BIG.DES", base_ + "/api/handin", std::string("/teacher/api/login"),
              std::string("/teacher/api/classes"), std::string("/nowhere"), std::string("/")}) {
            auto r = send(method, path, big, {}, "application/octet-stream");
            // A result without a response is false and must not be dereferenced, so a connection
            // dropped in mid-upload fails here with its method and path.
            ASSERT_TRUE(r) << method << " " << path;
            EXPECT_EQ(r->status, 413) << method << " " << path;
            EXPECT_EQ(body_of(r)["error"], "The request is larger than 1 MiB.");
        }
    // Only the simulation is left, so none of the refused PUTs stored a part of its body.
    EXPECT_EQ(body_of(send("GET", base_ + "/api/files", "")).size(), 1u);
    EXPECT_EQ(put_file(token_, "EXACT.DES", std::string(1 << 20, 'x'), 0)->status, 200);
}

KALVEMONT_ON_BOTH_DATABASES(StudentTest);

}  // namespace
}  // namespace class_server_test
