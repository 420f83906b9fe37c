// Ctrl+T with a file in a book's form: the header names the factors and the responses, the
// lines give the runs in any order with their settings, which find each line's run.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/run_matching.h"
#include "core/state.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::ScratchFolder;
using kalvemont_test::write_file;
using vantor::design;
using vantor::sheet;
using vantor_test::drew_text;
using vantor_test::menu_choice;
using vantor_test::run_vantor;
using vantor_test::to_main_menu;

// The Taguchi L8 with factors A, B, C at physical levels (150, 200), (10, 20), (1.5, 2.5)
// and two replicates.
const std::string kSheet = to_main_menu() + menu_choice("1") + menu_choice("2") + "3<Enter>1<Enter>2<Enter>" +
                           "150<Enter>200<Enter>10<Enter>20<Enter>1.5<Enter>2.5<Enter>";
// The closing x answers the "Any key to cont..." message that a refused import or a skipped header
// brings up.
const std::string kImport = "<C-T>book.csv<Enter>y<Enter>x";

// The runs in the book's order.
constexpr std::array<int, 8> kBookOrder = {5, 2, 8, 1, 7, 3, 6, 4};

// One run's settings of the three factors, left to right, in both forms. Only the sign of a code
// is used: below 0 is the low level.
struct BookRun {
    std::array<double, 3> physical;
    std::array<int, 3> coded;
};

// Each run's settings as the worksheet lays them out.
std::vector<BookRun> worksheet_runs() {
    // The run leaves its worksheet in the global design and sheet, which are read below. The
    // result is a copy, so it outlives the later runs that overwrite those globals.
    run_vantor(kSheet);
    std::vector<int> factor_cols;
    for (int c = 1; c <= design.array_cols; ++c)
        if (design.col_has_factor[c]) factor_cols.push_back(c);
    // An ASSERT_ cannot stand here because it returns without a value, so a wrong count is only
    // recorded and the function goes on.
    EXPECT_EQ(factor_cols.size(), 3u);
    std::vector<BookRun> runs;
    // Runs count from 1 on the worksheet and from 0 in the vector, so run r ends up in runs[r -
    // 1].
    for (int r = 1; r <= 8; ++r) {
        BookRun run{};
        for (size_t f = 0; f < 3; ++f) {
            run.physical[f] = sheet.cells[r][factor_cols[f]].value;
            run.coded[f] = design.coded[r][factor_cols[f]];
        }
        runs.push_back(run);
    }
    return runs;
}

// Shortest decimal text of a level. to_string gives six decimals, so 2.5 arrives as 2.500000 and
// loses its zeros; 150.000000 is cut back to "150." and then loses the point. The point stops the
// stripping, so the zero of 150 itself stays.
std::string number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

enum class Form { Physical, Coded, LevelNumber };

// Text of factor f in the wanted form. The high code is written with its plus sign, so the import
// has to read "+1" as 1.
std::string setting(const BookRun& run, size_t f, Form form) {
    switch (form) {
        case Form::Physical: return number(run.physical[f]);
        case Form::Coded: return run.coded[f] < 0 ? "-1" : "+1";
        case Form::LevelNumber: return run.coded[f] < 0 ? "1" : "2";
    }
    return "";
}

// BookRun r's responses: 10 r + 1 and 10 r + 2.
std::string book_line(const std::vector<BookRun>& runs, int r, Form form, char sep = ',') {
    const BookRun& run = runs[r - 1];
    std::string s = "x" + std::to_string(r);  // a text column the import passes over
    for (size_t f = 0; f < 3; ++f) s += sep + setting(run, f, form);
    // The responses carry their run number, so a line that lands in the wrong run shows: run 5
    // gives 51 and 52, wherever it stands in the file.
    return s + sep + std::to_string(10 * r + 1) + sep + std::to_string(10 * r + 2) + "\r\n";
}

