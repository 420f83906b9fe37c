// Central composite designs as the user builds them from the main menu: the definition
// file, the centre points, replicates and alpha, Esc one question back, files missing or
// invalid, the designs of three to five factors, and the regression of the worksheet.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/state.h"
#include "core/worksheet_rows.h"
#include "design/central_composite.h"
#include "regression/regression_model.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::RunOptions;
using kalvemont_test::RunResult;
using kalvemont_test::ScratchFolder;
using kalvemont_test::script_file;
using kalvemont_test::write_file;
using vantor::design;
using vantor::sheet;
using vantor_test::bells;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::menu_choice;
using vantor_test::run_vantor;
using vantor_test::to_main_menu;

const std::string kCcd = to_main_menu() + menu_choice("3") + menu_choice("2");

bool message(const RunResult& r, const std::string& text) { return drew_text(r, 14, 199, 7, text); }

double at(int row, int col) { return sheet.cells[row][col].value; }

// The factor settings of a run, and that they are filled.
void expect_run(int run, double a, double b) {
    EXPECT_DOUBLE_EQ(at(run, 1), a) << run;
    EXPECT_DOUBLE_EQ(at(run, 2), b) << run;
    EXPECT_TRUE(sheet.cells[run][1].filled && sheet.cells[run][2].filled) << run;
}

TEST(VantorCentralComposite, TwoFactorsFromTheDefinitionFile) {
    const auto r = run_vantor(kCcd + "3<Enter>2<Enter>1.414<Enter>");
    EXPECT_TRUE(message(r, "How many center points (1-10): "));
    EXPECT_TRUE(drew_text(r, 254, 199, 7, "3_"));
    EXPECT_TRUE(message(r, "How many replicates : "));
    EXPECT_TRUE(drew_text(r, 182, 199, 7, "2_"));
    EXPECT_TRUE(message(r, "Enter a value for alpha : "));
    EXPECT_TRUE(drew_text(r, 214, 199, 7, "1_"));
    EXPECT_TRUE(drew_text(r, 14, 190, 7, "Input responses (Yi), \" / \" for menus, or F5 for <HELP>"));
    EXPECT_EQ(bells(r), 0);
    // 4 + 3 + 4 runs: the factorial part, the centre points, the axial pairs.
    EXPECT_EQ(design.run_count, 11);
    expect_run(1, -1, -1);
    expect_run(2, -1, 1);
    expect_run(3, 1, -1);
    expect_run(4, 1, 1);
    for (int run = 5; run <= 7; ++run) expect_run(run, 0, 0);
    expect_run(8, -1.414, 0);
    expect_run(9, 1.414, 0);
    expect_run(10, 0, -1.414);
    expect_run(11, 0, 1.414);
    EXPECT_FALSE(sheet.cells[12][1].filled);
    const char* const labels[] = {"A", "B", "Y1", "Y2", "Ybar", "Yprd", "SD", "Sprd"};
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(sheet.formats[c].label, labels[c - 1]) << c;
    EXPECT_EQ(design.first_rep_col[1], 3);
    EXPECT_EQ(design.sn_col[1], 8);
    EXPECT_EQ(design.last_col, 8);
    EXPECT_EQ(design.family, vantor::DesignFamily::CentralComposite);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Cursor);
    EXPECT_EQ(design.type_count, 1);
    EXPECT_EQ(design.level_count, 3);
    EXPECT_EQ(design.replicates[1], 2);
    EXPECT_EQ(design.factor_count, 2);
    EXPECT_EQ(design.array_cols, 2);
    EXPECT_EQ(vantor::prediction_row(), 14);
    EXPECT_EQ(design.label_pos[1].row, -1);
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(sheet.formats[c].width, 5) << c;
        EXPECT_EQ(sheet.formats[c].decimals, 5) << c;
    }
    // The whole width, the cursor on run 1 of factor A, general format showing -1.41.
    EXPECT_TRUE(vantor::view.full_width);
    EXPECT_EQ(r.screen.at(400, 20), 10);
    EXPECT_EQ(r.screen.at(43, 30), 12);
    EXPECT_TRUE(drew_text(r, 45, 94, 7, "-1.41"));
    EXPECT_TRUE(drew_text(r, 69, 31, 7, "-1"));
}

