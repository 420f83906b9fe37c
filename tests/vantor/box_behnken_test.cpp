// Box-Behnken designs as the user builds them from main menu 4: the submenu, the runs of
// three and four factors, the centre points and replicates with Esc one question back, and a
// typed three-factor design regressed, predicted, plotted, saved and loaded again, with its
// numbers worked out apart by box_behnken_reference.py. A loaded file is known as a
// Box-Behnken design by its runs alone.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state.h"
#include "formats/real48.h"
#include "regression/regression_model.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::read_file;
using kalvemont_test::RunResult;
using kalvemont_test::ScratchFolder;
using kalvemont_test::script_file;
using kalvemont_test::write_file;
using vantor::CompositeConstruction;
using vantor::design;
using vantor::regression_model;
using vantor::sheet;
using vantor_test::bells;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::menu_choice;
using vantor_test::run_vantor;
using vantor_test::to_main_menu;

const std::string kTyped = script_file("vantor/box_behnken_responses.keys");
const std::string kRegressed = kTyped + "/am<Enter>n<Enter>";

std::string box_behnken(const char* factors) { return to_main_menu() + menu_choice("4") + menu_choice(factors); }

bool message(const RunResult& r, const std::string& text) { return drew_text(r, 14, 199, 7, text); }

double at(int row, int col) { return sheet.cells[row][col].value; }

// Factor settings of the rows, their fill included, as text: "-1 0 1 / ...".
std::string factor_rows(int from, int to, int factors) {
    std::string s;
    for (int r = from; r <= to; ++r) {
        for (int c = 1; c <= factors; ++c)
            s += (sheet.cells[r][c].filled ? std::to_string(static_cast<int>(at(r, c))) : "_") + " ";
        s += "/ ";
    }
    return s;
}

// The corners of the pairs AB, AC, BC (and AD, BD, CD with four factors), written out.
const char* const kThreeFactorRuns =
    "-1 -1 0 / -1 1 0 / 1 -1 0 / 1 1 0 / "
    "-1 0 -1 / -1 0 1 / 1 0 -1 / 1 0 1 / "
    "0 -1 -1 / 0 -1 1 / 0 1 -1 / 0 1 1 / ";
const char* const kFourFactorRuns =
    "-1 -1 0 0 / -1 1 0 0 / 1 -1 0 0 / 1 1 0 0 / "
    "-1 0 -1 0 / -1 0 1 0 / 1 0 -1 0 / 1 0 1 0 / "
    "-1 0 0 -1 / -1 0 0 1 / 1 0 0 -1 / 1 0 0 1 / "
    "0 -1 -1 0 / 0 -1 1 0 / 0 1 -1 0 / 0 1 1 0 / "
    "0 -1 0 -1 / 0 -1 0 1 / 0 1 0 -1 / 0 1 0 1 / "
    "0 0 -1 -1 / 0 0 -1 1 / 0 0 1 -1 / 0 0 1 1 / ";

std::string centre_rows(int count, int factors) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < factors; ++c) s += "0 ";
        s += "/ ";
    }
    return s;
}

// box_behnken_reference.py: the full quadratic model of the typed responses, term by term
// (Cnst, A, B, C, AA, BB, CC, AB, AC, BC).
struct Term {
    const char* label;
    double coef, t, tol, p;
};
const Term kTerms[] = {
    {"Cnst", 49.95, 58.6696224278, 0, 7.3116447513e-24},
    {"  A ", 3.00625, 5.76616758811, 1, 1.21411905335e-05},
    {"  B ", -1.7875, -3.42853207942, 1, 0.00266031901836},
    {"  C ", 1.15625, 2.21775676466, 1, 0.038314628895},
    {" Asq", -3.3625, -4.38155642576, 0.989010989011, 0.000288366819867},
    {" Bsq", -1.075, -1.40079499114, 0.989010989011, 0.176600468928},
    {" Csq", -1.1875, -1.54738981579, 0.989010989011, 0.1374477333},
    {" AB ", 1.2625, 1.71229487112, 1, 0.102305187092},
    {" AC ", -1.575, -2.13613023526, 1, 0.0452167183416},
    {" BC ", 0.7125, 0.966344630235, 1, 0.34541258465},
};
const double kFitted[] = {45.55625, 39.45625, 49.04375, 47.99375, 39.6625, 45.125, 48.825, 47.9875,
                          49.03125, 49.91875, 44.03125, 47.76875, 49.95,   49.95,  49.95};

