// Building the arrays as a user does: factor counts, columns for extra factors, alias
// patterns, response types, replicates and levels.
#include <gtest/gtest.h>

#include "core/state.h"
#include "core/worksheet_rows.h"
#include "design/setup_dialogs.h"
#include "pcsim/pcsim.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::read_png;
using kalvemont_test::RunOptions;
using kalvemont_test::ScratchFolder;
using kalvemont_test::script_file;
using vantor::design;
using vantor::sheet;
using vantor_test::bells;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::menu_choice;
using vantor_test::run_vantor;
using vantor_test::to_main_menu;

// Repeats one key for questions whose default will do, for example 39 for thirteen factors with
// three levels each. Zero gives an empty string.
std::string enters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "<Enter>";
    return s;
}

// Reads the global worksheet as the latest run left it, so call it only after a run. Rows are run
// numbers and, like columns, count from 1.
double cell(int row, int col) { return sheet.cells[row][col].value; }

TEST(VantorTypicalRoad, L8WithFourFactorsToTypedResponses) {
    ScratchFolder folder;
    const auto r = run_vantor(script_file("vantor/typical_road.keys"));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(bells(r), 0);
    // The questions, each at its place on the message line.
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "How many factors [3-7] : "));
    // Answers are echoed right after the question at 8 pixels a character: the question has 25
    // characters, so 14 + 25 * 8 = 214.
    EXPECT_TRUE(drew_text(r, 214, 199, 7, "4_"));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Enter col for factor 4 [3,5,6,7] are available : "));
    EXPECT_TRUE(drew_text(r, 406, 199, 7, "7_"));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Do you wish to view the alias pattern? <Y or N>"));
    EXPECT_TRUE(drew_text(r, 168, 10, 7, "Alias Pattern - Design is Resolution "));
    // The resolution digit is drawn apart from its 37-character heading, at 168 + 37 * 8 = 464.
    EXPECT_TRUE(drew_text(r, 464, 10, 7, "4"));
    EXPECT_TRUE(drew_text(r, 35, 21, 7, "AB"));
    // The alias text follows the two letters of the pair, so it starts at 35 + 2 * 8 = 51.
    EXPECT_TRUE(drew_text(r, 51, 21, 7, "=CD"));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Print the pattern? (Y or N):"));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Is this pattern OK? <Y or N>"));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, " How many response types [1-4] : "));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "How many replicates for Y type  [1-80] : "));
    EXPECT_TRUE(drew_text(r, 334, 199, 7, "2_"));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Low level for factor A is : "));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, " Hi level for factor D is : "));
    EXPECT_TRUE(drew_text(r, 14, 190, 7, "Input responses (Yi), \" / \" for menus, or F5 for <HELP>"));
    EXPECT_EQ(r.printer, "");

    // D on the ABC column.
    EXPECT_EQ(design.generator_words[1], 15u);
    EXPECT_EQ(design.assigned_factors, 4);
    // The levels in the factor columns (Taguchi's L8 columns 1, 2, 4 and 7).
    const double a[] = {150, 150, 150, 150, 200, 200, 200, 200};
    const double b[] = {1, 1, 3, 3, 1, 1, 3, 3};
    const double c[] = {-1, 1, -1, 1, -1, 1, -1, 1};
    // D sits on the ABC column, so it is low where the product of the other three is negative: run
    // 1 has all three low and gives 20.5, run 2 raises only C and gives 30.
    const double d[] = {20.5, 30, 30, 20.5, 30, 20.5, 20.5, 30};
    for (int run = 1; run <= 8; ++run) {
        EXPECT_EQ(cell(run, 1), a[run - 1]) << run;
        EXPECT_EQ(cell(run, 2), b[run - 1]) << run;
        EXPECT_EQ(cell(run, 4), c[run - 1]) << run;
        EXPECT_EQ(cell(run, 7), d[run - 1]) << run;
        // No factor was placed in these three columns, so their cells must stay unfilled rather
        // than hold the coded interaction values.
        for (int col : {3, 5, 6}) EXPECT_FALSE(sheet.cells[run][col].filled) << run << "," << col;
    }
    // The empty first entry makes the list count from 1 like the columns. Seven array columns, two
    // replicates and four statistics make 13.
    const char* labels[] = {"", "A", "B", "*", "C", "*", "*", "D", "Y1", "Y2", "Ybar", "Yprd", "SD", "S/N"};
    for (int col = 1; col <= 13; ++col) EXPECT_EQ(sheet.formats[col].label, labels[col]) << col;
    // The worksheet shows "*" for an unused column, but its interaction name is kept here. The
    // minus sign is there because Taguchi's column 3 is low in run 1, where A and B are both low
    // and their product is positive.
    EXPECT_EQ(design.col_info[3].name, "-AB");
    EXPECT_EQ(design.col_info[7].name, "D");
    EXPECT_EQ(design.last_col, 13);
    // The sixteen responses.
    const double y1[] = {12, 15, 22, 19, 10, 17, 25, 9};
    const double y2[] = {14, 13, 21, 18.5, 11, 16, 24, 8.25};
    for (int run = 1; run <= 8; ++run) {
        EXPECT_EQ(cell(run, 8), y1[run - 1]);
        EXPECT_EQ(cell(run, 9), y2[run - 1]);
    }
    // Typing responses only marks the statistics as out of date. The "*" looked for on the screen
    // further down is the visible side of this flag.
    EXPECT_TRUE(design.recalc_pending);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Cursor);
    EXPECT_EQ(vantor::prediction_row(), 11);

    // The screen: the worksheet in the left half opened on Y1, the cursor box on run 8 of Y2.
    const auto& s = r.screen;
    EXPECT_EQ(s.at(319, 100), 10);
    EXPECT_EQ(s.at(0, 100), 10);
    EXPECT_GT(s.count(20, 2, 27, 9, 7), 5);              // "*": recalculation pending
    EXPECT_EQ(s.at(89, 9 * 8 + 12), 12);                 // the box: x(2) - 2 = 89, top row 84
    // The area runs from 321 to 638 and from 1 to 177, which is 318 by 177 pixels. Asking for the
    // full product means a single drawn pixel fails the test.
    EXPECT_EQ(s.count(321, 1, 638, 177, 0), 318 * 177);  // right half empty
    EXPECT_GT(s.count(41, 21, 318, 177, 7), 100);
    EXPECT_TRUE(drew_text(r, 91, 103, 7, "Grand"));  // summary labels beside the grand mean
    EXPECT_TRUE(drew_text(r, 183, 103, 7, "Y bar"));
    EXPECT_TRUE(drew_text(r, 45, 112, 7, "YPred"));

    const auto alias = read_png(folder.path() + "/alias.png");
    // ASSERT ends the test here when the picture has the wrong width, so the pixel counts below
    // are not taken from an unusable image.
    ASSERT_EQ(alias.width, 640);
    EXPECT_GT(alias.count(168, 2, 470, 9, 7), 100);  // heading
    EXPECT_GT(alias.count(35, 13, 80, 66, 7), 50);   // the pairs

    // The whole trace is joined line by line and compared with a stored one, which also catches
    // changes in order or extra drawing that the single checks above would let through.
    std::string trace;
    for (const std::string& line : r.trace) trace += line + "\n";
    kalvemont_test::expect_golden(trace, "vantor/typical_road.trace");
}

