// A class of four with a bill, end to end: Ben runs the small fraction dravimor exports (the
// L8, three replicates), takes in the effects the Pareto chart parts from the rest and types
// the best settings of his process into the prediction row. Ann runs every combination
// twice: dravimor exports no design of 16 runs, so she types the 16 trials of the full
// factorial, two replications each, into dravimor's trials, copies the responses off its
// results table into vantor's 16-run factorial, leaves the line at its first place (every
// column in) and types the best settings of her own process too; what sets her below Ben is
// her choice of effects and her spending alone. Chloé hands in a copy of Ben's analysed file
// under her own DOS name; Dev hands in nothing. Every program runs with a fixed seed.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>

#include "class_files.h"
#include "class_fixtures.h"
#include "csv_reader.h"
#include "dravimor.h"
#include "program_run.h"
#include "shell/program.h"
#include "student_moves.h"

namespace {

using kalvemont_test::read_file;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int count_words(const std::string& text) {
    std::istringstream in(text);
    int n = 0;
    for (std::string word; in >> word;) ++n;
    return n;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ClassroomExercise, AClassOfFourWithABillRanksJudgementAboveSpending) {
    kalvemont_test::ScratchFolder folder;
    const auto teacher =
        kalvemont_test::run_headless(dravimor::run, kalvemont_test::script_file("classroom/template_k4.keys"));
    ASSERT_EQ(teacher.status, 0);
    kalvemont_test::write_file("roster.txt", "# Coating, class 3B\nAnn Smith\nBen Okafor\nChloé Martin\nDev Patel\n");
    // Each run costs 10 of a budget of 400: Ben's 24 runs cost 240, Ann's 32 cost 320.
    const auto made = classroom_test::run_tool(
        {"make", "coating.sim", "roster.txt", "class", "--seed", "2024", "--run-cost", "10", "--budget", "400"});
    ASSERT_EQ(made.status, 0) << made.err;
    for (const char* stem : {"ASMITH", "BOKAFOR", "CMARTIN", "DPATEL"})
        std::filesystem::copy_file(std::string("class/") + stem + ".SIM", std::string(stem) + ".SIM");

    classroom_test::export_l8_trials("BOKAFOR", 3, true);
    classroom_test::analyse_in_vantor("BOKAFOR",
                                      classroom_test::line_steps_between_active_and_inactive("BOKAFOR", "class"),
                                      classroom_test::good_settings("BOKAFOR", "class"));

    formats::SimulationFile ann;
    std::string problem;
    ASSERT_TRUE(classroom::read_simulation("ASMITH.SIM", ann, problem)) << problem;
    const std::vector<double> responses =
        classroom_test::type_trials("ASMITH", classroom_test::full_factorial_settings(ann), 2);
    classroom_test::lay_out_full_factorial("ASMITH", ann, 2, responses);
    classroom_test::analyse_in_vantor("ASMITH", 0, classroom_test::good_settings("ASMITH", "class"));

    std::filesystem::create_directory("submissions");
    std::filesystem::copy_file("BOKAFOR.DES", "submissions/BOKAFOR.DES");
    std::filesystem::copy_file("ASMITH.DES", "submissions/ASMITH.DES");
    std::filesystem::copy_file("BOKAFOR.DES", "submissions/CMARTIN.DES");

    const auto graded = classroom_test::run_tool({"grade", "class", "submissions"});
    ASSERT_EQ(graded.status, 0) << graded.err;
    classroom::CsvTable grades;
    ASSERT_TRUE(classroom::read_csv(read_file("class/grades.csv"), grades));
    ASSERT_EQ(grades.size(), 5u);
    const auto field = [&](int row, const char* name) { return grades[row][classroom::csv_column(grades[0], name)]; };
    // The rows of grades.csv and the reports, in the roster's order.
    constexpr int kAnn = 1, kBen = 2, kChloe = 3, kDev = 4;
    const std::string reports[] = {"", read_file("class/reports/ASMITH.txt"), read_file("class/reports/BOKAFOR.txt"),
                                   read_file("class/reports/CMARTIN.txt"), read_file("class/reports/DPATEL.txt")};

    // The ranking: Ben first, Ann below him, Dev last.
    const auto mark = [&](int row) { return std::stoi(field(row, "mark")); };
    EXPECT_GT(mark(kBen), mark(kAnn));
    EXPECT_GT(mark(kBen), mark(kChloe));
    EXPECT_GT(mark(kAnn), mark(kDev));
    EXPECT_GE(mark(kBen), 85);
    EXPECT_EQ(mark(kDev), 0);

    // Both chose settings as good as their processes allow; the difference lies elsewhere.
    for (int row : {kAnn, kBen}) {
        EXPECT_EQ(field(row, "status"), "graded");
        EXPECT_EQ(field(row, "missed"), "");
        EXPECT_NEAR(std::stod(field(row, "cpk")), std::stod(field(row, "best_cpk")), 1e-3);
        EXPECT_TRUE(has(reports[row], "- Capability 20 of 20: your settings give Cpk ")) << reports[row];
        EXPECT_EQ(field(row, "copy_flag"), "");
        EXPECT_TRUE(has(reports[row], "Copy test: your own process fits these responses with p ")) << reports[row];
    }

    // Ben's effects are exactly the active ones; Ann's equation holds every column of her 16
    // runs, the inactive ones with the active.
    EXPECT_EQ(field(kBen, "found"), field(kBen, "active"));
    EXPECT_EQ(field(kBen, "taken_in"), "");
    EXPECT_TRUE(has(reports[kBen],
                    "- Effects 30 of 30: your equation holds 4 of the 4 active effects and 0 inactive "
                    "ones; a missed active effect costs as much as an inactive one taken in."))
        << reports[kBen];
    EXPECT_TRUE(has(reports[kBen],
                    "- Signs 10 of 10: 4 of the 4 effects you took in have the sign of the true "
                    "process (an inactive effect has none)."));
    EXPECT_TRUE(has(reports[kAnn], "Design: 16 runs (factorial variant), 2 replicates a run")) << reports[kAnn];
    EXPECT_EQ(field(kAnn, "found"), field(kAnn, "active"));
    EXPECT_EQ(count_words(field(kAnn, "active")), 3);
    EXPECT_GE(count_words(field(kAnn, "taken_in")), 10);
    for (const std::string& line : lines_of(reports[kAnn])) {
        const bool column_row = line.size() > 3 && std::isdigit(static_cast<unsigned char>(line[2]));
        EXPECT_FALSE(column_row && line.substr(line.size() - 3) == " no") << "a column left out: " << line;
    }
    // Her report explains the parts in the numbers grades.csv holds.
    const int found = count_words(field(kAnn, "found")), taken_in = count_words(field(kAnn, "taken_in"));
    EXPECT_TRUE(has(reports[kAnn], "your equation holds " + std::to_string(found) + " of the " + std::to_string(found) +
                                       " active effects and " + std::to_string(taken_in) +
                                       " inactive ones; a missed active effect costs as much as an inactive one "
                                       "taken in."))
        << reports[kAnn];
    EXPECT_TRUE(has(reports[kAnn], ": " + std::to_string(found) + " of the " + std::to_string(found + taken_in) +
                                       " effects you took in have the sign of the true process"))
        << reports[kAnn];
    EXPECT_FALSE(has(reports[kAnn], "- Effects 30 of 30"));

    // The bill: Ann spent more, and her cost part says so.
    EXPECT_EQ(field(kBen, "runs"), "24");
    EXPECT_EQ(field(kBen, "cost"), "240");
    EXPECT_EQ(field(kAnn, "runs"), "32");
    EXPECT_EQ(field(kAnn, "cost"), "320");
    EXPECT_TRUE(
        has(reports[kBen], "- Cost 6 of 15: your 24 runs (8 trials x 3 replicates) cost 240 of the budget 400."))
        << reports[kBen];
    EXPECT_TRUE(
        has(reports[kAnn], "- Cost 3 of 15: your 32 runs (16 trials x 2 replicates) cost 320 of the budget 400."))
        << reports[kAnn];
    for (int row : {kAnn, kBen}) {
        EXPECT_TRUE(has(reports[row], "- File 10 of 10: the design file is readable, with every run and response."));
        EXPECT_TRUE(has(reports[row],
                        " sigma from the true mean at your settings as the design shows it; 3 sigma or "
                        "more earns nothing."));
        EXPECT_FALSE(has(reports[row], "scaled to 100"));
    }

    // Chloé's file is Ben's: his process fits her responses, hers does not.
    EXPECT_EQ(field(kChloe, "likeliest_other"), "BOKAFOR");
    EXPECT_LT(std::stod(field(kChloe, "own_p")), 0.001);
    EXPECT_GT(std::stod(field(kChloe, "other_p")), 0.05);
    const std::string flag = field(kChloe, "copy_flag");
    EXPECT_EQ(flag.rfind("data look like BOKAFOR's process (p ", 0), 0u) << flag;
    EXPECT_TRUE(has(flag, " for BOKAFOR's, ") && has(flag, " for CMARTIN's own)")) << flag;
    EXPECT_TRUE(has(reports[kChloe], "Flagged: the " + flag + ".\n")) << reports[kChloe];
    EXPECT_TRUE(has(graded.out, "Chloé Martin: graded\n            flagged: " + flag + "\n")) << graded.out;
    EXPECT_FALSE(has(reports[kBen], "Flagged"));

    EXPECT_EQ(field(kDev, "status"), "no submission");
    EXPECT_TRUE(has(reports[kDev], "No submission"));
}

}  // namespace