TEST(VantorCentralComposite, EscGoesBackOneQuestion) {
    // Alpha to replicates: three replicates first, then two; the old Sprd label goes.
    auto r = run_vantor(kCcd + "3<Enter>3<Enter><Esc>2<Enter>1.414<Enter>");
    EXPECT_EQ(count_text(r, "How many replicates : "), 2);
    EXPECT_EQ(sheet.formats[8].label, "Sprd");
    EXPECT_EQ(sheet.formats[9].label, "");
    EXPECT_EQ(design.last_col, 8);
    EXPECT_EQ(design.run_count, 11);
    // Replicates to centre points: a new answer replaces the centre points. Alpha 0 puts the
    // axial runs at the centre.
    r = run_vantor(kCcd + "3<Enter><Esc>5<Enter>2<Enter>0<Enter>");
    EXPECT_EQ(count_text(r, "How many center points (1-10): "), 2);
    EXPECT_EQ(design.run_count, 4 + 5 + 4);
    for (int run = 5; run <= 13; ++run) expect_run(run, 0, 0);
    EXPECT_FALSE(sheet.cells[14][1].filled);
    // More replicates move the summary columns.
    r = run_vantor(kCcd + "3<Enter>2<Enter><Esc>4<Enter>1<Enter>");
    EXPECT_EQ(design.bar_col[1], 7);
    EXPECT_EQ(sheet.formats[10].label, "Sprd");
    EXPECT_EQ(design.last_col, 10);
    // Centre points back to the main menu; out of range asks again without the bell.
    r = run_vantor(kCcd + "11<Enter>0<Enter><Esc>");
    EXPECT_EQ(count_text(r, "How many center points (1-10): "), 3);
    EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 2);
    EXPECT_EQ(bells(r), 0);
    EXPECT_FALSE(sheet.cells[1][1].filled);
    // Enter on the empty alpha field is a step back too; text that is not a number rings.
    r = run_vantor(kCcd + "3<Enter>2<Enter><Enter>2<Enter>abc<Enter>1.5<Enter>");
    EXPECT_EQ(count_text(r, "How many replicates : "), 2);
    EXPECT_EQ(count_text(r, "Enter a value for alpha : "), 3);
    EXPECT_EQ(bells(r), 1);
    expect_run(11, 0, 1.5);
}

TEST(VantorCentralComposite, MissingAndInvalidDefinitionFiles) {
    ScratchFolder folder;
    RunOptions no_data;
    no_data.data_folder = folder.path();  // no ff4.def anywhere
    auto r = run_vantor(kCcd + "x", no_data);
    // On the submenu's screen, in its light green.
    EXPECT_TRUE(drew_text(r, 14, 199, 10, "Can't find that file! Any key to cont..."));
    EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 2);
    EXPECT_EQ(count_text(r, "How many center points"), 0);
    // A file in the current folder is used before the program's own.
    write_file("ff4.def", "4 2\n - -\n - +\n x -\n + +\n");
    r = run_vantor(kCcd + "x");
    EXPECT_TRUE(drew_text(r, 14, 199, 10, "Invalid definition file! Any key to cont..."));
    EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 2);
    EXPECT_FALSE(sheet.cells[1][1].filled);  // the worksheet reset for the main menu
    write_file("ff4.def", "3 2\n + +\n - -\n 0 +\n");
    r = run_vantor(kCcd + "1<Enter>1<Enter>1<Enter>");
    EXPECT_EQ(design.run_count, 3 + 1 + 4);
    expect_run(3, 0, 1);
}