// Each count is the number of times a question was put on the screen, so stepping back shows up as
// a repeat. The replicate ranges also tell how the types question was answered: 1-40 belongs to
// two response types and 1-80 to one.
TEST(VantorSetupDialogs, EscBacksUpOneQuestionAtATime) {
    const auto r = run_vantor(script_file("vantor/esc_chain.keys"));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(count_text(r, "How many factors [3-7] : "), 3);
    EXPECT_EQ(count_text(r, " How many response types [1-4] : "), 3);
    EXPECT_EQ(count_text(r, "How many replicates for Y type  [1-40] : "), 2);
    EXPECT_EQ(count_text(r, "How many replicates for X type  [1-40] : "), 1);
    EXPECT_EQ(count_text(r, "How many replicates for Y type  [1-80] : "), 1);
    EXPECT_EQ(count_text(r, "Low level for factor A is : "), 1);
    EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 2);
    EXPECT_EQ(bells(r), 0);
}

// Key by key: 9 is out of range, x rings and 3 is taken, so the factor question appears three
// times. Then 5, 0, x and 4 put the types question four times. Only the two x answers ring.
TEST(VantorSetupDialogs, CountsOutOfRangeAreAskedAgainSilentlyNonNumbersRing) {
    const auto r =
        run_vantor(to_main_menu() + menu_choice("1") + menu_choice("2") + "9<Enter>x<Enter>3<Enter>" +
                   "5<Enter>0<Enter>x<Enter>4<Enter>" + "21<Enter>20<Enter>20<Enter>20<Enter>0<Enter>20<Enter>");
    EXPECT_EQ(count_text(r, "How many factors [3-7] : "), 3);
    EXPECT_EQ(count_text(r, " How many response types [1-4] : "), 4);
    // With four types the limit is 20. Y is asked twice because of the 21, and Z, the fourth type,
    // twice because of the 0; the two types between take 20 at once.
    EXPECT_EQ(count_text(r, "for Y type  [1-20]"), 2);
    EXPECT_EQ(count_text(r, "for Z type  [1-20]"), 2);
    EXPECT_EQ(bells(r), 2);
    EXPECT_EQ(design.type_count, 4);
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(design.replicates[t], 20);
}

