// The whole exercise of a class of three, as its people meet it: the teacher types the
// template in dravimor and makes the class set; Ann and Ben each run their own file in
// dravimor's run mode, export the L8 trials and analyse them in vantor (Ben puts the line
// of the Pareto chart between the active effects and the rest and types good settings into
// the prediction row, Ann leaves the line at its first place, taking every column in, and
// sets nothing), and save the design file; Chloé hands in nothing. The
// grading orders them as their choices deserve and the reports say why.
#include <gtest/gtest.h>

#include <filesystem>

#include "class_fixtures.h"
#include "csv_reader.h"
#include "dravimor.h"
#include "program_run.h"
#include "student_moves.h"

namespace {

using kalvemont_test::read_file;

TEST(ClassroomExercise, AClassOfThreeFromTemplateToGrades) {
    kalvemont_test::ScratchFolder folder;
    const auto teacher =
        kalvemont_test::run_headless(dravimor::run, kalvemont_test::script_file("classroom/template_k4.keys"));
    ASSERT_EQ(teacher.status, 0);
    kalvemont_test::write_file("roster.txt", "# Coating, class 3B\nAnn Smith\nBen Okafor\nChloé Martin\n");
    const auto made = classroom_test::run_tool({"make", "coating.sim", "roster.txt", "class", "--seed", "2024"});
    ASSERT_EQ(made.status, 0) << made.err;

    // Handing out: each student gets their own file.
    for (const char* stem : {"ASMITH", "BOKAFOR", "CMARTIN"})
        std::filesystem::copy_file(std::string("class/") + stem + ".SIM", std::string(stem) + ".SIM");
    classroom_test::export_l8_trials("ASMITH", 3, false);
    classroom_test::export_l8_trials("BOKAFOR", 3, false);
    classroom_test::analyse_in_vantor("ASMITH", 0);
    classroom_test::analyse_in_vantor("BOKAFOR",
                                      classroom_test::line_steps_between_active_and_inactive("BOKAFOR", "class"),
                                      classroom_test::good_settings("BOKAFOR", "class"));
    std::filesystem::create_directory("submissions");
    for (const char* file : {"ASMITH.DES", "BOKAFOR.DES"})
        std::filesystem::copy_file(file, std::string("submissions/") + file);

    const auto graded = classroom_test::run_tool({"grade", "class", "submissions"});
    ASSERT_EQ(graded.status, 0) << graded.err;
    classroom::CsvTable grades;
    ASSERT_TRUE(classroom::read_csv(read_file("class/grades.csv"), grades));
    ASSERT_EQ(grades.size(), 4u);
    const auto field = [&](int row, const char* name) { return grades[row][classroom::csv_column(grades[0], name)]; };
    const int ann = std::stoi(field(1, "mark")), ben = std::stoi(field(2, "mark")), chloe = std::stoi(field(3, "mark"));
    EXPECT_GT(ben, ann);
    EXPECT_GT(ann, chloe);
    EXPECT_EQ(chloe, 0);
    EXPECT_GE(ben, 80);

    // Ben found exactly his active effects, A, AB, AC and C by the key; B came in with AB.
    EXPECT_EQ(field(2, "status"), "graded");
    EXPECT_EQ(field(2, "found"), field(2, "active"));
    EXPECT_EQ(field(2, "found"), "A -AB=-CD C -AC=-BD");
    EXPECT_EQ(field(2, "missed"), "");
    EXPECT_EQ(field(2, "taken_in"), "");
    const std::string key = read_file("class/key.csv");
    EXPECT_NE(key.find("Ben Okafor,BOKAFOR,BOKAFOR.SIM,"), std::string::npos);
    EXPECT_NE(key.find(",A C AB AC\r\n"), std::string::npos);
    const std::string ben_report = read_file("class/reports/BOKAFOR.txt");
    EXPECT_NE(ben_report.find("Active effects missed: none"), std::string::npos) << ben_report;
    EXPECT_NE(ben_report.find("Inactive effects taken in: none"), std::string::npos);
    EXPECT_NE(ben_report.find("Brought in by a chosen interaction (not counted): B (column 2)"), std::string::npos);
    EXPECT_NE(ben_report.find("Wrong signs among those found: none"), std::string::npos);
    EXPECT_NE(ben_report.find("Not estimable by this design: A^2"), std::string::npos);

    // Ann took every column in: her active effects, and the inactive ones with them.
    EXPECT_EQ(field(1, "missed"), "");
    EXPECT_NE(field(1, "taken_in"), "");
    const std::string ann_report = read_file("class/reports/ASMITH.txt");
    EXPECT_NE(ann_report.find("Active effects missed: none"), std::string::npos) << ann_report;
    EXPECT_EQ(ann_report.find("Inactive effects taken in: none"), std::string::npos);
    EXPECT_NE(ann_report.find("Inactive effects taken in: "), std::string::npos);

    // Ben's settings bring his process to within a hair of its best Cpk; Ann chose none.
    EXPECT_NE(ben_report.find("- Capability 20 of 20: your settings give Cpk "), std::string::npos) << ben_report;
    EXPECT_NE(ann_report.find("you set no factor of your equation off its centre"), std::string::npos) << ann_report;
    EXPECT_EQ(field(1, "cpk"), "");
    EXPECT_NEAR(std::stod(field(2, "cpk")), std::stod(field(2, "best_cpk")), 1e-3);
    EXPECT_EQ(field(2, "runs"), "24");  // 8 trials x 3 replicates

    EXPECT_EQ(field(3, "status"), "no submission");
    EXPECT_NE(read_file("class/reports/CMARTIN.txt").find("No submission"), std::string::npos);
}

}  // namespace