TEST(VantorBoxBehnken, TheSubmenuRingsAtOtherKeys) {
    // Every key but 3, 4 and 5 rings and is read again; Enter on the empty box and "5" go
    // back to the main menu.
    auto r = run_vantor(to_main_menu() + menu_choice("4") + "<wait 100>2<Enter>6<Enter>x<Enter><Enter>");
    EXPECT_EQ(bells(r), 3);
    EXPECT_EQ(count_text(r, "Enter Your Choice (3-5) : "), 1);
    EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 2);
    EXPECT_EQ(count_text(r, "How many center points"), 0);
    r = run_vantor(to_main_menu() + menu_choice("4") + menu_choice("5"));
    EXPECT_EQ(bells(r), 0);
    EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 2);
    EXPECT_FALSE(sheet.cells[1][1].filled);
}

TEST(VantorBoxBehnken, ThreeFactorsTypedAndRegressed) {
    auto r = run_vantor(kTyped + "<F9>/g");
    EXPECT_TRUE(message(r, "How many center points (1-10): "));
    EXPECT_TRUE(message(r, "How many replicates : "));
    EXPECT_EQ(count_text(r, "alpha"), 0);
    EXPECT_TRUE(drew_text(r, 14, 190, 7, "Input responses (Yi), \" / \" for menus, or F5 for <HELP>"));
    // Twelve corner runs and three centre runs; the central composite worksheet.
    EXPECT_EQ(design.run_count, 15);
    EXPECT_EQ(factor_rows(1, 16, 3), kThreeFactorRuns + centre_rows(3, 3) + "_ _ _ / ");
    const char* const labels[] = {"A", "B", "C", "Y1", "Y2", "Ybar", "Yprd", "SD", "Sprd", ""};
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(sheet.formats[c].label, labels[c - 1]) << c;
    EXPECT_EQ(design.last_col, 9);
    EXPECT_EQ(design.family, vantor::DesignFamily::CentralComposite);
    EXPECT_EQ(design.construction, CompositeConstruction::BoxBehnken);
    EXPECT_EQ(design.factor_count, 3);
    EXPECT_EQ(design.type_count, 1);
    EXPECT_TRUE(vantor::view.full_width);
    // F9: means and deviations; Graph is not offered.
    EXPECT_DOUBLE_EQ(at(1, 6), 45.85);
    EXPECT_NEAR(at(1, 8), 3.7 / std::sqrt(2.0), 1e-12);
    EXPECT_TRUE(message(r, "Option not available... Any key to cont..."));

    // "A" goes straight to the regression of the full quadratic model.
    r = run_vantor(kRegressed + "n<Enter>");
    EXPECT_TRUE(message(r, "Enter Response Type, Mean or SD (M or S): "));
    EXPECT_TRUE(drew_text(r, 10, 10, 7, "Regression Output for Yi, Coded"));
    EXPECT_TRUE(drew_text(r, 290, 10, 7, "  Rsq = 0.799976   F = 8.887580"));
    ASSERT_EQ(regression_model.term_count, 10);
    EXPECT_EQ(regression_model.squared_terms, 3);
    EXPECT_EQ(regression_model.df_error, 20);
    EXPECT_NEAR(regression_model.rsq, 0.799976428925, 1e-11);
    EXPECT_NEAR(regression_model.f, 8.88757953901, 1e-9);
    for (int q = 1; q <= 10; ++q) {
        const Term& term = kTerms[q - 1];
        SCOPED_TRACE(term.label);
        EXPECT_NEAR(regression_model.coefficients[q], term.coef, 1e-10);
        EXPECT_NEAR(regression_model.t[q], term.t, 1e-9);
        if (q > 1) {
            EXPECT_NEAR(regression_model.tolerances[q], term.tol, 1e-10);
        }
        EXPECT_NEAR(regression_model.p_values[q], term.p, 1e-10);
        EXPECT_EQ(count_text(r, std::string(term.label) + " "), 1);
    }
    for (int run = 1; run <= 15; ++run) {
        EXPECT_NEAR(at(run, 7), kFitted[run - 1], 1e-9) << run;
        EXPECT_TRUE(sheet.cells[run][7].filled) << run;
    }
}

