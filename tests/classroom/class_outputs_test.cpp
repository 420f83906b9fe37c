// What make and grade write: never through a link planted at any name the tool chooses,
// handed-in names that cannot act as spreadsheet formulas or terminal escape sequences, and
// a class's bill in every file and in roster.csv.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "class_files.h"
#include "class_fixtures.h"
#include "csv_reader.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using kalvemont_test::read_file;
using kalvemont_test::write_file;

// symlink_status looks at the name itself. Asking is_regular_file about the path directly would
// follow a link to victim.txt and report a regular file, so a link left in place would pass.
bool is_plain_file(const fs::path& path) { return fs::is_regular_file(fs::symlink_status(path)); }

// Links are planted before make and again before grade, all leading to one victim file. Each
// command must succeed and leave a plain file at the name, and the victim's text is compared once
// at the end, which covers all the runs.
TEST(ClassroomOutputs, ALinkPlantedAtAnyOfTheToolsNamesLeavesItsTargetUntouched) {
    kalvemont_test::ScratchFolder folder;
    write_file("coating.sim", formats::encode_simulation_file(classroom_test::coating_template()));
    write_file("roster.txt", "Ann Smith\nBen Okafor\n");
    write_file("victim.txt", "precious teacher data");
    fs::create_directories("class");
    // A relative link target is resolved from the folder that holds the link, so ../victim.txt is
    // the file beside class.
    for (const char* name : {"class/ASMITH.SIM", "class/BOKAFOR.SIM"}) fs::create_symlink("../victim.txt", name);
    ASSERT_EQ(classroom_test::run_tool({"make", "coating.sim", "roster.txt", "class", "--seed", "1"}).status, 0);
    for (const char* name : {"class/ASMITH.SIM", "class/BOKAFOR.SIM", "class/key.csv", "class/roster.csv"})
        EXPECT_TRUE(is_plain_file(name)) << name;

    // The folder stays empty: nobody has handed anything in, yet grade still writes grades.csv and
    // a report for each student, which is all this part needs.
    fs::create_directories("in");
    fs::create_directories("class/reports");
    // These names lie at two depths, so one relative target would not suit them all; an absolute
    // one does.
    for (const char* name : {"class/grades.csv", "class/reports/ASMITH.txt", "class/reports/BOKAFOR.txt"})
        fs::create_symlink(fs::absolute("victim.txt"), name);
    EXPECT_EQ(classroom_test::run_tool({"grade", "class", "in"}).status, 0);
    for (const char* name : {"class/grades.csv", "class/reports/ASMITH.txt", "class/reports/BOKAFOR.txt"})
        EXPECT_TRUE(is_plain_file(name)) << name;

    // The reports folder itself a link: refused, nothing written through it.
    fs::remove_all("class/reports");
    // A real, empty folder is the link's target, so a report written through the link would
    // succeed and show up here.
    fs::create_directories("elsewhere");
    fs::create_symlink("../elsewhere", "class/reports");
    const classroom_test::ToolRun refused = classroom_test::run_tool({"grade", "class", "in"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "kalvemont-class: cannot write the reports: class/reports is not a folder\n");
    // The exit status and message alone would not show that the refusal came before the first
    // report was written.
    EXPECT_TRUE(fs::is_empty("elsewhere"));
    EXPECT_EQ(read_file("victim.txt"), "precious teacher data");
}

// Three files that are no designs are handed in under hostile names, so that each name is quoted
// back in a problem text. The names must reach grades.csv as plain text, and the terminal and the
// report without a raw escape byte.
TEST(ClassroomOutputs, HandedInNamesAreNeitherFormulasNorEscapeSequences) {
    kalvemont_test::ScratchFolder folder;
    write_file("coating.sim", formats::encode_simulation_file(classroom_test::coating_template()));
    write_file("roster.txt", "Ann Smith\nBen Okafor\nCara Doe\n");
    ASSERT_EQ(classroom_test::run_tool({"make", "coating.sim", "roster.txt", "class", "--seed", "1"}).status, 0);
    // Here the student's DOS name stands in the folder's name only, and the file inside carries
    // none. This also creates the parent folder in.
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
    // The leading apostrophe makes a spreadsheet take the cell as text instead of evaluating what
    // begins with = or @.
    EXPECT_EQ(grades[1][why], "'=HYPERLINK(\"x\") ASMITH.DES" + junk);
    // The problem names the file alone, so the cell begins with the file's @ and not with the
    // folder's -2+3.
    EXPECT_EQ(grades[2][why], "'@SUM(A1).des" + junk);
    EXPECT_EQ(grades[1][mark], "0");  // a number stays a number
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos) << run.out;
    // The escape byte is printed as the four visible characters \x1B, so the name stays
    // recognisable while the terminal gets no control sequence.
    EXPECT_NE(run.out.find("(\\x1B[2J\\x1B[31mALL GRADED\\x1B[0m CDOE.DES" + junk + ")"), std::string::npos) << run.out;
    EXPECT_EQ(read_file("class/reports/CDOE.txt").find('\x1B'), std::string::npos);
}