// A file larger than any definition file is refused before it is read, though a sound one
// begins it (a sparse file: it costs no disk), and the main menu comes back; a sound file
// padded with blank lines to the largest size read is used.
TEST(VantorCentralComposite, FilesLargerThanAnyDefinitionFileAreRefused) {
    ScratchFolder folder;
    const std::string sound = "3 2\n + +\n - -\n 0 +\n";
    write_file("ff4.def", sound);
    std::filesystem::resize_file("ff4.def", vantor::kMaxDefinitionFileBytes + 1);
    auto r = run_vantor(kCcd + "x" + menu_choice("3") + menu_choice("2") + "x");
    EXPECT_EQ(count_text(r, "Invalid definition file! Any key to cont..."), 2);
    EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 3);
    EXPECT_EQ(count_text(r, "How many center points"), 0);
    write_file("ff4.def", sound + std::string(vantor::kMaxDefinitionFileBytes - sound.size(), '\n'));
    r = run_vantor(kCcd + "1<Enter>1<Enter>1<Enter>");
    EXPECT_EQ(count_text(r, "Invalid definition file! Any key to cont..."), 0);
    EXPECT_EQ(design.run_count, 3 + 1 + 4);
    expect_run(3, 0, 1);
}

TEST(VantorCentralComposite, DefinitionTexts) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"4 2\n - -\n - +\n + -\n + +\n", true},
        {"4 2\r\n - -\r\n - +\r\n + -\r\n + +\r\n", true},
        {"  2   1  \n +  ignored\n-0\n", true},  // the separator may be any character
        {"4 2\n - -\n - +\n + -\n + +", false},  // the last run line has no line end
        {"4 2\n - -\n - +\n + x\n + +\n", false},
        {"4 2\n - -\n - +\n + -\n", false},      // a run missing
        {"4 2\n - -\n -\n + -\n + +\n", false},  // an entry missing
        {"4\n", false},
        {"4 2 1\n - -\n - +\n + -\n + +\n", false},
        {"0 2\n", false},
        {"33 2\n", false},  // with ten centre points and four axial runs: 47 rows
        {"2 16\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        vantor::CodedRuns part{};
        EXPECT_EQ(vantor::parse_definition(c.text, part), c.valid) << c.text;
    }
    vantor::CodedRuns part{};
    ASSERT_TRUE(vantor::parse_definition("  2   1  \n +  ignored\n-0\n", part));
    EXPECT_EQ(part.runs, 2);
    EXPECT_EQ(part.factors, 1);
    EXPECT_EQ(part.levels[1][1], 1);
    EXPECT_EQ(part.levels[2][1], 0);
}

// Definition files whose run count is so large that adding the centre and axial rows to it
// overflows: refused before any arithmetic, as the program meets them in the current folder.
TEST(VantorCentralComposite, HugeRunCountsAreRefused) {
    const char* const files[] = {"vantor/damaged/ff4_runs_overflow.def",
                                 "vantor/damaged/ff4_overflow_fuzzer_crash.def"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const std::string text = script_file(file);
        vantor::CodedRuns part{};
        EXPECT_FALSE(vantor::parse_definition(text, part));
        ScratchFolder folder;
        write_file("ff4.def", text);
        const RunResult r = run_vantor(kCcd + "x");
        EXPECT_TRUE(drew_text(r, 14, 199, 10, "Invalid definition file! Any key to cont..."));
        EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 2);
        EXPECT_EQ(r.status, 3);
    }
    const char* const counts[] = {"9223372036854775807 1\n",  "1 9223372036854775807\n",     "-9223372036854775808 1\n",
                                  "1 -9223372036854775808\n", "99999999999999999999999 2\n", "40 2147483647\n"};
    for (const char* text : counts) {
        vantor::CodedRuns part{};
        EXPECT_FALSE(vantor::parse_definition(text, part)) << text;
    }
}

