// Grading: effects recomputed from a file's runs, the choices of its prediction row compared
// with the true model, the prediction at the chosen settings, the mark; files that cannot be
// graded; and a class graded through the command with damaged, foreign and missing files.
#include <gtest/gtest.h>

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
    const classroom::Mark m = classroom::mark_of(a);
    EXPECT_EQ(m.trials, 10);
    EXPECT_NEAR(m.effects, 50 * 2.5 / 3, 1e-9);
    EXPECT_EQ(m.signs, 20);
    EXPECT_NEAR(m.prediction, 20, 1e-9);
    EXPECT_EQ(m.total, 92);

    // Exactly the active effects (B with -AB), predicted at A high, B and C low: 59 both ways
    // (A^2 is 1 there as in every run).
    formats::DesignFile exact = exported_trials(truth(), 2);
    choose_columns(exact, {1, 2, 3, 4});
    set_pred_cell(exact, 1, 200);
    set_pred_cell(exact, 2, 1);
    set_pred_cell(exact, 4, 10);
    const Analysis best = classroom::analyse_submission(truth(), exact);
    EXPECT_NEAR(best.prediction, 59, 1e-9);
    EXPECT_NEAR(best.true_mean, 59, 1e-9);
    EXPECT_NEAR(best.design_mean, 59, 1e-9);
    EXPECT_EQ(classroom::mark_of(best).total, 100);
    ASSERT_EQ(best.settings.size(), 4u);
    EXPECT_EQ(best.settings[0].name, "Temp");
    EXPECT_EQ(best.settings[3].natural, 10);  // D is not in the equation: its centre
    EXPECT_FALSE(best.settings[3].in_equation);

    // The same file against a truth in which A goes the other way: found, with the wrong sign.
    SimulationFile flipped = truth();
    flipped.coef[0][1] = -6;
    const Analysis wrong = classroom::analyse_submission(flipped, exact);
    EXPECT_EQ(wrong.wrong_signs, (std::vector<int>{1}));
    EXPECT_NEAR(classroom::mark_of(wrong).signs, 20 * 2.0 / 3, 1e-9);
    // Its prediction, 59, is 12 from that truth's mean there (47): no points, 3 sigma or more.
    EXPECT_NEAR(wrong.design_distance, 12, 1e-9);
    EXPECT_EQ(classroom::mark_of(wrong).prediction, 0);
    // Half a sigma off: five sixths of the points.
    SimulationFile off = truth();
    off.intercept = 49.5;
    EXPECT_NEAR(classroom::mark_of(classroom::analyse_submission(off, exact)).prediction, 20 * (1 - 0.5 / 3), 1e-9);

    // No prediction row: the trials count, nothing else.
    const Analysis none = classroom::analyse_submission(truth(), exported_trials(truth(), 1));
    EXPECT_EQ(none.problem, "");
    EXPECT_FALSE(none.has_equation);
    EXPECT_FALSE(none.columns[0].f_ratio.has_value());  // one replicate: no F ratios
    EXPECT_EQ(classroom::mark_of(none).total, 10);
}

TEST(ClassroomGrading, WithoutASigmaTheSmallestTrueCoefficientIsTheScale) {
    // No error: the prediction is judged against the smallest active coefficient, |AB| = 4.
    SimulationFile exact = truth();
    exact.sigma = 0;
    formats::DesignFile file = exported_trials(exact, 2);
    choose_columns(file, {1, 3, 4});
    SimulationFile off = exact;
    off.intercept = 48;  // the truth 2 below what the file shows: half the scale
    const Analysis a = classroom::analyse_submission(off, file);
    ASSERT_EQ(a.problem, "");
    EXPECT_FALSE(a.scale_is_sigma);
    EXPECT_EQ(a.distance_scale, 4);
    EXPECT_NEAR(a.design_distance, 2, 1e-9);
    EXPECT_NEAR(classroom::mark_of(a).prediction, 20 * (1 - 2.0 / (3 * 4)), 1e-9);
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
    EXPECT_EQ(grades[3][mark], "10");  // the trials, without a prediction equation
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