// One type allows 80 replicates, two allow 40 each and three allow 20 each. Each case goes one
// past the limit first, so the limit itself is seen to be accepted and the next number refused.
TEST(VantorSetupDialogs, ReplicateLimitsDependOnTheNumberOfTypes) {
    struct Case {
        const char* keys;
        int types;
        int y;
        // Stays 0 in the case with one type, where the second entry of the replicates must not be
        // set.
        int x;
    };
    const Case cases[] = {
        {"1<Enter>81<Enter>80<Enter>", 1, 80, 0},
        {"2<Enter>41<Enter>40<Enter>41<Enter>40<Enter>", 2, 40, 40},
        {"3<Enter>21<Enter>20<Enter>21<Enter>20<Enter>20<Enter>", 3, 20, 20},
    };
    for (const Case& c : cases) {
        const auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("2") + "3<Enter>" + c.keys);
        EXPECT_EQ(bells(r), 0) << c.keys;
        EXPECT_EQ(design.type_count, c.types) << c.keys;
        EXPECT_EQ(design.replicates[1], c.y) << c.keys;
        EXPECT_EQ(design.replicates[2], c.x) << c.keys;
        // The level question comes only after all replicate counts are accepted, so reaching it
        // shows that no answer was left over or missing.
        EXPECT_TRUE(r.trace_has("Low level for factor A is : ")) << c.keys;
    }
}

// Columns 2 and 4 already hold B and C, 9 does not exist, and Esc, an empty answer and x are no
// column numbers. These six answers each ring and bring the question back; the seventh, 5, is
// taken. Esc therefore does not step back from this question.
TEST(VantorFactorPlacement, ColumnQuestionTakesOnlyAFreeColumn) {
    const auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("2") +
                              "4<Enter>2<Enter>4<Enter><Esc><Enter>9<Enter>x<Enter>5<Enter>n<Enter>");
    EXPECT_EQ(bells(r), 6);
    EXPECT_EQ(count_text(r, "Enter col for factor 4 [3,5,6,7] are available : "), 7);
    // A generator word has one bit per factor, A being 1, B 2, C 4 and D 8. The low bits equal the
    // column number, so D on column 5 gives 8 + 5 = 13.
    EXPECT_EQ(design.generator_words[1], 8u | 5u);
    EXPECT_EQ(sheet.formats[5].label, "D");
    EXPECT_TRUE(r.trace_has(" How many response types [1-4] : "));
}

TEST(VantorFactorPlacement, ThreeFactorsOnEightRunsLeaveTheInteractionColumnsEmpty) {
    // Three factors take columns 1, 2 and 4 by themselves, so neither a column nor an alias
    // question comes up.
    const auto r = run_vantor(vantor_test::l8_worksheet(1) + "<F1>");
    const char* labels[] = {"", "A", "B", "*", "C", "*", "*", "*"};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(sheet.formats[c].label, labels[c]) << c;
        for (int run = 1; run <= 8; ++run)
            EXPECT_EQ(sheet.cells[run][c].filled, labels[c][0] != '*') << run << "," << c;
    }
    EXPECT_FALSE(r.trace_has("alias pattern"));
    // Column 3 of the window (worksheet column 3) shows no cells.
    EXPECT_EQ(r.screen.count(45 + 2 * 46, 23, 45 + 2 * 46 + 39, 95, 7), 0);
    // Window columns are 46 pixels apart starting at 45, so the fourth starts at 45 + 3 * 46 =
    // 183. Finding pixels here shows that the empty count for the third column comes from the
    // missing cells and not from a wrong place on the screen.
    EXPECT_GT(r.screen.count(45 + 3 * 46, 23, 45 + 3 * 46 + 39, 95, 7), 0);
}

TEST(VantorFactorPlacement, SevenFactorsOnEightRunsTakeTheInteractionColumns) {
    // Four extra factors meet exactly four free columns, so there is nothing to choose and the
    // column question is skipped.
    const auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("2") + "7<Enter>n<Enter>");
    EXPECT_FALSE(r.trace_has("Enter col for factor"));
    // Each word is the new factor's bit plus its column: 8 + 3 for D, 16 + 5 for E, 32 + 6 for F
    // and 64 + 7 for G.
    const uint32_t words[] = {11, 21, 38, 71};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(design.generator_words[i + 1], words[i]);
    const char* labels[] = {"", "A", "B", "D", "C", "E", "F", "G"};
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(sheet.formats[c].label, labels[c]);
}