TEST(VantorBoxBehnken, ThePredictorAndItsInteractionPlot) {
    // Most significant first (box_behnken_reference.py); F2 at the centre, then with A at
    // 0.5 and C at 1 (typed into Exp: A's field ended by Down, C's by Enter).
    auto r = run_vantor(kRegressed + "y<Enter><F2><Right><Right>0.5<Down><Down><Down>1<Enter><F2>");
    const char* const order[] = {"A", "AA", "B", "C", "AC", "AB", "CC", "BB", "BC"};
    for (int row = 1; row <= 9; ++row) {
        const std::string prefix = "text 7 " + std::to_string(8 * row + 23) + " 7 \"" + order[row - 1];
        EXPECT_TRUE(r.trace_has(prefix + " ")) << row;
    }
    EXPECT_TRUE(drew_text(r, 112, 167, 4, "Ypred = "));
    EXPECT_TRUE(drew_text(r, 184, 167, 4, "49.9500000"));
    EXPECT_TRUE(drew_text(r, 184, 167, 4, "49.7937500"));

    // A (row 1) and B (row 3) marked, C held at its centre. The range of the model over the
    // square and five rows of each curve, curve k (B = -1 + (k - 1) / 2) in colour k + 5; a
    // later curve through the same pixel covers it.
    r = run_vantor(kRegressed + "y<Enter><Right><Right><Right>C<Down><Down>C<F4>");
    EXPECT_TRUE(drew_text(r, 144, 14, 7, "Factor Interaction Plot"));
    EXPECT_TRUE(drew_text(r, 320, 192, 7, "A"));
    EXPECT_TRUE(drew_text(r, 500, 14, 7, "B Values"));
    EXPECT_TRUE(drew_text(r, 462, 85, 15, "C 0.0000"));
    EXPECT_TRUE(drew_text(r, 4, 181, 7, "39.456"));
    EXPECT_TRUE(drew_text(r, 4, 24, 7, "51.011"));
    const int xs[] = {60, 151, 242, 333, 424};
    const int rows[5][5] = {
        {93, 48, 25, 24, 46},  {103, 53, 26, 21, 39},  {120, 66, 34, 25, 39},
        {144, 86, 50, 37, 46}, {175, 113, 73, 55, 60},
    };
    for (int i = 0; i < 5; ++i)
        for (int k = 1; k <= 5; ++k) {
            int shown = k;
            for (int later = k + 1; later <= 5; ++later)
                if (rows[later - 1][i] == rows[k - 1][i]) shown = later;
            EXPECT_EQ(r.screen.at(xs[i], rows[k - 1][i]), shown + 5) << "curve " << k << " at " << xs[i];
        }
}