// The whole file in the book's order. "Order" names neither a factor nor a response, so its column
// of texts must not stop the import.
std::string book_file(const std::vector<BookRun>& runs, Form form) {
    std::string text = "Order,A,B,C,Y1,Y2\r\n";
    for (int r : kBookOrder) text += book_line(runs, r, form);
    return text;
}

// Counts filled cells in columns 8 and 9, the two responses after the seven array columns; a
// complete block gives 16.
int filled_responses() {
    int n = 0;
    for (int r = 1; r <= 8; ++r) n += sheet.cells[r][8].filled + sheet.cells[r][9].filled;
    return n;
}

TEST(VantorImportBySettings, BookOrderedLinesLandInTheirRunsInEachForm) {
    ScratchFolder folder;
    const std::vector<BookRun> runs = worksheet_runs();
    struct Case {
        const char* name;
        std::string text;
    };
    std::string relabelled = "Temp b c Y1 Order Y2\n";  // a renamed column, letters, any order
    for (int r : kBookOrder) {
        const std::string line = book_line(runs, r, Form::Physical, ' ');
        // Finds the blank before the first setting and the blank before the last two fields.
        // Searching backwards again from just before the last blank gives the one in front of Y1.
        const size_t first = line.find(' '), last_two = line.rfind(' ', line.rfind(' ') - 1);
        // Puts the fields in the order of the header above: "x5 a b c 51 52" becomes "a b c 51 x5
        // 52". The responses are written anew because the end of the old line still holds its line
        // break.
        relabelled += line.substr(first + 1, last_two - first - 1) + " " + std::to_string(10 * r + 1) + " " +
                      line.substr(0, first) + " " + std::to_string(10 * r + 2) + "\n";
    }
    std::string semicolons = "\"Order\";\"A\";\"B\";\"C\";\"Y1\";\"Y2\"\n";
    for (int r : kBookOrder) {
        std::string line = book_line(runs, r, Form::Physical, ';');
        // With semicolons between the fields, each point in the line is a decimal point, so 1.5
        // can become 1,5 without adding a field.
        for (char& ch : line)
            if (ch == '.') ch = ',';
        semicolons += line;
    }
    const Case cases[] = {
        {"physical levels", book_file(runs, Form::Physical)},  {"coded", book_file(runs, Form::Coded)},
        {"level numbers", book_file(runs, Form::LevelNumber)}, {"relabelled column, blanks", relabelled},
        {"semicolons and decimal commas", semicolons},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("book.csv", c.text);
        // Only this file calls the first factor Temp, so column 1 is renamed first. The keys must
        // come before the import, which compares the header with the labels of that moment.
        const std::string label = c.text == relabelled ? "/wl1<Enter>Temp<Enter><Esc><Esc>" : "";
        const auto r = run_vantor(kSheet + label + kImport);
        for (int run = 1; run <= 8; ++run) {
            EXPECT_EQ(sheet.cells[run][8].value, 10 * run + 1) << run;
            EXPECT_EQ(sheet.cells[run][9].value, 10 * run + 2) << run;
        }
        EXPECT_EQ(filled_responses(), 16);
        EXPECT_TRUE(design.recalc_pending);
        // The header was used to place the columns, so it must not be reported as skipped.
        EXPECT_FALSE(drew_text(r, 14, 199, 7, "Header line skipped... Any key to cont..."));
        EXPECT_EQ(vantor_test::bells(r), 0);
        if (!label.empty()) {
            EXPECT_EQ(sheet.formats[1].label, "Temp");
        }
    }
}