// A bill given to make: in every student's file, in the mark's scenario line, and in
// roster.csv; the processes are those of the same seed without a bill. roster.csv without
// the bill's columns (a class made without one, or before there were bills) has no bill.
TEST(ClassroomOutputs, ABillGoesIntoEveryFileAndTheRoster) {
    // Two classes are made from the same template, roster and seed, one with a bill and one
    // without, so that a difference between them can come only from the bill.
    kalvemont_test::ScratchFolder folder;
    write_file("coating.sim", formats::encode_simulation_file(classroom_test::coating_template()));
    write_file("roster.txt", "Ann Smith\nBen Okafor\n");
    // Both ways of giving an option are used, the value as the next argument and after an equals
    // sign. The cost typed as 2.50 comes back as 2.5 in the message and the roster.
    const classroom_test::ToolRun billed = classroom_test::run_tool(
        {"make", "coating.sim", "roster.txt", "billed", "--seed", "7", "--run-cost", "2.50", "--budget=200"});
    ASSERT_EQ(billed.status, 0) << billed.err;
    EXPECT_NE(billed.out.find("Every experimental run costs 2.5 of a budget of 200: each file's scenario says so, "
                              "and dravimor shows the cost so far after every trial.\n"),
              std::string::npos)
        << billed.out;
    EXPECT_EQ(read_file("billed/roster.csv"),
              "name,dos_name,file,seed,run_cost,budget\r\nAnn Smith,ASMITH,ASMITH.SIM,7,2.5,200\r\n"
              "Ben Okafor,BOKAFOR,BOKAFOR.SIM,7,2.5,200\r\n");
    const classroom_test::ToolRun plain =
        classroom_test::run_tool({"make", "coating.sim", "roster.txt", "plain", "--seed", "7"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.find("Every experimental run"), std::string::npos);
    // Equal keys show that the bill leaves the generated processes alone.
    EXPECT_EQ(read_file("billed/key.csv"), read_file("plain/key.csv"));
    for (const char* name : {"ASMITH.SIM", "BOKAFOR.SIM"}) {
        formats::SimulationFile with_bill, without;
        std::string problem;
        ASSERT_TRUE(classroom::read_simulation(std::string("billed/") + name, with_bill, problem)) << problem;
        ASSERT_TRUE(classroom::read_simulation(std::string("plain/") + name, without, problem)) << problem;
        const auto bill = formats::run_bill(with_bill);
        ASSERT_TRUE(bill.has_value()) << name;
        EXPECT_EQ(bill->run_cost, 2.5);
        EXPECT_EQ(bill->budget, 200);
        EXPECT_FALSE(formats::run_bill(without).has_value());
        // With the scenario made equal, the encoded files must match byte for byte, so the
        // scenario is the only place where the bill changes a student's file.
        without.scenario = with_bill.scenario;
        EXPECT_EQ(formats::encode_simulation_file(without), formats::encode_simulation_file(with_bill)) << name;
    }

    struct Case {
        std::string roster;
        bool readable;
        std::optional<formats::RunBill> bill;
    };
    const std::string head = "name,dos_name,file,seed";
    // A roster without either column is readable and has no bill. Those refused have, in turn, a
    // cost column without a budget column, an empty budget, two rows that disagree (200 and 300),
    // and a run cost of 0.
    const Case cases[] = {
        {read_file("billed/roster.csv"), true, formats::RunBill{2.5, 200}},
        {read_file("plain/roster.csv"), true, std::nullopt},
        {head + ",run_cost\r\nAnn Smith,ASMITH,ASMITH.SIM,7,2.5\r\n", false, std::nullopt},
        {head + ",run_cost,budget\r\nAnn Smith,ASMITH,ASMITH.SIM,7,2.5,\r\n", false, std::nullopt},
        {head + ",run_cost,budget\r\nA,A,A.SIM,7,2.5,200\r\nB,B,B.SIM,7,2.5,300\r\n", false, std::nullopt},
        {head + ",run_cost,budget\r\nA,A,A.SIM,7,0,200\r\n", false, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<formats::RunBill> bill;
        std::string problem;
        EXPECT_EQ(c.readable, classroom::parse_roster_bill(c.roster, bill, problem)) << c.roster;
        EXPECT_EQ(c.bill.has_value(), bill.has_value()) << c.roster;
        // Both are tested before being read, so a mismatch in presence is reported above without
        // dereferencing an empty optional.
        if (c.bill && bill) {
            EXPECT_EQ(c.bill->run_cost, bill->run_cost);
            EXPECT_EQ(c.bill->budget, bill->budget);
        }
        // A problem text must come with a refusal and only then, so a caller can rely on either.
        EXPECT_EQ(c.readable, problem.empty()) << problem;
    }

    // The longest bill a scenario line holds is taken.
    const classroom_test::ToolRun longest = classroom_test::run_tool(
        {"make", "coating.sim", "roster.txt", "longest", "--run-cost", "1.23", "--budget", "100000.001"});
    ASSERT_EQ(longest.status, 0) << longest.err;
    formats::SimulationFile ann;
    std::string problem;
    ASSERT_TRUE(classroom::read_simulation("longest/ASMITH.SIM", ann, problem));
    EXPECT_EQ(80u, formats::run_mode_line(*formats::run_bill(ann)).size());
}

}  // namespace
