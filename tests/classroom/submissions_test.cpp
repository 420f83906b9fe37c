// The submissions folder as students fill it: which entries are a student's (the DOS name as
// a word of its own, a folder by the full name), and entries that are not plain files — a
// link to a folder or a file outside, a FIFO, a file too large — each one student's
// "unreadable" line, never followed, never waited on, never the end of the grading.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "class_files.h"
#include "class_fixtures.h"
#include "csv_reader.h"
#include "program_run.h"
#include "submissions.h"

namespace {

namespace fs = std::filesystem;
using kalvemont_test::read_file;
using kalvemont_test::write_file;

// One student's hand-ins among files and folders of others.
std::vector<fs::path> files_of_one(const std::string& stem, const std::string& name) {
    return classroom::assign_hand_ins("in", {{name, stem, stem + ".SIM"}}).files[0];
}

TEST(ClassroomSubmissions, TheDosNameAsAWordOfItsOwnAndAFolderByTheFullName) {
    const struct {
        const char* name;
        bool hers;
    } names[] = {{"asmith.des", true},   {"ASMITH-final.DES", true}, {"week3_asmith.des", true},
                 {"a smith.des", false}, {"asmithson.des", false},   {"basmith.des", false},
                 {"asmith2.des", false}, {"ASMITH", true},           {"x.asmith", true}};
    for (const auto& n : names) EXPECT_EQ(classroom::names_stem(n.name, "ASMITH"), n.hers) << n.name;

    kalvemont_test::ScratchFolder folder;
    fs::create_directories("in/ann smith");
    fs::create_directories("in/ASMITHSON");
    fs::create_directories("in/asmith");
    for (const char* file : {"in/asmith.des", "in/asmithson.des", "in/week3_asmith.des", "in/ann smith/work.des",
                             "in/ASMITHSON/asmith.des", "in/asmith/a.des", "in/asmith/deeper.des"})
        write_file(file, "x");
    fs::create_directories("in/asmith/deeper");
    write_file("in/asmith/deeper/b.des", "x");
    // The full name's folder without regard to case; a folder whose name only holds the stem
    // in a longer word is not hers, even with her DOS name inside; nothing two levels down.
    const std::vector<fs::path> expected = {"in/ann smith/work.des", "in/asmith/a.des", "in/asmith/deeper.des",
                                            "in/asmith.des", "in/week3_asmith.des"};
    EXPECT_EQ(files_of_one("ASMITH", "Ann Smith"), expected);
}

// Whose each entry is, in a class of four: a name that two DOS names claim is nobody's, and
// so is a file in one student's folder that names another; a student may have a folder and
// loose files; the choice files are no hand-ins.
TEST(ClassroomSubmissions, EveryEntryIsOneStudentsOrUnassignedWithTheReason) {
    kalvemont_test::ScratchFolder folder;
    for (const char* made :
         {"in/ASMITH", "in/Ben Okafor", "in/BEN OKAFOR", "in/cher", "in/empty", "in/cher/old", "in/asmith+bokafor"})
        fs::create_directories(made);
    for (const char* file :
         {"in/asmith_bokafor.des", "in/asmith-ASMITH.des", "in/asmith.des", "in/ASMITH/a.des", "in/ASMITH/Choice.TXT",
          "in/ASMITH/for-bokafor.des", "in/Ben Okafor/1.des", "in/BEN OKAFOR/2.des", "in/cher/c.des", "in/cherie.des",
          "in/choice.txt", "in/asmith+bokafor/x.des", "in/week3_DNG_v2.des"})
        write_file(file, "x");
    const std::vector<classroom::Student> roster = {{"Ann Smith", "ASMITH", "ASMITH.SIM"},
                                                    {"Ben Okafor", "BOKAFOR", "BOKAFOR.SIM"},
                                                    {"Cher", "CHER", "CHER.SIM"},
                                                    {"Dee Ng", "DNG", "DNG.SIM"},
                                                    {"Eve Roe", "EROE", "EROE.SIM"}};
    const std::vector<std::vector<fs::path>> files = {
        {"in/ASMITH/a.des", "in/asmith-ASMITH.des", "in/asmith.des"},
        {"in/BEN OKAFOR/2.des", "in/Ben Okafor/1.des"},
        {"in/cher/c.des"},
        {"in/week3_DNG_v2.des"},
        {},
    };
    const std::vector<std::pair<fs::path, std::string>> unassigned = {
        {"in/ASMITH/for-bokafor.des", "it is in ASMITH's folder, but its name holds the DOS name BOKAFOR"},
        {"in/asmith+bokafor", "a folder whose name holds the DOS names ASMITH and BOKAFOR: not looked into"},
        {"in/asmith_bokafor.des", "its name holds the DOS names ASMITH and BOKAFOR, so either could claim it"},
        {"in/cher/old", "a folder inside CHER's folder: not looked into"},
        {"in/cherie.des", "no student's DOS name is a word of its name"},
        {"in/empty", "a folder of no student (no full name, no DOS name as a word of its name): not looked into"},
    };
    const classroom::HandIns hand_ins = classroom::assign_hand_ins("in", roster);
    EXPECT_EQ(hand_ins.files, files);
    std::vector<std::pair<fs::path, std::string>> found;
    for (const classroom::Unassigned& u : hand_ins.unassigned) found.push_back({u.path, u.reason});
    EXPECT_EQ(found, unassigned);
    EXPECT_EQ(hand_ins.class_choice, fs::path("in/choice.txt"));
    EXPECT_EQ(hand_ins.choice[0], fs::path("in/ASMITH/Choice.TXT"));
    EXPECT_TRUE(hand_ins.choice[1].empty());
}

class ClassroomHandIns : public ::testing::Test {
protected:
    void SetUp() override {
        write_file("coating.sim", formats::encode_simulation_file(classroom_test::coating_template()));
        write_file("roster.txt", "Ann Smith\nBen Okafor\nCara Doe\nDee Ng\nEve Roe\n");
        ASSERT_EQ(classroom_test::run_tool({"make", "coating.sim", "roster.txt", "class", "--seed", "5"}).status, 0);
        fs::create_directories("in");
        fs::create_directories("outside");
    }
    // A design file a student of the class would hand in: their trials, graded 10.
    static std::string trials_of(const std::string& sim) {
        formats::SimulationFile model;
        std::string problem;
        EXPECT_TRUE(classroom::read_simulation("class/" + sim, model, problem)) << problem;
        return formats::encode_design_file(classroom_test::exported_trials(model, 2));
    }
    // grades.csv's rows by DOS name: status, mark and problem.
    static std::vector<std::vector<std::string>> grades() {
        classroom::CsvTable table;
        EXPECT_TRUE(classroom::read_csv(read_file("class/grades.csv"), table));
        std::vector<std::vector<std::string>> rows;
        if (table.empty()) return rows;
        const int stem = classroom::csv_column(table[0], "dos_name"),
                  status = classroom::csv_column(table[0], "status"), mark = classroom::csv_column(table[0], "mark"),
                  why = classroom::csv_column(table[0], "problem");
        for (size_t r = 1; r < table.size(); ++r)
            rows.push_back({table[r][stem], table[r][status], table[r][mark], table[r][why]});
        return rows;
    }