TEST(VantorImportBySettings, RefusedLinesImportNothing) {
    ScratchFolder folder;
    const std::vector<BookRun> runs = worksheet_runs();
    const std::string header = "Order,A,B,C,Y1,Y2\r\n";
    std::string seven;  // the book's lines but its last (run 4)
    for (int i = 0; i < 7; ++i) seven += book_line(runs, kBookOrder[i], Form::Physical);
    std::string coded_then_physical = header;
    for (int i = 0; i < 7; ++i) coded_then_physical += book_line(runs, kBookOrder[i], Form::Coded);
    // Each line is consistent in itself here; the refusal comes from the form changing between
    // lines.
    coded_then_physical += book_line(runs, 4, Form::Physical);
    std::string mixed_line = book_line(runs, 4, Form::Physical);
    // Swaps the second setting for the code of the same level, so the line still describes run 4
    // and only the mixture of forms is wrong. The comma is part of the match, hence the size plus
    // 1.
    mixed_line.replace(mixed_line.find(',' + number(runs[3].physical[1])), number(runs[3].physical[1]).size() + 1,
                       runs[3].coded[1] < 0 ? ",-1" : ",1");
    std::string off_level = book_line(runs, 4, Form::Physical);
    // 175 lies midway between the levels 150 and 200 and is neither of them.
    off_level.replace(off_level.find(',' + number(runs[3].physical[0])), number(runs[3].physical[0]).size() + 1,
                      ",175");
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {header + seven + off_level, "Line 9 matches no run! Any key to cont..."},
        // A blank line counts among the file's lines.
        {header + "\r\n" + book_line(runs, 5, Form::Physical) + book_line(runs, 5, Form::Physical) + seven,
         "Line 4 repeats run 5! Any key to cont..."},
        {header + seven + book_line(runs, 4, Form::Physical) + book_line(runs, 8, Form::Physical),
         "Line 10 repeats run 8! Any key to cont..."},
        {header + seven, "Run 4 is missing! Any key to cont..."},
        {header + seven + mixed_line, "Line 9 mixes level forms! Any key to cont..."},
        {coded_then_physical, "Line 9 mixes level forms! Any key to cont..."},
        // The first refusal in the file's order.
        {header + off_level + book_line(runs, 4, Form::Physical), "Line 2 matches no run! Any key to cont..."},
        {header + "x,150,,1.5,1,2\r\n" + seven, "Data file has an empty field! Any key to cont..."},
        {header + seven + "x4,150,ten,1.5,1,2\r\n", "Data file holds text that is not a number! Any key to cont..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        write_file("book.csv", c.text);
        const auto r = run_vantor(kSheet + kImport);
        EXPECT_TRUE(drew_text(r, 14, 199, 7, c.message));
        // The good lines before the refused one must not be stored either: the import takes the
        // whole file or nothing.
        EXPECT_EQ(filled_responses(), 0);
        EXPECT_FALSE(design.recalc_pending);
        EXPECT_EQ(vantor::view.focus, vantor::SheetFocus::Cursor);
    }
}

// A header that does not name every factor and a response is skipped, and the numbers are
// read in run order as before; the file lists show the .csv files beside the .dat ones.
TEST(VantorImportBySettings, OtherHeadersReadInRunOrderAndCsvFilesAreListed) {
    ScratchFolder folder;
    // The first header lacks factor C, the second a response and the third all the factors.
    for (const std::string header : {"A,B,Y1,Y2", "A,B,C", "Y1,Y2"}) {
        SCOPED_TRACE(header);
        std::string text = header + "\n";
        // An odd number is followed by a comma and an even one by a line break, giving two per
        // line, so run 3 receives 5 and 6.
        for (int v = 1; v <= 16; ++v) text += std::to_string(v) + (v % 2 ? "," : "\n");
        write_file("book.csv", text);
        const auto r = run_vantor(kSheet + kImport);
        EXPECT_TRUE(drew_text(r, 14, 199, 7, "Header line skipped... Any key to cont..."));
        for (int run = 1; run <= 8; ++run) {
            EXPECT_EQ(sheet.cells[run][8].value, 2 * run - 1);
            EXPECT_EQ(sheet.cells[run][9].value, 2 * run);
        }
    }
    write_file("resp.dat", "1\n");
    write_file("saved.des", "");
    // The lists show names right-aligned in 12 columns, hence the blanks inside the quotes.
    // book.csv is still there from the loop above.
    auto r = run_vantor(kSheet + "<C-T>");
    EXPECT_TRUE(r.trace_has("\"    resp.dat\""));
    EXPECT_TRUE(r.trace_has("\"    book.csv\""));
    EXPECT_FALSE(r.trace_has("saved.des"));
    r = run_vantor(to_main_menu() + menu_choice("5") + "<C-T>");
    EXPECT_TRUE(r.trace_has("\"    resp.dat\""));
    EXPECT_TRUE(r.trace_has("\"    book.csv\""));
    r = run_vantor(kSheet + "/fl");
    EXPECT_TRUE(r.trace_has("\"   saved.des\""));
    EXPECT_FALSE(r.trace_has("book.csv"));
}