TEST(VantorFactorPlacement, RejectedPatternWithEveryColumnUsedIsKept) {
    const auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("2") +
                              "7<Enter>y<Enter>n<Enter>n<Enter>x" + "1<Enter>");
    // D shares the column of AB, so the shortest word, ABD, has three letters and the resolution
    // is 3.
    EXPECT_TRUE(drew_text(r, 464, 10, 7, "3"));
    // The main effects, then the pairs in columns as wide as their longest alias text
    // (nine characters for the main effects, eight for the pairs) plus the gap between.
    struct Placed {
        // Position of the effect's name. The alias text is a separate entry 8 pixels further right
        // per letter, such as 107 for AB and 107 + 16 = 123 for its aliases.
        int x, y;
        const char* text;
    };
    // Rows are 9 pixels apart and a column holds 18 of them: G is the seventh main effect, at 21 +
    // 6 * 9 = 75, and DG the eighteenth pair, at 21 + 17 * 9 = 174. EF, the nineteenth, starts the
    // next column at 21 again.
    const Placed placed[] = {
        {2, 21, "A"},    {10, 21, "=BD=CE=FG"}, {2, 75, "G"},     {10, 75, "=CD=BE=AF"},
        {107, 21, "AB"}, {123, 21, "=D=CG=EF"}, {107, 174, "DG"}, {123, 174, "=C=AE=BF"},
        {196, 21, "EF"}, {212, 21, "=AB=D=CG"}, {196, 39, "FG"},  {212, 39, "=A=BD=CE"},
    };
    for (const Placed& p : placed) EXPECT_TRUE(drew_text(r, p.x, p.y, 7, p.text)) << p.text;
    // The 21 pairs fit into two columns on one page, so there is no stop for a further page.
    EXPECT_EQ(count_text(r, "*** More..."), 0);
    EXPECT_TRUE(r.trace_has("No other assignment is possible, choose new design type! Any key to cont..."));
    // The refusal changes nothing: G keeps its word, the pattern is not offered a second time, and
    // the dialog goes on to the response types.
    EXPECT_EQ(design.generator_words[4], 71u);
    EXPECT_EQ(count_text(r, "Do you wish to view the alias pattern? <Y or N>"), 1);
    EXPECT_TRUE(r.trace_has("How many replicates for Y type  [1-80] : "));
}

TEST(VantorFactorPlacement, RejectedPatternLetsTheUserChooseAgain) {
    // The second n turns the pattern down after column 7 was chosen. The column question then
    // returns and takes 3.
    const auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("2") +
                              "4<Enter>7<Enter>y<Enter>n<Enter>n<Enter>3<Enter>n<Enter>");
    EXPECT_EQ(count_text(r, "Enter col for factor 4 [3,5,6,7] are available : "), 2);
    // The word for column 7 must be replaced, not combined with the new one: 8 + 3 = 11, where the
    // earlier choice gave 15.
    EXPECT_EQ(design.generator_words[1], 8u | 3u);
    EXPECT_EQ(sheet.formats[3].label, "D");
    // Column 7 must be released completely. It gets back both the "*" label and its interaction
    // name, or D would appear in two places.
    EXPECT_EQ(sheet.formats[7].label, "*");
    EXPECT_EQ(design.col_info[7].name, "ABC");
    EXPECT_EQ(bells(r), 0);
}

TEST(VantorFactorPlacement, AliasPatternIsPrintedOnRequest) {
    const auto r =
        run_vantor(to_main_menu() + menu_choice("1") + menu_choice("2") + "4<Enter>7<Enter>y<Enter>y<Enter>y<Enter>");
    // Printing gives one effect per line, each pair listed under its own name, so AB=CD returns
    // later as CD=AB. Main effects stand alone because at resolution 4 no pair shares their
    // column.
    EXPECT_EQ(r.printer,
              "\r\nAlias Pattern - Design is Resolution 4\r\n\r\nA\r\nB\r\nC\r\nD\r\n"
              "AB=CD\r\nAC=BD\r\nAD=BC\r\nBC=AD\r\nBD=AC\r\nCD=AB\r\n");
}

