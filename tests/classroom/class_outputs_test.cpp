// What make and grade write: never through a link planted at any name the tool chooses, and
// handed-in names that cannot act as spreadsheet formulas or terminal escape sequences.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "class_fixtures.h"
#include "csv_reader.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using kalvemont_test::read_file;
using kalvemont_test::write_file;

bool is_plain_file(const fs::path& path) { return fs::is_regular_file(fs::symlink_status(path)); }

TEST(ClassroomOutputs, ALinkPlantedAtAnyOfTheToolsNamesLeavesItsTargetUntouched) {
    kalvemont_test::ScratchFolder folder;
    write_file("coating.sim", formats::encode_simulation_file(classroom_test::coating_template()));
    write_file("roster.txt", "Ann Smith\nBen Okafor\n");
    write_file("victim.txt", "precious teacher data");
    fs::create_directories("class");
    for (const char* name : {"class/ASMITH.SIM", "class/BOKAFOR.SIM"}) fs::create_symlink("../victim.txt", name);
    ASSERT_EQ(classroom_test::run_tool({"make", "coating.sim", "roster.txt", "class", "--seed", "1"}).status, 0);
    for (const char* name : {"class/ASMITH.SIM", "class/BOKAFOR.SIM", "class/key.csv", "class/roster.csv"})
        EXPECT_TRUE(is_plain_file(name)) << name;

    fs::create_directories("in");
    fs::create_directories("class/reports");
    for (const char* name : {"class/grades.csv", "class/reports/ASMITH.txt", "class/reports/BOKAFOR.txt"})
        fs::create_symlink(fs::absolute("victim.txt"), name);
    EXPECT_EQ(classroom_test::run_tool({"grade", "class", "in"}).status, 0);
    for (const char* name : {"class/grades.csv", "class/reports/ASMITH.txt", "class/reports/BOKAFOR.txt"})
        EXPECT_TRUE(is_plain_file(name)) << name;

    // The reports folder itself a link: refused, nothing written through it.
    fs::remove_all("class/reports");
    fs::create_directories("elsewhere");
    fs::create_symlink("../elsewhere", "class/reports");
    const classroom_test::ToolRun refused = classroom_test::run_tool({"grade", "class", "in"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "kalvemont-class: cannot write the reports: class/reports is not a folder\n");
    EXPECT_TRUE(fs::is_empty("elsewhere"));
    EXPECT_EQ(read_file("victim.txt"), "precious teacher data");
}

TEST(ClassroomOutputs, HandedInNamesAreNeitherFormulasNorEscapeSequences) {
    kalvemont_test::ScratchFolder folder;
    write_file("coating.sim", formats::encode_simulation_file(classroom_test::coating_template()));
    write_file("roster.txt", "Ann Smith\nBen Okafor\nCara Doe\n");
    ASSERT_EQ(classroom_test::run_tool({"make", "coating.sim", "roster.txt", "class", "--seed", "1"}).status, 0);
    fs::create_directories("in/-2+3 BOKAFOR");
    write_file("in/=HYPERLINK(\"x\") ASMITH.DES", "junk");
    write_file("in/-2+3 BOKAFOR/@SUM(A1).des", "junk");
    write_file("in/\x1B[2J\x1B[31mALL GRADED\x1B[0m CDOE.DES", "junk");
    const classroom_test::ToolRun run = classroom_test::run_tool({"grade", "class", "in"});
    EXPECT_EQ(run.status, 0) << run.err;
    classroom::CsvTable grades;
    ASSERT_TRUE(classroom::read_csv(read_file("class/grades.csv"), grades));
    ASSERT_EQ(grades.size(), 4u);
    const int why = classroom::csv_column(grades[0], "problem"), mark = classroom::csv_column(grades[0], "mark");
    const std::string junk = " is not a design file (damaged, or another program's)";
    EXPECT_EQ(grades[1][why], "'=HYPERLINK(\"x\") ASMITH.DES" + junk);
    EXPECT_EQ(grades[2][why], "'@SUM(A1).des" + junk);
    EXPECT_EQ(grades[1][mark], "0");  // a number stays a number
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(\\x1B[2J\\x1B[31mALL GRADED\\x1B[0m CDOE.DES" + junk + ")"), std::string::npos) << run.out;
    EXPECT_EQ(read_file("class/reports/CDOE.txt").find('\x1B'), std::string::npos);
}

}  // namespace
