// The whole exercise of a class of three, as its people meet it: the teacher types the
// template in dravimor and makes the class set; Ann and Ben each run their own file in
// dravimor's run mode, export the L8 trials and analyse them in vantor (Ben puts the line
// of the Pareto chart between the active effects and the rest and types good settings into
// the prediction row, Ann leaves the line at its first place, taking every column in, and
// sets nothing), and save the design file; Chloé hands in nothing. The
// grading orders them as their choices deserve and the reports say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "capability.h"
#include "class_files.h"
#include "class_fixtures.h"
#include "csv_reader.h"
#include "dravimor.h"
#include "grading.h"
#include "program_run.h"
#include "shell/program.h"

namespace {

using kalvemont_test::read_file;

// The student's trials: their file loaded in run mode, the L8 with three replications.
void run_trials(const std::string& stem) {
    kalvemont_test::RunOptions options;
    options.args = {"--run"};
    const std::string keys =
        "<wait 7000>" + stem + ".SIM<Enter><Space>2<Enter>Y" + stem + ".DES<Enter>3<Enter><Space>N<Enter>5<Enter>";
    const auto run = kalvemont_test::run_headless(dravimor::run, keys, options);
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.trace_has("File is for run mode only!"));
    ASSERT_TRUE(std::filesystem::exists(stem + ".DES"));
}

// A setting typed into the prediction row (row 11): the column and the text.
struct Typed {
    int column;
    std::string text;
};

// The export analysed in vantor: loaded from the main menu, F9, Analyze / Ybar Anova, the
// line moved `steps` pixels right, Enter, the settings typed into the prediction row, F9,
// and the file saved over the export.
void analyse_in_vantor(const std::string& stem, int steps, const std::vector<Typed>& settings = {}) {
    std::string keys = "<wait 3000>x<wait 100>6<Enter><wait 100>" + stem + ".DES<Enter><F9>/ay";
    for (int i = 0; i < steps; ++i) keys += "<Right>";
    keys += "<Enter><Esc><Esc>";
    for (const Typed& t : settings) {
        keys += "<F1>";
        for (int c = 1; c < t.column; ++c) keys += "<Right>";
        for (int r = 1; r < 11; ++r) keys += "<Down>";
        keys += t.text + "<Enter>";
    }
    keys += "<F9>/fs" + stem + ".DES<Enter>y<Enter>";
    const std::string before = read_file(stem + ".DES");
    kalvemont_test::run_headless(vantor::run, keys);
    ASSERT_NE(read_file(stem + ".DES"), before) << "vantor did not save " << stem;
}

// Where a student who reads the chart puts the line: the first place whose value is above
// every inactive column's F ratio and at most the smallest active one's.
int line_steps_between_active_and_inactive(const std::string& stem) {
    formats::SimulationFile truth;
    std::string problem;
    EXPECT_TRUE(classroom::read_simulation("class/" + stem + ".SIM", truth, problem));
    formats::DesignFile file;
    EXPECT_TRUE(formats::decode_design_file(read_file(stem + ".DES"), file));
    const classroom::Analysis a = classroom::analyse_submission(truth, file);
    double vmax = 0, inactive = 0, active = 1e300;
    for (const classroom::ColumnGrade& c : a.columns) {
        vmax = std::max(vmax, *c.f_ratio);
        (c.active ? active : inactive) = c.active ? std::min(active, *c.f_ratio) : std::max(inactive, *c.f_ratio);
    }
    for (int pos = 2; pos <= 95; ++pos) {
        const double threshold = (pos - 0.49) / 96 * vmax;
        if (threshold > inactive && threshold <= active) return pos - 1;
    }
    ADD_FAILURE() << "no place of the line parts the active effects of " << stem << " from the rest";
    return 0;
}

// Settings a student who reads the process well types for the factors of the equation: the
// best within the ranges, to two decimals.
std::vector<Typed> good_settings(const std::string& stem) {
    formats::SimulationFile truth;
    std::string problem;
    EXPECT_TRUE(classroom::read_simulation("class/" + stem + ".SIM", truth, problem));
    const std::optional<classroom::BestSetting> best = classroom::best_setting(truth);
    EXPECT_TRUE(best.has_value());
    std::vector<Typed> typed;
    const int column[] = {0, 1, 2, 4, 7, 6};  // the exported L8's columns of A..E
    for (int j = 1; best && j <= truth.factor_count; ++j) {
        if (!best->matters[j]) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", truth.low[j] + (best->x[j] + 1) / 2 * (truth.high[j] - truth.low[j]));
        typed.push_back({column[j], text});
    }
    return typed;
}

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
    run_trials("ASMITH");
    run_trials("BOKAFOR");
    analyse_in_vantor("ASMITH", 0);
    analyse_in_vantor("BOKAFOR", line_steps_between_active_and_inactive("BOKAFOR"), good_settings("BOKAFOR"));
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