TEST(VantorFactorPlacement, PrintingWaitsForThePrinterAndEscAbandonsIt) {
    RunOptions offline;
    offline.printer_status = "offline";
    // The x makes the program try the printer again, which brings the second message and bell. Esc
    // then gives up printing only, and the y still answers whether the pattern is OK.
    const auto r = run_vantor(
        to_main_menu() + menu_choice("1") + menu_choice("2") + "4<Enter>7<Enter>y<Enter>y<Enter>" + "x<Esc>y<Enter>",
        offline);
    EXPECT_EQ(r.printer, "");
    EXPECT_EQ(count_text(r, "Printer not ready!  Please fix and hit any key to cont. (Esc to abort)"), 2);
    EXPECT_EQ(bells(r), 2);
    EXPECT_TRUE(r.trace_has(" How many response types [1-4] : "));
}

TEST(VantorFactorPlacement, FixedPatternOfTheFourRunDesign) {
    // All three columns are filled by three factors, so no column is asked for. The y answers are
    // for viewing and printing, and the x only passes the closing pause.
    const auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("1") + "3<Enter>y<Enter>y<Enter>x");
    EXPECT_TRUE(drew_text(r, 325, 15, 7, "Alias Pattern - Design is Resolution 3"));
    const char* lines[] = {"A = BC", "B = AC", "C = AB", "AB = C", "AC = B", "BC = A"};
    // The six lines are 11 pixels apart, from 35 down to 90, in the right half of the screen. The
    // printer gets the same lines in the same order.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(drew_text(r, 325, 35 + 11 * i, 7, lines[i])) << lines[i];
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Any key to continue..."));
    EXPECT_EQ(
        r.printer,
        "Alias Pattern - Design is Resolution 3\r\n\r\nA = BC\r\nB = AC\r\nC = AB\r\nAB = C\r\nAC = B\r\nBC = A\r\n");
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(design.col_has_factor[c]);
    EXPECT_EQ(sheet.formats[3].label, "C");
    EXPECT_TRUE(r.trace_has(" How many response types [1-4] : "));
}

TEST(VantorFactorPlacement, ThreeLevelArrays) {
    // L9 with 3 factors: one column question, columns 3 and 4 free.
    auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("3") + "3<Enter>4<Enter>");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "Enter col for factor 3 [3,4] are available : "));
    EXPECT_EQ(sheet.formats[4].label, "C");
    EXPECT_EQ(sheet.formats[3].label, "*");
    // L27 with 13 factors: A to M in column order, C moved to column 3.
    r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("7") + "13<Enter>1<Enter>1<Enter>" + enters(39));
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "How many factors [3-13] : "));
    // The upper limit 13 makes this question one character longer than the one for eight runs, so
    // the cursor stands at 14 + 26 * 8 = 222.
    EXPECT_TRUE(drew_text(r, 222, 199, 7, "_"));
    EXPECT_FALSE(r.trace_has("Enter col for factor"));
    for (int c = 1; c <= 13; ++c) {
        EXPECT_EQ(sheet.formats[c].label, std::string(1, char('A' + c - 1))) << c;
        EXPECT_TRUE(design.col_has_factor[c]);
    }
    // M is the last of the thirteen factors, so this also shows that the 39 Enter keys reached the
    // end of the level questions.
    EXPECT_EQ(count_text(r, "Mid level for factor M is : "), 1);
    // Enter on every level leaves the coded design.
    for (int run = 1; run <= 27; ++run)
        for (int c = 1; c <= 13; ++c) ASSERT_EQ(cell(run, c), design.coded[run][c]) << run << "," << c;
    // Responses begin right after the thirteen array columns, and the window opens on them instead
    // of on the factors.
    EXPECT_EQ(design.first_rep_col[1], 14);
    EXPECT_EQ(vantor::view.left_col, 14);
}

TEST(VantorFactorPlacement, EighteenRunsAskNoMiddleLevelForFactorA) {
    // After the counts come only two values for A, 1 and 2, and then three for B. A superfluous
    // middle question for A would swallow the 2 and shift all later answers.
    const auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("6") + "2<Enter>1<Enter>1<Enter>" +
                              "1<Enter>2<Enter>10<Enter>20<Enter>30<Enter>");
    EXPECT_EQ(count_text(r, "level for factor A is : "), 2);
    EXPECT_EQ(count_text(r, "Mid level for factor B is : "), 1);
    // Levels are stored as low, middle, high. A two-level factor uses places 0 and 2, so its high
    // value is not at place 1.
    EXPECT_EQ(design.level_values[1][0], 1);
    EXPECT_EQ(design.level_values[1][2], 2);
    for (int run = 1; run <= 18; ++run) {
        EXPECT_EQ(cell(run, 1), run <= 9 ? 1 : 2);
        // The coded array keeps -1, 0 and 1 while the worksheet shows the typed values, so the
        // expected cell can be derived from the code of the same run.
        const int coded = design.coded[run][2];
        EXPECT_EQ(cell(run, 2), coded == -1 ? 10 : coded == 0 ? 20 : 30);
        EXPECT_FALSE(sheet.cells[run][3].filled);
    }
}