TEST(VantorCentralComposite, ThreeToFiveFactors) {
    struct Case {
        const char* choice;
        int factorial_runs;
    };
    for (const Case c : {Case{"3", 8}, Case{"4", 16}, Case{"5", 16}}) {
        const int f = c.choice[0] - '0';
        run_vantor(to_main_menu() + menu_choice("3") + menu_choice(c.choice) + "2<Enter>1<Enter>2<Enter>");
        SCOPED_TRACE(f);
        EXPECT_EQ(design.factor_count, f);
        EXPECT_EQ(design.run_count, c.factorial_runs + 2 + 2 * f);
        EXPECT_EQ(sheet.formats[f].label, std::string(1, static_cast<char>('A' + f - 1)));
        EXPECT_EQ(sheet.formats[f + 1].label, "Y1");
        // Every combination of the basic factors once, A changing slowest.
        const int basic = std::min(f, 4);
        for (int run = 1; run <= c.factorial_runs; ++run) {
            double product = 1;
            for (int i = 1; i <= basic; ++i) {
                const double level = ((run - 1) >> (basic - i)) & 1 ? 1 : -1;
                EXPECT_EQ(at(run, i), level) << run << "," << i;
                product *= level;
            }
            if (f == 5) {
                EXPECT_EQ(at(run, 5), product) << run;  // E = ABCD
            }
        }
        // Factor i at -2 and +2 in the axial pair i.
        const int axial = c.factorial_runs + 2;
        for (int i = 1; i <= f; ++i) {
            EXPECT_EQ(at(axial + 2 * i - 1, i), -2);
            EXPECT_EQ(at(axial + 2 * i, i), 2);
        }
    }
}

TEST(VantorCentralComposite, RegressionFillsThePredictedColumn) {
    const std::string ccd = script_file("vantor/ccd_responses.keys");
    auto r = run_vantor(ccd + "/am<Enter>y<Enter>n<Enter>");
    // Analyze goes straight to regression.
    EXPECT_TRUE(message(r, "Enter Response Type, Mean or SD (M or S): "));
    EXPECT_TRUE(drew_text(r, 10, 10, 7, "Regression Output for Yi, Coded"));
    EXPECT_TRUE(drew_text(r, 290, 10, 7, "  Rsq = 0.936978   F = 38.65517"));
    const char* const lines[] = {
        "Cnst 8.81264 26.7710         0.00000", "  A  1.11765 8.00884 1.00000 0.00000",
        "  B  1.48824 10.6644 1.00000 0.00000", " Asq -0.6998 -3.6596 0.78155 0.00288",
        " Bsq -0.4554 -2.3814 0.78155 0.03322", " AB  0.27500 1.35182 1.00000 0.19949",
    };
    for (int q = 1; q <= 6; ++q) EXPECT_TRUE(drew_text(r, 5, 23 + 10 * q, 7, lines[q - 1])) << q;
    EXPECT_NE(r.printer.find("\r\n Asq -0.6998 -3.6596 0.78155 0.00288\r\n"), std::string::npos);
    // The fitted values in Yprd (column 6), the run means and deviations recalculated.
    const double fitted[] = {5.32645399,  7.752924578, 7.011748108, 10.5382187,  8.812641084,
                             8.812641084, 5.561452662, 8.914393839, 5.555570309, 10.02027619};
    for (int run = 1; run <= 10; ++run) {
        EXPECT_NEAR(at(run, 6), fitted[run - 1], 1e-8) << run;
        EXPECT_TRUE(sheet.cells[run][6].filled);
    }
    EXPECT_DOUBLE_EQ(at(5, 5), 8.8);
    EXPECT_EQ(at(5, 7), 0);
    EXPECT_FALSE(design.recalc_pending);
    // The terms name the columns of the design record: main effects A and B, then AA, BB, AB.
    const char* const names[] = {"A", "B", "AA", "BB", "AB"};
    for (int q = 2; q <= 6; ++q) {
        EXPECT_EQ(design.col_info[q - 1].name, names[q - 2]) << q;
        EXPECT_EQ(design.col_info[q - 1].factor, q <= 3) << q;
    }
    EXPECT_EQ(vantor::regression_model.squared_terms, 2);
    EXPECT_EQ(design.family, vantor::DesignFamily::CentralComposite);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Menus);
    EXPECT_EQ(vantor::menus.menu_item, 4);
    EXPECT_EQ(r.screen.at(8 + 92 * 3 - 4, 185), 12);
    EXPECT_TRUE(drew_text(r, 8 + 92 * 3, 190, 7, "Analyze"));
    // The deviation model puts its fitted values into Sprd (column 8).
    r = run_vantor(ccd + "/as<Enter>n<Enter>n<Enter>");
    EXPECT_TRUE(drew_text(r, 10, 10, 7, "Regression Output for Std Dev, Coded"));
    for (int run = 1; run <= 10; ++run) EXPECT_TRUE(sheet.cells[run][8].filled) << run;
    EXPECT_EQ(vantor::regression_model.df_error, 4);
    // A run whose responses are deleted is left out: its Yprd becomes an empty cell.
    r = run_vantor(ccd + "<Up><Del><Right><Del>/am<Enter>n<Enter>n<Enter>");
    EXPECT_EQ(vantor::regression_model.used_runs, 9);
    EXPECT_FALSE(sheet.cells[10][6].filled);
    EXPECT_EQ(at(10, 6), 0);
    EXPECT_TRUE(sheet.cells[9][6].filled);
}