// Files / Save writes a design file of kind 2; main menu 6 gives back the same cells, formats
// and regression, and the design is known as a Box-Behnken design again.
TEST(VantorBoxBehnken, SavedAndLoadedAgain) {
    ScratchFolder folder;
    run_vantor(kRegressed + "n<Enter>/fsbb.des<Enter>");
    const std::string saved = read_file("bb.des");
    ASSERT_GT(saved.size(), 20u);
    // Kind 2, not main effects only, 15 runs, 3 factors, 3 levels, 1 type, S/N 2, minimum
    // factors 3, array columns 3, assigned 3, not factorial.
    EXPECT_EQ(saved.substr(5, 12), std::string("\x02\x00\x00\x0f\x03\x03\x01\x02\x03\x03\x03\x00", 12));
    auto cells_and_formats = [] {
        std::string s;
        for (int row = 1; row <= 18; ++row)
            for (int col = 1; col <= 10; ++col)
                s += std::to_string(sheet.cells[row][col].filled) + ":" + std::to_string(at(row, col)) + " ";
        for (int col = 1; col <= 10; ++col)
            s += std::to_string(sheet.formats[col].width) + "," + std::to_string(sheet.formats[col].decimals) + "," +
                 sheet.formats[col].label + " ";
        return s;
    };
    const std::string before = cells_and_formats();
    const vantor::RegressionModel built = regression_model;

    // Loaded and saved again, byte for byte; the cells, formats and regression as built (the
    // file keeps 40 bits of a number's 53, so the fit may differ in its last bits).
    const std::string load = to_main_menu() + menu_choice("6") + "<wait 100>bb.des<Enter>";
    run_vantor(load + "/fsagain.des<Enter>");
    EXPECT_EQ(design.construction, CompositeConstruction::BoxBehnken);
    EXPECT_EQ(design.family, vantor::DesignFamily::CentralComposite);
    EXPECT_EQ(cells_and_formats(), before);
    EXPECT_EQ(read_file("again.des"), saved);
    const auto r = run_vantor(load + "/am<Enter>n<Enter>n<Enter>");
    EXPECT_TRUE(drew_text(r, 290, 10, 7, "  Rsq = 0.799976   F = 8.887580"));
    ASSERT_EQ(regression_model.term_count, built.term_count);
    for (int q = 1; q <= built.term_count; ++q) {
        EXPECT_NEAR(regression_model.coefficients[q], built.coefficients[q], 1e-9) << q;
        EXPECT_NEAR(regression_model.p_values[q], built.p_values[q], 1e-9) << q;
    }
    EXPECT_EQ(cells_and_formats(), before);
}

// The rule a loaded design of kind 2 is known by: the Box-Behnken runs exactly, every factor
// cell filled, 1 to 10 centre runs, the full quadratic model. Anything else loads as before,
// as a central composite (Box-Wilson) design; Files / Load decides anew.
TEST(VantorBoxBehnken, ALoadedFileIsKnownByItsRuns) {
    ScratchFolder folder;
    run_vantor(kTyped + "/fsbb.des<Enter>");
    const std::string saved = read_file("bb.des");
    // The cell records follow the record (17 bytes), three column names (3 x 3), their factor
    // flags (3), the generator words (44), the reserved bytes (6), the replicates (1) and nine
    // column formats (9 x 11): five filled cells in each of the 15 runs.
    const size_t cells = 17 + 9 + 3 + 44 + 6 + 1 + 99;
    ASSERT_EQ(saved.size(), cells + 15 * 5 * 8);
    ASSERT_EQ(static_cast<unsigned char>(saved[cells]), 1);
    ASSERT_EQ(static_cast<unsigned char>(saved[cells + 1]), 1);
    auto with_value = [&](size_t record, double v) {
        std::string s = saved;
        const formats::Real48 real = formats::encode_real48(v);
        s.replace(cells + 8 * record + 2, 6, reinterpret_cast<const char*>(real.data()), real.size());
        return s;
    };
    std::string main_effects = saved;
    main_effects[6] = main_effects[7] = 1;
    std::string no_factor_cell = saved;
    no_factor_cell.erase(cells + 2 * 8, 8);  // run 1, factor C (at 0: an empty cell holds 0 too)
    std::string no_centre_run = saved;       // 12 runs: the corners without a centre run
    no_centre_run[8] = 12;
    struct Case {
        const char* what;
        std::string bytes;
        CompositeConstruction construction;
    };
    const Case cases[] = {
        {"as saved", saved, CompositeConstruction::BoxBehnken},
        {"no centre run", no_centre_run, CompositeConstruction::BoxWilson},
        {"main effects only", main_effects, CompositeConstruction::BoxWilson},
        {"run 1 with A high", with_value(0, 1), CompositeConstruction::BoxWilson},
        {"a centre run off the centre", with_value(12 * 5 + 1, 0.5), CompositeConstruction::BoxWilson},
        {"a factor cell missing", no_factor_cell, CompositeConstruction::BoxWilson},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("case.des", c.bytes);
        run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>case.des<Enter>");
        EXPECT_EQ(design.family, vantor::DesignFamily::CentralComposite);
        EXPECT_EQ(design.construction, c.construction);
    }
    // A central composite design of three factors (alpha 1 puts its axial runs on the faces),
    // and one loaded from its file into the Box-Behnken worksheet.
    run_vantor(to_main_menu() + menu_choice("3") + menu_choice("3") + "1<Enter>1<Enter>1<Enter>/fsccd3.des<Enter>");
    run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>ccd3.des<Enter>");
    EXPECT_EQ(design.construction, CompositeConstruction::BoxWilson);
    run_vantor(kTyped + "/flccd3.des<Enter>y<Enter>");
    EXPECT_EQ(design.run_count, 8 + 1 + 6);
    EXPECT_EQ(design.construction, CompositeConstruction::BoxWilson);
}