TEST(VantorFactorPlacement, TwelveRunsPutTheFactorsInColumnOrder) {
    // Ten Enter keys serve five factors with two levels each. No column answer appears among the
    // keys, because here the factors simply fill columns 1 to 5.
    run_vantor(to_main_menu() + menu_choice("1") + menu_choice("4") + "5<Enter>1<Enter>1<Enter>" + enters(10));
    for (int c = 1; c <= 11; ++c) {
        EXPECT_EQ(sheet.formats[c].label, c <= 5 ? std::string(1, char('A' + c - 1)) : "*") << c;
        EXPECT_EQ(design.col_has_factor[c], c <= 5) << c;
    }
    EXPECT_FALSE(sheet.cells[1][6].filled);
}

TEST(VantorFactorPlacement, SixteenRunsWithFifteenFactorsWarnFirst) {
    ScratchFolder folder;
    const auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("5") + "15<Enter>y<Enter>" +
                              "<wait 10>x<wait 10>x<shot last_page.png>" + "n<Enter>y<Enter>");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "This operation may take several minutes..."));
    EXPECT_TRUE(drew_text(r, 464, 10, 7, "3"));
    // There are 105 pairs at 18 to a column. The first page holds two columns of pairs beside the
    // main effects (36), the second three (54), and the last takes the remaining 15. CM is thus
    // pair 37 and JK pair 91.
    EXPECT_EQ(count_text(r, "*** More..."), 2);  // three pages of pairs
    EXPECT_TRUE(drew_text(r, 540, 199, 7, "*** More..."));
    EXPECT_EQ(bells(r), 2);
    // Each new page starts again at the left edge: CM opens the second, JK the third.
    EXPECT_TRUE(drew_text(r, 2, 21, 7, "CM"));
    EXPECT_TRUE(drew_text(r, 2, 21, 7, "JK"));
    EXPECT_TRUE(drew_text(r, 18, 21, 7, "=A=BE=CF=DI=GH=LM=NO"));
    // The last page: the heading stays, the columns of the pages before and the note are gone.
    const auto page = read_png(folder.path() + "/last_page.png");
    ASSERT_EQ(page.width, 640);
    EXPECT_GT(page.count(168, 2, 470, 9, 7), 100);
    // The 15 pairs left fill one column from row 21 to 21 + 14 * 9 = 147, so all the text lies in
    // this area and none to the right of it.
    EXPECT_GT(page.count(2, 14, 170, 150, 7), 500);
    EXPECT_EQ(page.count(180, 11, 638, 177, 7), 0);
    EXPECT_EQ(page.count(540, 190, 638, 198, 7), 0);
    EXPECT_FALSE(r.trace_has("Enter col for factor"));
    // A to D own columns 1, 2, 4 and 8. The fifth to eighth factors therefore fill the gaps 3, 5,
    // 6 and 7, and from the ninth on the factor number and column number agree.
    for (int i = 5; i <= 15; ++i)
        EXPECT_EQ(sheet.formats[i == 5   ? 3
                                : i == 6 ? 5
                                : i == 7 ? 6
                                : i == 8 ? 7
                                         : i]
                      .label,
                  std::string(1, char('A' + i - 1)));
    // Words are numbered from the first extra factor, so word 1 is E, bit 4, on column 3, and word
    // 11 is O, bit 14, on column 15.
    EXPECT_EQ(design.generator_words[1], (1u << 4) | 3u);
    EXPECT_EQ(design.generator_words[11], (1u << 14) | 15u);
    EXPECT_TRUE(r.trace_has(" How many response types [1-4] : "));
}

TEST(VantorFactorialVariant, ProductColumnsAndFactorialLabels) {
    const auto r = run_vantor(to_main_menu() + menu_choice("2") + menu_choice("2"));
    EXPECT_TRUE(drew_text(r, 164, 32, 4, "Select Full/Fractional Factorial Type"));
    EXPECT_TRUE(design.factorial_variant);
    // The factorial column is the plain product, (-1) * (-1) = 1, where the Taguchi array would
    // have the low level in this run.
    EXPECT_EQ(design.coded[1][3], 1);  // AB with A and B low
    EXPECT_EQ(cell(1, 3), 1);
    // Unlike in the array designs, the interaction column is filled and labelled by name rather
    // than left empty under a "*".
    EXPECT_EQ(sheet.formats[3].label, "AB");
    EXPECT_EQ(vantor::menus.menu_table[7].items[4], "BarD/2 big");
}