    kalvemont_test::ScratchFolder folder_;
};

TEST_F(ClassroomHandIns, LinksAndFifosAreOneStudentsUnreadableLineEach) {
    write_file("outside/ASMITH.DES", trials_of("ASMITH.SIM"));
    write_file("outside/secret.txt", "the teacher's");
    fs::create_symlink("../outside", "in/ASMITH");               // a folder link, by the DOS name
    fs::create_symlink("../outside", "in/Ben Okafor");           // a folder link, by the full name
    fs::create_symlink("../outside/ASMITH.DES", "in/cdoe.des");  // another's file handed in by a link
    fs::create_directories("in/DNG");
    ASSERT_EQ(::mkfifo("in/DNG/work.des", 0600), 0);         // a FIFO no one writes
    write_file("in/ERoe-final.des", trials_of("EROE.SIM"));  // a plain file beside a link of hers
    fs::create_symlink("../outside/ASMITH.DES", "in/eroe-copy.des");

    const classroom_test::ToolRun run = classroom_test::run_tool({"grade", "class", "in"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string link = "it is a link (a link among the submissions is not followed)";
    const std::vector<std::vector<std::string>> expected = {
        {"ASMITH", "unreadable", "0", "ASMITH: " + link},
        {"BOKAFOR", "unreadable", "0", "Ben Okafor: " + link},
        {"CDOE", "unreadable", "0", "cdoe.des: " + link},
        {"DNG", "unreadable", "0", "work.des: it is not a plain file"},
        {"EROE", "graded", "12", ""},
    };
    EXPECT_EQ(grades(), expected);
    EXPECT_NE(run.out.find("  ASMITH     0  Ann Smith: unreadable (ASMITH: " + link + ")\n"), std::string::npos)
        << run.out;
    // Nothing outside was walked or named.
    for (const char* report : {"ASMITH", "BOKAFOR", "CDOE"})
        EXPECT_EQ(read_file(std::string("class/reports/") + report + ".txt").find("outside"), std::string::npos);
    EXPECT_NE(read_file("class/reports/EROE.txt").find("Also handed in (not graded): in/eroe-copy.des"),
              std::string::npos);
}

// The file a teacher met: B's name on a copy of A's analysed file, newer than B's own. It
// counts for B, being the newest, and the copy test flags it as A's process; a choice line
// makes B's own file count; a name with both DOS names is nobody's.
TEST_F(ClassroomHandIns, ACopyUnderAnotherNameIsFlaggedAndAChoiceNamesTheCountedFile) {
    write_file("in/asmith.des", trials_of("ASMITH.SIM"));
    write_file("in/bokafor.des", trials_of("BOKAFOR.SIM"));
    write_file("in/BOKAFOR-final.des", trials_of("ASMITH.SIM"));
    write_file("in/asmith_bokafor.des", trials_of("ASMITH.SIM"));
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time("in/bokafor.des", now - std::chrono::hours(2));
    fs::last_write_time("in/BOKAFOR-final.des", now - std::chrono::hours(1));

    const classroom_test::ToolRun run = classroom_test::run_tool({"grade", "class", "in"});
    EXPECT_EQ(run.status, 0) << run.err;
    classroom::CsvTable table;
    ASSERT_TRUE(classroom::read_csv(read_file("class/grades.csv"), table));
    const auto field = [&](int row, const char* name) { return table[row][classroom::csv_column(table[0], name)]; };
    // grades.csv names the counted file by its name, as the class server does; the report
    // says where it was found.
    EXPECT_EQ(field(2, "file"), "BOKAFOR-final.des");
    EXPECT_NE(read_file("class/reports/BOKAFOR.txt").find("\nFile: in/BOKAFOR-final.des\n"), std::string::npos);
    EXPECT_EQ(field(2, "likeliest_other"), "ASMITH");
    EXPECT_EQ(field(2, "copy_flag").rfind("data look like ASMITH's process (p 1 for ASMITH's, ", 0), 0)
        << field(2, "copy_flag");
    EXPECT_EQ(field(1, "copy_flag"), "");
    EXPECT_EQ(field(1, "own_p"), "1");
    EXPECT_NE(run.out.find("\n            flagged: data look like ASMITH's process (p 1 for ASMITH's, "),
              std::string::npos)
        << run.out;
    const std::string unassigned =
        "in/asmith_bokafor.des: its name holds the DOS names ASMITH and BOKAFOR, so either could claim it\n";
    EXPECT_NE(run.out.find("Hand-ins of no student (1, not graded; class/unassigned.txt):\n  " + unassigned),
              std::string::npos)
        << run.out;
    EXPECT_EQ(read_file("class/unassigned.txt"), "Hand-ins of no student, graded for no one:\n" + unassigned);
    const std::string report = read_file("class/reports/BOKAFOR.txt");
    for (const char* line : {"File: in/BOKAFOR-final.des\nCounted: the newest of your 2 files\n",
                             "Also handed in (not graded): in/bokafor.des\n",
                             "Flagged: the data look like ASMITH's process (p 1 for ASMITH's, "})
        EXPECT_NE(report.find(line), std::string::npos) << line << report;

    write_file("in/choice.txt", "BOKAFOR bokafor.des\n");
    ASSERT_EQ(classroom_test::run_tool({"grade", "class", "in"}).status, 0);
    ASSERT_TRUE(classroom::read_csv(read_file("class/grades.csv"), table));
    EXPECT_EQ(field(2, "file"), "bokafor.des");
    EXPECT_NE(read_file("class/reports/BOKAFOR.txt").find("\nFile: in/bokafor.des\n"), std::string::npos);
    EXPECT_EQ(field(2, "copy_flag"), "");
    EXPECT_NE(read_file("class/reports/BOKAFOR.txt").find("Counted: named in choice.txt\n"), std::string::npos);
}

TEST_F(ClassroomHandIns, FilesLargerThanTheCapAreRefusedByTheirSize) {
    // Sparse: 5 MiB by their size, nothing on the disk.
    for (const char* file : {"in/asmith.des", "big-roster.txt"}) {
        write_file(file, "");
        fs::resize_file(file, 5u << 20);
    }
    const classroom_test::ToolRun run = classroom_test::run_tool({"grade", "class", "in"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(grades()[0], (std::vector<std::string>{"ASMITH", "unreadable", "0",
                                                     "asmith.des: it is larger than any file of the suite (4 MiB)"}));
    const classroom_test::ToolRun make =
        classroom_test::run_tool({"make", "coating.sim", "big-roster.txt", "other", "--seed", "5"});
    EXPECT_EQ(make.status, 1);
    EXPECT_EQ(make.err,
              "kalvemont-class: cannot read the roster big-roster.txt: it is larger than any file of the suite "
              "(4 MiB)\n");
}

}  // namespace