// A central composite file written before Box-Behnken designs existed loads as before and is
// saved again byte for byte.
TEST(VantorBoxBehnken, CentralCompositeFilesStayAsTheyWere) {
    ScratchFolder folder;
    const std::string golden = read_file(std::string(KALVEMONT_SCRIPTS_DIR) + "/vantor/ccd_regressed.des");
    write_file("old.des", golden);
    run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>old.des<Enter>/fsnew.des<Enter>");
    EXPECT_EQ(design.construction, CompositeConstruction::BoxWilson);
    EXPECT_EQ(read_file("new.des"), golden);
    run_vantor(script_file("vantor/ccd_responses.keys") + "/am<Enter>n<Enter>n<Enter>fsbuilt.des<Enter>");
    EXPECT_EQ(read_file("built.des"), golden);
}

TEST(VantorBoxBehnken, FourFactors) {
    run_vantor(box_behnken("4") + "2<Enter>1<Enter>");
    EXPECT_EQ(design.run_count, 24 + 2);
    EXPECT_EQ(factor_rows(1, 27, 4), kFourFactorRuns + centre_rows(2, 4) + "_ _ _ _ / ");
    const char* const labels[] = {"A", "B", "C", "D", "Y1", "Ybar", "Yprd", "SD", "Sprd"};
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(sheet.formats[c].label, labels[c - 1]) << c;
    EXPECT_EQ(design.last_col, 9);
    EXPECT_EQ(design.factor_count, 4);
    EXPECT_EQ(design.construction, CompositeConstruction::BoxBehnken);
    // Ten centre runs, the most: 34 rows.
    run_vantor(box_behnken("4") + "10<Enter>1<Enter>");
    EXPECT_EQ(design.run_count, 34);
    EXPECT_EQ(factor_rows(25, 35, 4), centre_rows(10, 4) + "_ _ _ _ / ");
}

TEST(VantorBoxBehnken, EscGoesBackOneQuestion) {
    // Replicates to the centre points, then the centre points to the main menu.
    auto r = run_vantor(box_behnken("3") + "3<Enter><Esc><Esc>");
    EXPECT_EQ(count_text(r, "How many center points (1-10): "), 2);
    EXPECT_EQ(count_text(r, "How many replicates : "), 1);
    EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 2);
    EXPECT_EQ(bells(r), 0);
    EXPECT_FALSE(sheet.cells[1][1].filled);
    // A new answer replaces the centre points; Enter on the empty field is a step back too.
    r = run_vantor(box_behnken("3") + "5<Enter><Enter>2<Enter>2<Enter>");
    EXPECT_EQ(count_text(r, "How many center points (1-10): "), 2);
    EXPECT_EQ(design.run_count, 12 + 2);
    EXPECT_EQ(factor_rows(13, 18, 3), centre_rows(2, 3) + "_ _ _ / _ _ _ / _ _ _ / _ _ _ / ");
    EXPECT_EQ(design.sn_col[1], 3 + 2 + 4);
}

}  // namespace