// A central composite design as books list it: axial points at the coded distance rounded
// to three decimals, the centre point on several lines, which take the centre runs in turn.
TEST(VantorImportBySettings, CentrePointsTakeTheirRunsInTurnAndRoundedAxialPointsMatch) {
    using vantor::DataField;
    using vantor::DataLine;
    using vantor::FieldKind;
    using vantor::MatchOutcome;
    // The square root of 2, the axial distance of a two-factor design. In the settings below, runs
    // 1 to 4 are factorial, 5 to 8 axial, and 9 and 10 the centre.
    const double a = 1.41421356;
    const std::vector<std::array<double, 2>> settings = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-a, 0},
                                                         {a, 0},   {0, -a}, {0, a},  {0, 0}, {0, 0}};
    // This local design hides the global one: the matching is tested directly, without running the
    // program.
    vantor::RunSettings design{10, {{{"A"}, {}}, {{"B"}, {}}}, {"Y1"}};
    // Both setting lists of a factor get the same values, one for each run.
    for (const auto& s : settings)
        for (int f = 0; f < 2; ++f)
            for (int form = 0; form < 2; ++form) design.factors[f].settings[form].push_back(s[f]);
    // The fields are in another order than the design, and "a" stands for factor A: factors are
    // found by name whatever the case, giving fields 1 and 2, with the response in field 0.
    const std::optional<vantor::HeaderColumns> columns = vantor::header_columns(design, {"Y1", "a", "B"});
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->factor_fields, (std::vector<int>{1, 2}));
    EXPECT_EQ(columns->response_fields, (std::vector<int>{0}));
    EXPECT_FALSE(vantor::header_columns(design, {"A", "B"}));
    EXPECT_FALSE(vantor::header_columns(design, {"A", "Y1"}));
    // Takes the response first because the header above puts Y1 in field 0.
    auto line = [](int number, double y, double x1, double x2) {
        return DataLine{number, {{FieldKind::Number, y}, {FieldKind::Number, x1}, {FieldKind::Number, x2}}};
    };
    // Book order: the centre first, then the axial points rounded, then the factorial part.
    std::vector<DataLine> lines = {
        line(2, 90, 0, 0), line(3, 50, -1.414, 0), line(4, 60, 1.414, 0), line(5, 70, 0, -1.414), line(6, 80, 0, 1.414),
        line(7, 91, 0, 0), line(8, 10, -1, -1),    line(9, 20, 1, -1),    line(10, 30, -1, 1),    line(11, 40, 1, 1)};
    vantor::RunMatch m = vantor::match_runs(design, *columns, lines);
    ASSERT_EQ(m.outcome, MatchOutcome::Matched);
    const double expected[10] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 91};
    for (int r = 0; r < 10; ++r) EXPECT_EQ(m.responses[r][0], expected[r]) << r + 1;
    // A third centre line finds both centre runs taken; the refusal names the first of them, run
    // 9.
    lines.push_back(line(12, 92, 0, 0));
    m = vantor::match_runs(design, *columns, lines);
    EXPECT_EQ(m.outcome, MatchOutcome::RepeatedRun);
    EXPECT_EQ(m.line, 12);
    EXPECT_EQ(m.run, 9);
    // 1.3 is about 0.114 from the axial distance, while the accepted 1.414 is only about 0.0002
    // from it.
    lines.back() = line(12, 92, 0, 1.3);  // too far from the axial point to be it
    EXPECT_EQ(vantor::match_runs(design, *columns, lines).outcome, MatchOutcome::NoRun);
}

}  // namespace