TEST(VantorCentralComposite, SavedAndLoadedAgain) {
    ScratchFolder folder;
    run_vantor(script_file("vantor/ccd_responses.keys") + "/am<Enter>n<Enter>n<Enter>fsccd.des<Enter>");
    std::string before;
    for (int row = 1; row <= 10; ++row)
        for (int col = 1; col <= 8; ++col)
            before += std::to_string(sheet.cells[row][col].filled) + ":" + std::to_string(at(row, col)) + " ";
    const auto r = run_vantor(to_main_menu() + menu_choice("6") + "<wait 100>ccd.des<Enter>/am<Enter>n<Enter>n<Enter>");
    EXPECT_EQ(design.family, vantor::DesignFamily::CentralComposite);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Menus);
    EXPECT_EQ(design.run_count, 10);
    EXPECT_EQ(design.last_col, 8);
    EXPECT_EQ(sheet.formats[8].label, "Sprd");
    EXPECT_EQ(design.col_info[1].name, "A");
    // The loaded worksheet regresses as the one built, to the same fitted values in Yprd.
    EXPECT_TRUE(drew_text(r, 290, 10, 7, "  Rsq = 0.936978   F = 38.65517"));
    std::string after;
    for (int row = 1; row <= 10; ++row)
        for (int col = 1; col <= 8; ++col)
            after += std::to_string(sheet.cells[row][col].filled) + ":" + std::to_string(at(row, col)) + " ";
    EXPECT_EQ(after, before);
}

TEST(VantorCentralComposite, AMainEffectsModelFromADesignFile) {
    ScratchFolder folder;
    run_vantor(script_file("vantor/ccd_responses.keys") + "/fsccd.des<Enter>");
    const std::string saved = kalvemont_test::read_file("ccd.des");
    ASSERT_EQ(saved.substr(17, 3), std::string("\x01"
                                               "A"
                                               "\x01"));
    // Factor A's design name, and the table line it gives: three characters show with the
    // blank after them, longer names by their first four.
    struct Case {
        std::string name;
        std::string line;
        std::string saved_as;
    };
    const Case cases[] = {{"Tmp", "Tmp  1.11765 ", "tmp.des"}, {"Temperature", "Temp 1.11765 ", "temp.des"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = saved;
        bytes[6] = bytes[7] = 1;  // main effects only
        bytes.replace(17, 3, static_cast<char>(c.name.size()) + c.name + "\x01");
        write_file("ccd.des", bytes);
        const auto r = run_vantor(to_main_menu() + menu_choice("6") +
                                  "<wait 100>ccd.des<Enter>/am<Enter>n<Enter>n<Enter>fs" + c.saved_as + "<Enter>");
        EXPECT_TRUE(design.main_effects_only);
        EXPECT_EQ(vantor::regression_model.term_count, 3);
        EXPECT_EQ(vantor::regression_model.squared_terms, 0);
        // The names come from the design record's columns, as the file gave them.
        EXPECT_EQ(count_text(r, "Cnst "), 1);
        EXPECT_EQ(count_text(r, c.line), 1);
        EXPECT_EQ(count_text(r, "  B  1.48824 "), 1);
        // The regression keeps the whole name, and so does the file saved after it.
        EXPECT_EQ(design.col_info[1].name, c.name);
        EXPECT_EQ(design.col_info[2].factor, 1);
        EXPECT_EQ(kalvemont_test::read_file(c.saved_as).substr(17, c.name.size() + 2),
                  static_cast<char>(c.name.size()) + c.name + "\x01");
    }
}

}  // namespace