TEST(VantorFactorialVariant, FourTypesEndBeforeTheLastStatisticColumn) {
    run_vantor(to_main_menu() + menu_choice("2") + menu_choice("4") +
               "4<Enter>4<Enter>2<Enter>2<Enter>2<Enter>2<Enter>" + enters(8));
    EXPECT_EQ(design.run_count, 16);
    EXPECT_EQ(sheet.formats[design.sn_col[1]].label, "S/N");
    // Three states are told apart here: the first type has its heading, the third a single blank,
    // and the fourth no label at all because the sheet ends before that column.
    EXPECT_EQ(sheet.formats[design.sn_col[3]].label, " ");
    EXPECT_EQ(sheet.formats[design.sn_col[4]].label, "");
    EXPECT_EQ(design.last_col, design.sn_col[4] - 1);
    // Each type takes two replicates and four statistics, so four types after 15 array columns
    // would end at 15 + 24 = 39. The last of these is dropped, leaving 38.
    EXPECT_EQ(design.last_col, 15 + 4 * 6 - 1);
    EXPECT_EQ(sheet.formats[16].label, "Y1");
    EXPECT_EQ(sheet.formats[design.first_rep_col[2]].label, "X1");
    EXPECT_EQ(sheet.formats[design.bar_col[4]].label, "Zbar");
}

TEST(VantorLevels, NonNumbersRingAndEmptyAnswersTakeTheCodedDefault) {
    // The abc rings and A's low level is asked again; -2.5 answers it. The bare Enter gives A's
    // high level its default 1, and 1e1 is read as 10 for the low level of B. Three more Enter
    // keys finish B and C.
    const auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("2") + "3<Enter>1<Enter>1<Enter>" +
                              "abc<Enter>-2.5<Enter><Enter>1e1<Enter>" + enters(3));
    EXPECT_EQ(bells(r), 1);
    EXPECT_EQ(count_text(r, "Low level for factor A is : "), 2);
    EXPECT_EQ(cell(1, 1), -2.5);
    EXPECT_EQ(cell(5, 1), 1);   // high of A by default
    EXPECT_EQ(cell(1, 2), 10);  // low of B
    EXPECT_EQ(cell(2, 4), 1);
    EXPECT_EQ(sheet.formats[1].width, 5);
    EXPECT_EQ(sheet.formats[4].decimals, 5);
}

}  // namespace

