// The submissions folder as students fill it: which entries are a student's (the DOS name as
// a word of its own, a folder by the full name), and entries that are not plain files — a
// link to a folder or a file outside, a FIFO, a file too large — each one student's
// "unreadable" line, never followed, never waited on, never the end of the grading.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    EXPECT_EQ(classroom::student_files("in", "ASMITH", "Ann Smith"), expected);
}

// One listing serves the whole class: every student's files are found in it as each one's
// own search would find them, with names shared between students, repeated words, a folder
// beside a loose file, folders differing only in case and a folder claimed twice over.
TEST(ClassroomSubmissions, OneIndexFindsEveryStudentsFilesAsTheirOwnSearch) {
    kalvemont_test::ScratchFolder folder;
    for (const char* made : {"in/ASMITH", "in/Ben Okafor", "in/BEN OKAFOR", "in/cher", "in/empty"})
        fs::create_directories(made);
    for (const char* file : {"in/asmith_bokafor.des", "in/asmith-ASMITH.des", "in/asmith.des", "in/ASMITH/a.des",
                             "in/Ben Okafor/1.des", "in/BEN OKAFOR/2.des", "in/cher/c.des", "in/cherie.des"})
        write_file(file, "x");
    const struct {
        const char* stem;
        const char* name;
        std::vector<fs::path> files;
    } students[] = {
        {"ASMITH", "Ann Smith", {"in/ASMITH/a.des", "in/asmith-ASMITH.des", "in/asmith.des", "in/asmith_bokafor.des"}},
        {"BOKAFOR", "Ben Okafor", {"in/BEN OKAFOR/2.des", "in/Ben Okafor/1.des", "in/asmith_bokafor.des"}},
        {"CHER", "Cher", {"in/cher/c.des"}},
        {"DNG", "Dee Ng", {}},
    };
    const classroom::SubmissionIndex index("in");
    for (const auto& s : students) {
        EXPECT_EQ(index.student_files(s.stem, s.name), s.files) << s.stem;
        EXPECT_EQ(classroom::student_files("in", s.stem, s.name), s.files) << s.stem;
    }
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
