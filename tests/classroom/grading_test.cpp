// Grading: effects recomputed from a file's runs, the choices of its prediction row compared
// with the true model, the prediction at the chosen settings, the mark; files that cannot be
// graded; and a class graded through the command with damaged, foreign and missing files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "class_files.h"
#include "class_fixtures.h"
#include "csv_reader.h"
#include "grade_report.h"
#include "grading.h"
#include "program_run.h"

namespace {

using classroom::Analysis;
using classroom_test::choose_columns;
using classroom_test::exported_trials;
using formats::SimulationFile;

// A = 6, C = -5, AB = 4 (on column 3 as -AB: -4), A^2 = 2 (the same in every run), sigma 1.
SimulationFile truth() {
    SimulationFile s = classroom_test::coating_template();
    for (int i = 0; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) s.coef[i][j] = 0;
    s.coef[0][1] = 6;
    s.coef[0][3] = -5;
    s.coef[1][2] = 4;
    s.coef[1][1] = 2;
    return s;
}

void set_pred_cell(formats::DesignFile& f, int col, double value) {
    for (formats::CellRecord& cell : f.cells)
        if (cell.row == 11 && cell.col == col) cell.value = value;
}

TEST(ClassroomGrading, EffectsChoicesAndPredictionAgainstTheTruth) {
    formats::DesignFile file = exported_trials(truth(), 2);
    // Chosen: A, -AB (which brings B in), C and the inactive -BC.
    choose_columns(file, {1, 2, 3, 4, 6});
    const Analysis a = classroom::analyse_submission(truth(), file);
    ASSERT_EQ(a.problem, "");
    EXPECT_EQ(a.runs, 8);
    EXPECT_EQ(a.replicates, 2);
    const double estimate[] = {0, 6, 0, -4, -5, 0, 0, 0};
    const char* carries[] = {"", "A", "B", "-AB=-CD", "C", "-AC=-BD", "-AD=-BC", "D"};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_NEAR(a.columns[c - 1].estimate, estimate[c], 1e-9) << c;
        EXPECT_EQ(a.columns[c - 1].carries, carries[c]);
        EXPECT_EQ(a.columns[c - 1].active, estimate[c] != 0) << c;
    }
    // F = N r / 4 e^2 / pooled variance, the variance of +-0.05 being 0.005.
    ASSERT_TRUE(a.columns[0].f_ratio.has_value());
    EXPECT_NEAR(*a.columns[0].f_ratio, 4 * 144 / 0.005, 1e-3);
    EXPECT_EQ(a.found, (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(a.missed.empty());
    EXPECT_EQ(a.taken_in, (std::vector<int>{6}));
    EXPECT_EQ(a.brought_in, (std::vector<int>{2}));
    EXPECT_TRUE(a.wrong_signs.empty());
    EXPECT_EQ(a.not_estimable, (std::vector<std::string>{"A^2"}));
    // At the centre the equation gives the grand mean, 52 with A^2; the true mean is 50,
    // which the runs show as 52, the square being 1 in every one of them.
    EXPECT_NEAR(a.prediction, 52, 1e-9);
    EXPECT_NEAR(a.true_mean, 50, 1e-9);
    EXPECT_NEAR(a.design_mean, 52, 1e-9);
    EXPECT_NEAR(a.distance, 2, 1e-9);
    // At the centre, where vantor puts every factor: no settings chosen, so no prediction
    // or capability points; without a bill no cost part, the rest scaled from 85.
    EXPECT_FALSE(a.settings_chosen);
    const classroom::Mark m = classroom::mark_of(a);
    EXPECT_EQ(m.file, 10);
    EXPECT_NEAR(m.effects, 30 * 6.0 / 7, 1e-9);  // 3 found, 1 taken in: 2 x 3 / (2 x 3 + 1)
    EXPECT_NEAR(m.signs, 10 * 3.0 / 4, 1e-9);    // the inactive -BC has no sign
    EXPECT_EQ(m.prediction, 0);
    EXPECT_EQ(m.capability, 0);
    EXPECT_TRUE(m.capability_counts);
    EXPECT_FALSE(m.cost_counts);
    EXPECT_EQ(m.counted, 85);
    EXPECT_EQ(m.total, static_cast<int>(std::lround((10 + 30 * 6.0 / 7 + 7.5) / 0.85)));

    // Exactly the active effects (B with -AB), predicted at A high, B and C low: 59 both ways
    // (A^2 is 1 there as in every run). The target 60 within 57..63: Cpk (59 - 57) / 3 there,
    // the best 1 wherever the mean is 60.
    formats::DesignFile exact = exported_trials(truth(), 2);
    choose_columns(exact, {1, 2, 3, 4});
    set_pred_cell(exact, 1, 200);
    set_pred_cell(exact, 2, 1);
    set_pred_cell(exact, 4, 10);
    const Analysis best = classroom::analyse_submission(truth(), exact);
    EXPECT_NEAR(best.prediction, 59, 1e-9);
    EXPECT_NEAR(best.true_mean, 59, 1e-9);
    EXPECT_NEAR(best.design_mean, 59, 1e-9);
    EXPECT_TRUE(best.settings_chosen);
    EXPECT_NEAR(*best.process.cpk, 2.0 / 3, 1e-12);
    EXPECT_NEAR(*best.best->process.cpk, 1, 1e-12);
    const classroom::Mark good = classroom::mark_of(best);
    EXPECT_EQ(good.effects, 30);
    EXPECT_EQ(good.signs, 10);
    EXPECT_NEAR(good.prediction, 15, 1e-9);
    EXPECT_NEAR(good.capability, 20 * 2.0 / 3, 1e-9);
    EXPECT_EQ(good.total, static_cast<int>(std::lround((65 + 40.0 / 3) / 0.85)));
    ASSERT_EQ(best.settings.size(), 4u);
    EXPECT_EQ(best.settings[0].name, "Temp");
    EXPECT_EQ(best.settings[3].natural, 10);  // D is not in the equation: its centre
    EXPECT_FALSE(best.settings[3].in_equation);
    // Speed at 1.25 brings the mean to 60: every point.
    set_pred_cell(exact, 2, 1.25);
    EXPECT_EQ(classroom::mark_of(classroom::analyse_submission(truth(), exact)).total, 100);
    set_pred_cell(exact, 2, 1);

    // The same file against a truth in which A goes the other way: found, with the wrong sign.
    SimulationFile flipped = truth();
    flipped.coef[0][1] = -6;
    const Analysis wrong = classroom::analyse_submission(flipped, exact);
    EXPECT_EQ(wrong.wrong_signs, (std::vector<int>{1}));
    EXPECT_NEAR(classroom::mark_of(wrong).signs, 10 * 2.0 / 3, 1e-9);
    // Its prediction, 59, is 12 from that truth's mean there (47): no points, 3 sigma or more.
    EXPECT_NEAR(wrong.design_distance, 12, 1e-9);
    EXPECT_EQ(classroom::mark_of(wrong).prediction, 0);
    // Half a sigma off: five sixths of the points.
    SimulationFile off = truth();
    off.intercept = 49.5;
    EXPECT_NEAR(classroom::mark_of(classroom::analyse_submission(off, exact)).prediction, 15 * (1 - 0.5 / 3), 1e-9);

    // No prediction row: the file counts, nothing else (10 of 85).
    const Analysis none = classroom::analyse_submission(truth(), exported_trials(truth(), 1));
    EXPECT_EQ(none.problem, "");
    EXPECT_FALSE(none.has_equation);
    EXPECT_FALSE(none.columns[0].f_ratio.has_value());  // one replicate: no F ratios
    EXPECT_EQ(classroom::mark_of(none).total, 12);
}

// The mark's parts on small files of the same runs: each earned by a choice.
TEST(ClassroomGrading, EachPartOfTheMarkIsEarnedByAChoice) {
    // Settings that bring the mean to the target: A high, Speed 1.25, C low (those of the
    // factors in the equation).
    const auto handed_in = [](const SimulationFile& truth, const std::vector<int>& columns, bool settings = true) {
        formats::DesignFile f = exported_trials(truth, 2);
        choose_columns(f, columns);
        const std::pair<int, double> at[] = {{1, 200}, {2, 1.25}, {4, 10}};
        for (const auto& [column, value] : at)
            if (settings && std::find(columns.begin(), columns.end(), column) != columns.end())
                set_pred_cell(f, column, value);
        return classroom::analyse_submission(truth, f);
    };
    const SimulationFile t = truth();
    // Every column in: the three inactive ones taken in cost as three missed would (B, brought
    // in by -AB, is not counted), and half the signs claimed are no true effect's.
    const Analysis all = handed_in(t, {1, 2, 3, 4, 5, 6, 7});
    const classroom::Mark every = classroom::mark_of(all);
    EXPECT_EQ(all.taken_in, (std::vector<int>{5, 6, 7}));
    EXPECT_NEAR(every.effects, 30 * 6.0 / 9, 1e-9);
    EXPECT_NEAR(every.signs, 10 * 3.0 / 6, 1e-9);
    const classroom::Mark chosen = classroom::mark_of(handed_in(t, {1, 2, 3, 4}));
    EXPECT_EQ(chosen.total, 100);
    EXPECT_LE(every.total, chosen.total - 15);
    // One active effect alone: its sign counts in full, the two missed cost in the effects.
    const classroom::Mark one = classroom::mark_of(handed_in(t, {1}));
    EXPECT_NEAR(one.effects, 30 * 2.0 / 4, 1e-9);
    EXPECT_EQ(one.signs, 10);
    // Nothing taken in (the prediction row marks every column out): no effects, no signs.
    const classroom::Mark nothing = classroom::mark_of(handed_in(t, {}, false));
    EXPECT_EQ(nothing.effects, 30 * 0.0);
    EXPECT_EQ(nothing.signs, 0);
    // The right effects at vantor's centres: no prediction, capability or cost points.
    SimulationFile billed = t;
    ASSERT_TRUE(formats::mark_for_run_mode(billed, formats::RunBill{25, 2000}));
    const classroom::Mark idle = classroom::mark_of(handed_in(billed, {1, 2, 3, 4}, false));
    EXPECT_TRUE(idle.cost_counts);
    EXPECT_EQ(idle.counted, 100);
    EXPECT_EQ(idle.prediction + idle.capability + idle.cost, 0);
    EXPECT_EQ(idle.total, 50);
    // The bill: 8 trials x 2 replicates at 25 spend 400 of 2000; over a budget of 300, nothing.
    const Analysis paid = handed_in(billed, {1, 2, 3, 4});
    EXPECT_EQ(paid.experimental_runs, 16);
    EXPECT_EQ(paid.spent, 400);
    EXPECT_NEAR(classroom::mark_of(paid).cost, 15 * 0.8, 1e-9);
    EXPECT_EQ(classroom::mark_of(paid).total, 97);
    SimulationFile tight = t;
    ASSERT_TRUE(formats::mark_for_run_mode(tight, formats::RunBill{25, 300}));
    EXPECT_EQ(classroom::mark_of(handed_in(tight, {1, 2, 3, 4})).cost, 0);
    // A setting outside its range cannot be run: no capability points.
    formats::DesignFile far = exported_trials(t, 2);
    choose_columns(far, {1, 2, 3, 4});
    set_pred_cell(far, 1, 250);
    const Analysis beyond = classroom::analyse_submission(t, far);
    EXPECT_EQ(beyond.outside_ranges, (std::vector<std::string>{"Temp"}));
    EXPECT_EQ(classroom::mark_of(beyond).capability, 0);
    // Without sigma there is no Cpk: the capability part is left out, the rest scaled from 65.
    SimulationFile exact = t;
    exact.sigma = 0;
    const classroom::Mark still = classroom::mark_of(handed_in(exact, {1, 2, 3, 4}));
    EXPECT_FALSE(still.capability_counts);
    EXPECT_EQ(still.counted, 65);
    EXPECT_EQ(still.total, 100);

    // The report says each part in a sentence.
    classroom::StudentGrade g;
    g.status = classroom::GradeStatus::Graded;
    g.analysis = handed_in(billed, {1, 2, 3, 4});
    g.analysis.process.cpk = 0.91;  // as the report's reader sees a Cpk below the best
    g.mark = classroom::mark_of(g.analysis);
    const std::string report = classroom::grade_report(g);
    for (const char* sentence :
         {"Mark: 95 / 100 (file 10 of 10, effects 30 of 30, signs 10 of 10, prediction 15 of 15, capability 18.2 of "
          "20, cost 12 of 15)\n",
          "- File 10 of 10: the design file is readable, with every run and response.\n",
          "- Effects 30 of 30: your equation holds 3 of the 3 active effects and 0 inactive ones; a missed active "
          "effect costs as much as an inactive one taken in.\n",
          "- Signs 10 of 10: 3 of the 3 effects you took in have the sign of the true process",
          "- Prediction 15 of 15: your prediction is 0 sigma from the true mean at your settings",
          "- Capability 18.2 of 20: your settings give Cpk 0.91; the best within the ranges is 1 at Temp high, Speed "
          "high, Cure Time 24 (Load does not matter).\n",
          "- Cost 12 of 15: your 16 runs (8 trials x 2 replicates) cost 400 of the budget 2000.\n"})
        EXPECT_NE(report.find(sentence), std::string::npos) << sentence << "\n" << report;
    const std::vector<std::string> row = classroom::grades_row(g);
    const std::vector<std::string> header = classroom::grades_header();
    ASSERT_EQ(row.size(), header.size());
    const auto field = [&](const std::string& name) {
        return row[std::find(header.begin(), header.end(), name) - header.begin()];
    };
    EXPECT_EQ(field("runs"), "16");
    EXPECT_EQ(field("cost"), "400");
    EXPECT_EQ(field("cpk"), "0.91");
    EXPECT_EQ(field("best_cpk"), "1");
}

TEST(ClassroomGrading, WithoutASigmaTheSmallestTrueCoefficientIsTheScale) {
    // No error: the prediction is judged against the smallest active coefficient, |AB| = 4.
    SimulationFile exact = truth();
    exact.sigma = 0;
    formats::DesignFile file = exported_trials(exact, 2);
    choose_columns(file, {1, 3, 4});
    set_pred_cell(file, 1, 200);  // settings chosen: A high
    SimulationFile off = exact;
    off.intercept = 48;  // the truth 2 below what the file shows: half the scale
    const Analysis a = classroom::analyse_submission(off, file);
    ASSERT_EQ(a.problem, "");
    EXPECT_FALSE(a.scale_is_sigma);
    EXPECT_EQ(a.distance_scale, 4);
    EXPECT_NEAR(a.design_distance, 2, 1e-9);
    EXPECT_NEAR(classroom::mark_of(a).prediction, 15 * (1 - 2.0 / (3 * 4)), 1e-9);
    classroom::StudentGrade g;
    g.status = classroom::GradeStatus::Graded;
    g.analysis = a;
    g.mark = classroom::mark_of(a);
    EXPECT_NE(classroom::grade_report(g).find("off by 2 (0.5 times the smallest true coefficient)"), std::string::npos)
        << classroom::grade_report(g);
}

TEST(ClassroomGrading, FilesThatCannotBeGraded) {
    const formats::DesignFile good = exported_trials(truth(), 2);
    struct Case {
        std::string problem;
        formats::DesignFile file;
    };
    std::vector<Case> cases;
    formats::DesignFile f = good;
    f.kind = formats::kKindCentralComposite;
    cases.push_back({"not a two-level array design of 4, 8 or 16 runs", f});
    f = good;
    f.run_count = 12;
    f.array_cols = 11;
    cases.push_back({"not a two-level array design of 4, 8 or 16 runs", f});
    f = good;
    f.level_count = 3;
    cases.push_back({"not a two-level array design of 4, 8 or 16 runs", f});
    SimulationFile five = truth();
    five.factor_count = 5;
    five.low[5] = 0;
    five.high[5] = 1;
    cases.push_back({"column 6 (E) holds the settings of no factor of this process", exported_trials(five, 2)});
    SimulationFile three = truth();
    three.factor_count = 3;
    cases.push_back({"the design has no column for factor D", exported_trials(three, 2)});
    f = good;
    f.cells.pop_back();  // run 8's second response
    cases.push_back({"the responses are incomplete (run 8)", f});
    f = good;
    f.cells[0].value = 175;  // run 1's Temp between the levels
    cases.push_back({"the settings of factor A do not follow the design's array", f});
    f = good;
    f.replicates[1] = 0;
    cases.push_back({"the design has no responses", f});
    for (const Case& c : cases) {
        const Analysis a = classroom::analyse_submission(truth(), c.file);
        EXPECT_EQ(a.problem, c.problem);
        EXPECT_EQ(classroom::mark_of(a).total, 0);
    }
}

// A class graded through the command: a damaged file, a file of another program in the
// student's own folder, a good file, and nobody's file for the fourth. Each is one line of
// grades.csv and one report; the grading goes on to the end.
TEST(ClassroomGrading, DamagedForeignAndMissingFilesAreOneLineEach) {
    kalvemont_test::ScratchFolder folder;
    kalvemont_test::write_file("coating.sim", formats::encode_simulation_file(classroom_test::coating_template()));
    kalvemont_test::write_file("roster.txt", "Ann Smith\nBen Okafor\nChloé Martin\nDee Ng\n");
    ASSERT_EQ(classroom_test::run_tool({"make", "coating.sim", "roster.txt", "class", "--seed", "5"}).status, 0);
    std::filesystem::create_directories("in/Ben Okafor");
    SimulationFile chloe;
    std::string problem;
    ASSERT_TRUE(classroom::read_simulation("class/CMARTIN.SIM", chloe, problem));
    formats::DesignFile chloe_file = exported_trials(chloe, 2);
    const std::string good = formats::encode_design_file(chloe_file);
    kalvemont_test::write_file("in/asmith.des", good.substr(0, good.size() - 3));
    kalvemont_test::write_file("in/Ben Okafor/trials.des", formats::encode_simulation_file(chloe));
    kalvemont_test::write_file("in/CMARTIN-final.DES", good);
    kalvemont_test::write_file("in/cmartinez.des", "not hers");

    const classroom_test::ToolRun run = classroom_test::run_tool({"grade", "class", "in"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    classroom::CsvTable grades;
    ASSERT_TRUE(classroom::read_csv(kalvemont_test::read_file("class/grades.csv"), grades));
    ASSERT_EQ(grades.size(), 5u);
    const int status = classroom::csv_column(grades[0], "status"), mark = classroom::csv_column(grades[0], "mark"),
              why = classroom::csv_column(grades[0], "problem");
    EXPECT_EQ(grades[1][status], "unreadable");
    EXPECT_EQ(grades[1][why], "asmith.des is not a design file (damaged, or another program's)");
    EXPECT_EQ(grades[2][status], "unreadable");
    EXPECT_EQ(grades[2][why], "trials.des is not a design file (damaged, or another program's)");
    EXPECT_EQ(grades[3][status], "graded");
    EXPECT_EQ(grades[3][mark], "12");  // the file, without a prediction equation: 10 of 85
    EXPECT_EQ(grades[4][status], "no submission");
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(grades[r].size(), grades[0].size());
    EXPECT_NE(kalvemont_test::read_file("class/reports/ASMITH.txt").find("Unreadable: asmith.des is not a design file"),
              std::string::npos);
    EXPECT_NE(kalvemont_test::read_file("class/reports/CMARTIN.txt").find("The file holds no prediction equation"),
              std::string::npos);
    EXPECT_NE(kalvemont_test::read_file("class/reports/DNG.txt").find("No submission"), std::string::npos);
    EXPECT_NE(run.out.find("  DNG        0  Dee Ng: no submission\n"), std::string::npos) << run.out;
}

}  // namespace
