// The command line as a teacher meets it: help and version, wrong usage (status 2), inputs
// that cannot be read or used (status 1), a class set made, made again from its seed, never
// replaced, and revealed.
#include <gtest/gtest.h>

#include <filesystem>

#include "class_fixtures.h"
#include "program_run.h"

namespace {

using classroom_test::run_tool;
using kalvemont_test::read_file;
using kalvemont_test::write_file;

// Nothing here writes t.sim, r.txt or the folders named, so status 2 instead of 1 holds only if
// the arguments are judged before any input is opened. A check moved behind the reading of the
// template would break these cases.
TEST(ClassroomCommandLine, HelpVersionAndWrongUsage) {
    const auto help = run_tool({"--help"});
    EXPECT_EQ(help.status, 0);
    // Only fragments are searched for, so the help may be reworded or wrapped elsewhere without
    // touching this list; a fragment that spans a line break in the output would no longer be
    // found.
    for (const char* text :
         {"Usage: kalvemont-class make TEMPLATE.sim ROSTER.txt OUTDIR [--seed N]", "[--run-cost C --budget B]",
          "--run-cost C --budget B (both or neither", "marks each by the rule below",
          "Variation rule:", "times 0.5 to 1.5", "Mark out of 100:", "cost 15 x (1 - spent / budget)",
          "Exit status: 0 done", "kalvemont-class migrate --from URL --to URL",
          "kalvemont-class restore FILE --database URL", "postgresql:///DB?host=/run/postgresql"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    // The whole output is compared, so one stray line fails. The std::string in front lets + join
    // the literal and the version macro.
    EXPECT_EQ(run_tool({"--version"}).out, std::string("kalvemont-class (Kalvemont) ") + KALVEMONT_VERSION + "\n");
    struct Case {
        std::vector<std::string> args;
        // The text expected after the "kalvemont-class: " prefix. It is searched for, not compared
        // whole, so an entry may stop early, as "the run cost must be a number" does for 1e3.
        std::string message;
    };
    // Values sit on the edge of what is refused: 18446744073709551616 is 2^64, one more than 64
    // unsigned bits hold, and a budget of 20 is less than one run at 25. Options appear both as
    // "--seed N" and "--seed=N", since both spellings must reach the same checks. Budget and seed
    // are also tried on grade, which must refuse them as unknown.
    const Case wrong[] = {
        {{}, "a command is needed"},
        {{"frobnicate"}, "unknown command frobnicate"},
        {{"make", "t.sim", "r.txt"}, "make needs TEMPLATE.sim ROSTER.txt OUTDIR"},
        {{"make", "t.sim", "r.txt", "out", "--seed"}, "--seed needs a number"},
        {{"make", "t.sim", "r.txt", "out", "--seed", "-1"}, "the seed must be a whole number"},
        {{"make", "t.sim", "r.txt", "out", "--seed=18446744073709551616"}, "the seed must be a whole number"},
        {{"make", "t.sim", "r.txt", "out", "--run-cost", "25"}, "--run-cost and --budget go together"},
        {{"make", "t.sim", "r.txt", "out", "--budget=2000"}, "--run-cost and --budget go together"},
        {{"make", "t.sim", "r.txt", "out", "--budget", "2000", "--run-cost"}, "--run-cost needs a number"},
        {{"make", "t.sim", "r.txt", "out", "--run-cost", "0", "--budget", "10"},
         "the run cost must be a number above 0, such as 25 or 2.5"},
        {{"make", "t.sim", "r.txt", "out", "--run-cost", "1e3", "--budget", "10"}, "the run cost must be a number"},
        {{"make", "t.sim", "r.txt", "out", "--run-cost", "5", "--budget=-10"}, "the budget must be a number"},
        {{"make", "t.sim", "r.txt", "out", "--run-cost", "5", "--budget", "1.2.3"}, "the budget must be a number"},
        {{"make", "t.sim", "r.txt", "out", "--run-cost", "25", "--budget", "20"},
         "the budget 20 does not pay for one run at 25"},
        {{"make", "t.sim", "r.txt", "out", "--run-cost", "1.234", "--budget", "100000.001"},
         "the run cost and budget make the scenario line 81 characters long, and a line holds 80"},
        {{"grade", "out", "in", "--budget", "3"}, "unknown option --budget"},
        {{"grade", "out"}, "grade needs OUTDIR SUBMISSIONS"},
        {{"grade", "out", "in", "--seed", "3"}, "unknown option --seed"},
        {{"reveal"}, "reveal needs one simulation file"},
        {{"reveal", "a.sim", "--fast"}, "unknown option --fast"},
    };
    for (const Case& c : wrong) {
        const auto run = run_tool(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find("kalvemont-class: " + c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
        // The usage text after a mistake belongs on the error stream; normal output stays empty,
        // so a redirected result never holds an error.
        EXPECT_EQ(run.out, "");
    }
}

TEST(ClassroomCommandLine, InputsThatCannotBeReadOrUsed) {
    kalvemont_test::ScratchFolder folder;
    formats::SimulationFile two = classroom_test::coating_template();
    // Only the factor count changes, so the file still reads as a simulation file and must fail at
    // the later step, "cannot be used" rather than "cannot read".
    two.factor_count = 2;
    write_file("two.sim", formats::encode_simulation_file(two));
    write_file("good.sim", formats::encode_simulation_file(classroom_test::coating_template()));
    write_file("design.des", "\xFF\xFE\xFD\xFC\xFB");
    write_file("roster.txt", "Ann\n");
    write_file("twice.txt", "Ann\nANN\n");
    std::filesystem::create_directory("folder.sim");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Every make case names the same folder, out, so one check after the loop covers them all. In
    // the grade case the folder in is missing too, yet the complaint is about roster.csv: the
    // class set is looked at before the submissions.
    const Case cases[] = {
        {{"make", "missing.sim", "roster.txt", "out"}, "cannot read the template missing.sim: there is no such file"},
        {{"make", "design.des", "roster.txt", "out"},
         "cannot read the template design.des: it is not a simulation file"},
        {{"make", "folder.sim", "roster.txt", "out"}, "cannot read the template folder.sim: it is not a plain file"},
        {{"make", "two.sim", "roster.txt", "out"},
         "the template two.sim cannot be used: it has 2 factors; its trials cannot be exported as an L8"},
        {{"make", "good.sim", "missing.txt", "out"}, "cannot read the roster missing.txt: there is no such file"},
        {{"make", "good.sim", "twice.txt", "out"},
         "the roster twice.txt cannot be used: line 2: \"ANN\" is on the roster twice"},
        {{"grade", "nowhere", "in"}, "cannot read nowhere/roster.csv: there is no such file"},
        {{"reveal", "missing.sim"}, "cannot read missing.sim: there is no such file"},
    };
    for (const Case& c : cases) {
        const auto run = run_tool(c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find("kalvemont-class: " + c.message), std::string::npos) << run.err;
    }
    // Must come before the make below, which creates out. A refused make may leave nothing behind,
    // not even an empty folder.
    EXPECT_FALSE(std::filesystem::exists("out"));
    // A class set without its submissions folder.
    ASSERT_EQ(run_tool({"make", "good.sim", "roster.txt", "out", "--seed", "1"}).status, 0);
    // With roster.csv now in place, grade gets past the point where the "nowhere" case stopped and
    // reaches the missing submissions folder.
    const auto grade = run_tool({"grade", "out", "in"});
    EXPECT_EQ(grade.status, 1);
    EXPECT_NE(grade.err.find("the submissions folder in does not exist"), std::string::npos);
}

TEST(ClassroomCommandLine, AClassSetMadeAgainFromItsSeedAndNeverReplaced) {
    kalvemont_test::ScratchFolder folder;
    write_file("coating.sim", formats::encode_simulation_file(classroom_test::coating_template()));
    // Five lines but three students: the # line and the blank one are skipped. Ann and Alan Smith
    // both lead to ASMITH, so the later one in roster order gets the 2.
    write_file("roster.txt", "# 3B\nAnn Smith\nAlan Smith\n\nChloé Martin\n");
    const auto made = run_tool({"make", "coating.sim", "roster.txt", "class", "--seed", "2024"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("Made 3 simulation files in class (seed 2024):"), std::string::npos);
    EXPECT_NE(made.out.find("  ASMITH2.SIM   Alan Smith\n"), std::string::npos) << made.out;
    // Compared byte for byte, line ends included. The é stays in the name column while the DOS
    // name is plain letters, and each row carries the seed needed to make the set again.
    EXPECT_EQ(read_file("class/roster.csv"),
              "name,dos_name,file,seed\r\nAnn Smith,ASMITH,ASMITH.SIM,2024\r\nAlan Smith,ASMITH2,ASMITH2.SIM,2024\r\n"
              "Chloé Martin,CMARTIN,CMARTIN.SIM,2024\r\n");
    const std::string key = read_file("class/key.csv");
    EXPECT_EQ(key.substr(0, key.find('\r')),
              "name,dos_name,file,intercept,A,B,C,D,AB,AC,AD,BC,BD,CD,A^2,B^2,C^2,D^2,sigma,active");
    EXPECT_NE(key.find("Ann Smith,ASMITH,ASMITH.SIM,50,"), std::string::npos);
    // The end of a row: A^2 is 2, the other squares 0, sigma 1. The active column lists A C D and
    // leaves A^2 out although it is not zero.
    EXPECT_NE(key.find(",2,0,0,0,1,A C D\r\n"), std::string::npos) << key;

    // The same seed and roster elsewhere: the same files. The class set is never replaced.
    ASSERT_EQ(run_tool({"make", "coating.sim", "roster.txt", "again", "--seed=2024"}).status, 0);
    for (const char* f : {"ASMITH.SIM", "ASMITH2.SIM", "CMARTIN.SIM", "roster.csv", "key.csv"})
        EXPECT_EQ(read_file(std::string("class/") + f), read_file(std::string("again/") + f)) << f;
    // Read before the second make, which uses seed 1 on purpose: with 2024 an overwrite would
    // write the same bytes and go unnoticed.
    const std::string before = read_file("class/ASMITH.SIM");
    const auto again = run_tool({"make", "coating.sim", "roster.txt", "class", "--seed", "1"});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("class already holds a class set (roster.csv)"), std::string::npos);
    EXPECT_EQ(read_file("class/ASMITH.SIM"), before);
    // Without a seed one is drawn and told.
    const auto drawn = run_tool({"make", "coating.sim", "roster.txt", "third"});
    EXPECT_EQ(drawn.status, 0);
    // The drawn number differs between runs, so only the words around it can be checked.
    EXPECT_NE(drawn.out.find("(seed "), std::string::npos);

    const auto reveal = run_tool({"reveal", "class/ASMITH.SIM"});
    EXPECT_EQ(reveal.status, 0);
    EXPECT_NE(reveal.out.find("ASMITH.SIM: 4 factors, response Thickness (marked for run mode)"), std::string::npos);
    // These coefficients follow from seed 2024 and the student's name. A change in how or in what
    // order random numbers are drawn shows up here, and would also stop older class sets from
    // being made again. Terms with a zero coefficient, B among them, are left out.
    EXPECT_NE(reveal.out.find("  Y = 50 - 6.50963 A - 5.06951 C + 1.55311 D + 2 A^2\n"), std::string::npos)
        << reveal.out;
    // Column 3 carries AB and CD together with reversed sign; neither is in the equation above, so
    // it is inactive.
    EXPECT_NE(reveal.out.find("  column 3  -AB=-CD: inactive\n"), std::string::npos);
    EXPECT_NE(reveal.out.find("  column 7  D: active, coefficient 1.55311\n"), std::string::npos);
    // The best point: the target 60 reached (Cpk 3 sigma / 3 sigma), B of no consequence.
    EXPECT_NE(reveal.out.find("  best Cpk within the ranges 1 at Temp "), std::string::npos) << reveal.out;
    EXPECT_NE(reveal.out.find(" (Speed does not matter): mean 60, sd 1\n"), std::string::npos) << reveal.out;
}

}  // namespace