namespace {

// Redo Levls on a small laid-out design: factor A in column 1 of an L8 with levels -1, 1 and
// run 3 edited by hand to 5.
vantor::DesignFamily g_redo_family = vantor::DesignFamily::Array;
// The entry function receives only argc and argv, so the tests pass it their settings through
// these globals. They keep their values from one test to the next; set them before a run that
// depends on them.
double g_old_middle = 0;

// Builds the least state that redoing the levels needs, without going through the menus. The state
// is initialised and reset before the fields are filled in, and graphics are opened first because
// the questions are drawn on the screen.
int redo_entry(int, char**) {
    vantor::initialize_state();
    vantor::reset_worksheet();
    int driver = pcsim::EGA, mode = pcsim::EGALO;
    pcsim::initgraph(&driver, &mode, "");
    pcsim::settextjustify(pcsim::LEFT_TEXT, pcsim::BOTTOM_TEXT);
    design.family = g_redo_family;
    design.array_cols = 7;
    design.run_count = 8;
    design.level_count = 2;
    // Only column 1 is marked as holding a factor, so just one low and one high value are asked
    // for.
    design.col_has_factor[1] = true;
    design.col_info[1] = vantor::ColumnInfo{"A", 1};
    sheet.formats[1].label = "A";
    design.level_values[1][0] = -1;
    design.level_values[1][1] = g_old_middle;  // never asked in a two-level design
    design.level_values[1][2] = 1;
    for (int run = 1; run <= 8; ++run) sheet.cells[run][1] = vantor::Cell{run <= 4 ? -1.0 : 1.0, 1};
    // 5 equals neither old level, which is what marks the cell as edited by hand.
    sheet.cells[3][1].value = 5;
    vantor::redo_levels();
    return 0;
}

// A cell gets a new level only where its value equals an old one: -1 becomes 10 and 1 becomes 20,
// while the 5 in run 3 matches nothing and stays.
TEST(VantorRedoLevels, NewValuesReplaceTheOldLevelsAndHandEditsStay) {
    g_redo_family = vantor::DesignFamily::Array;
    g_old_middle = 0;
    auto r = kalvemont_test::run_headless(redo_entry, "10<Enter>20<Enter>");
    EXPECT_EQ(r.status, 0);
    for (int run = 1; run <= 8; ++run) EXPECT_EQ(cell(run, 1), run == 3 ? 5 : run <= 4 ? 10 : 20) << run;
    EXPECT_EQ(design.old_level_values[1][0], -1);
    EXPECT_EQ(design.level_values[1][2], 20);
    // Esc keeps the old levels and the cells.
    r = kalvemont_test::run_headless(redo_entry, "10<Enter><Esc>");
    // The 10 had already been answered when Esc came at the second question. It must not be stored
    // on its own, so both the level and the cells are as before.
    EXPECT_EQ(design.level_values[1][0], -1);
    EXPECT_EQ(cell(1, 1), -1);
    EXPECT_EQ(cell(8, 1), 1);
}

// If the unasked middle level took part in the matching, cells holding 1 could be taken for the
// middle and miss the new high value of 20.
TEST(VantorRedoLevels, AnUnaskedMiddleValueNeverCapturesAnotherLevel) {
    g_redo_family = vantor::DesignFamily::Array;
    g_old_middle = 1;  // left over, equal to the high level
    kalvemont_test::run_headless(redo_entry, "10<Enter>20<Enter>");
    EXPECT_EQ(cell(8, 1), 20);
}

// Through the Worksheet menu on an 18-run design: factor A (two-level column 1) is asked
// only for its low and high values, factor B also for its middle one, and every level of
// the two columns takes its new value.
TEST(VantorRedoLevels, TwoAndThreeLevelColumnsOfAnEighteenRunDesign) {
    // Five Enter keys accept the coded defaults, two for A and three for B, so the redo starts
    // from -1, 0 and 1. B's new low value, 1, is the same as its old high one.
    const auto r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("6") + "2<Enter>1<Enter>1<Enter>" +
                              enters(5) + "/WR" + "10<Enter>20<Enter>1<Enter>2.5<Enter>4<Enter>");
    EXPECT_EQ(count_text(r, "Mid level for factor A is : "), 0);
    // One of the two comes from the first setup and one from the redo, so the middle question must
    // appear in both rounds for B and in neither for A.
    EXPECT_EQ(count_text(r, "Mid level for factor B is : "), 2);
    EXPECT_EQ(count_text(r, " Hi level for factor B is : "), 2);
    EXPECT_EQ(bells(r), 0);
    for (int run = 1; run <= 18; ++run) {
        EXPECT_EQ(cell(run, 1), run <= 9 ? 10 : 20) << run;
        // Every cell may be replaced only once, against the old levels. Otherwise a low cell
        // changed from -1 to 1 would match the old high level and end up as 4.
        const int coded = design.coded[run][2];
        EXPECT_EQ(cell(run, 2), coded == -1 ? 1 : coded == 0 ? 2.5 : 4) << run;
    }
    EXPECT_EQ(design.old_level_values[2][1], 0);
    EXPECT_EQ(design.level_values[2][1], 2.5);
}

// Factor columns renamed with Label Col still take their own factor's levels: A's column
// named "Bake" is not taken for factor B's, B's named "Press" still gets B's.
TEST(VantorRedoLevels, RenamedFactorColumnsKeepTheirFactors) {
    // Both new names start with B on purpose, so a search by the label's text or first letter
    // would pick the wrong column. The last pair of answers, 5 and 6, belongs to the column of C,
    // which was not renamed.
    run_vantor(vantor_test::l8_worksheet(1) + "/WL1<Enter>Bake<Enter>" + "/WL2<Enter>Press<Enter>" + "/WR" +
               "10<Enter>20<Enter>1<Enter>2<Enter>5<Enter>6<Enter>");
    EXPECT_EQ(sheet.formats[1].label, "Bake");
    EXPECT_EQ(sheet.formats[2].label, "Press");
    for (int run = 1; run <= 8; ++run) {
        EXPECT_EQ(cell(run, 1), run <= 4 ? 10 : 20) << run;
        // B changes every two runs, so runs 1, 2, 5 and 6 are low; C, checked next, is low in the
        // odd runs.
        EXPECT_EQ(cell(run, 2), (run - 1) % 4 < 2 ? 1 : 2) << run;
        EXPECT_EQ(cell(run, 4), run % 2 ? 5 : 6) << run;
    }
}

// The design is otherwise the one used above, so the refusal depends on the family alone. One key
// dismisses the message, and no level question may follow.
TEST(VantorRedoLevels, CentralCompositeDesignsRefuse) {
    g_redo_family = vantor::DesignFamily::CentralComposite;
    const auto r = kalvemont_test::run_headless(redo_entry, "x");
    EXPECT_TRUE(r.trace_has("Option not available... Any key to cont..."));
    EXPECT_FALSE(r.trace_has("level for factor"));
}

}  // namespace
