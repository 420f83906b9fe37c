// The worksheet as the user drives it: cursor movement and scrolling, number entry, Del,
// random fill and the help box.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::read_png;
using kalvemont_test::ScratchFolder;
using vantor::design;
using vantor::sheet;
using vantor::view;
using vantor_test::bells;
using vantor_test::bells_after;
using vantor_test::drew_text;
using vantor_test::l8_worksheet;
using vantor_test::run_vantor;

// L8, three factors, Y1..Y3 in columns 8..10: the window opens on columns 8..13, half width.
const std::string kSheet = l8_worksheet(3);
const char* const kOpened = "Input responses (Yi)";

std::string repeat(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key;
    return s;
}

int x_of(int j) { return 45 + 46 * (j - 1); }  // width 5, col_gap 3
int y_of(int k) { return 9 * k + 22; }

TEST(VantorNumberEntry, PointFirstThenBackspaceEmptiesTheEntry) {
    const auto r = run_vantor(kSheet + ".<BS>");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "0._"));
    EXPECT_EQ(view.entry_text, "");
    EXPECT_FALSE(view.entry_has_point);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Entry);
    EXPECT_EQ(bells(r), 0);
}

TEST(VantorNumberEntry, MinusOnlyFirstAndDigitsUpToTheWidth) {
    auto r = run_vantor(kSheet + "--");
    EXPECT_EQ(bells_after(r, kOpened), 1);
    EXPECT_EQ(view.entry_text, "-");
    r = run_vantor(kSheet + "12345" + "6" + "." + "7");
    EXPECT_EQ(bells_after(r, kOpened), 2);  // the sixth digit and the digit after the point
    EXPECT_EQ(view.entry_text, "12345.");
    EXPECT_TRUE(drew_text(r, 14, 199, 7, "12345._"));
    r = run_vantor(kSheet + "1..x<F5>");
    EXPECT_EQ(bells_after(r, kOpened), 3);  // second point, a letter, an extended key
    EXPECT_EQ(view.entry_text, "1.");
}

TEST(VantorNumberEntry, EnterAndArrowsStoreEscAbandons) {
    const auto r = run_vantor(kSheet + "12.5<Enter>" + "<Down>-3<Right>" + "7<Esc>" + "<Down><Down>.25<Up>");
    EXPECT_EQ(bells_after(r, kOpened), 0);
    EXPECT_EQ(sheet.cells[1][8].value, 12.5);
    EXPECT_EQ(sheet.cells[2][8].value, -3);
    EXPECT_FALSE(sheet.cells[2][9].filled);  // Esc stored nothing
    EXPECT_EQ(sheet.cells[4][9].value, 0.25);
    EXPECT_EQ(view.cur_row, 3);  // the arrow that stored also moved
    EXPECT_EQ(view.cur_col, 2);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Cursor);
    EXPECT_TRUE(design.recalc_pending);
    EXPECT_TRUE(drew_text(r, 20, 9, 7, "*"));
    EXPECT_TRUE(drew_text(r, x_of(1) + 8, y_of(1), 7, "12.5"));
    EXPECT_TRUE(drew_text(r, x_of(1) + 24, y_of(2), 7, "-3"));
    EXPECT_TRUE(drew_text(r, x_of(2) + 8, y_of(4), 7, "0.25"));
}

TEST(VantorNumberEntry, AnEntryThatIsNotANumberStays) {
    auto r = run_vantor(kSheet + "-<Right>");
    EXPECT_EQ(bells_after(r, kOpened), 1);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Entry);
    EXPECT_EQ(view.cur_col, 1);
    r = run_vantor(kSheet + "-<Enter><BS><Right>");
    EXPECT_EQ(bells_after(r, kOpened), 1);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Cursor);  // the empty entry is left by the arrow
    EXPECT_EQ(view.cur_col, 1);
    EXPECT_FALSE(sheet.cells[1][8].filled);
}

TEST(VantorNumberEntry, OnlyResponseAndPredictionCellsTakeNumbers) {
    // Ybar (window column 4) and the row below the runs ignore number keys.
    auto r = run_vantor(kSheet + "<Right><Right><Right>5" + "<Home>" + repeat("<Down>", 8) + "5");
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Cursor);
    EXPECT_EQ(bells_after(r, kOpened), 0);
    EXPECT_FALSE(sheet.cells[1][11].filled);
    EXPECT_FALSE(sheet.cells[9][8].filled);
    // The prediction row (11) of a factor column takes a number and Del clears it.
    r = run_vantor(kSheet + repeat("<Left>", 8) + repeat("<Down>", 10) + "3<Enter>");
    EXPECT_EQ(view.left_col, 1);
    EXPECT_EQ(sheet.cells[11][1].value, 3);
    EXPECT_TRUE(sheet.cells[11][1].filled);
    r = run_vantor(kSheet + repeat("<Left>", 8) + repeat("<Down>", 10) + "3<Enter><Del>" + "<Right><Right>4");
    EXPECT_FALSE(sheet.cells[11][1].filled);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Cursor);  // column 3 holds no factor
}

TEST(VantorDel, ClearsOnlyTheCurrentTypesResponses) {
    // Two types of one replicate: Y1 in column 8, X1 in column 13 (window column 6).
    const std::string two_types = vantor_test::to_main_menu() + vantor_test::menu_choice("1") +
                                  vantor_test::menu_choice("2") + "3<Enter>2<Enter>1<Enter>1<Enter>" +
                                  repeat("<Enter>", 6);
    const auto r = run_vantor(two_types + "5<Enter><Del>" + "<End><Home>" + repeat("<Right>", 5) + "4<Enter><Del>");
    EXPECT_FALSE(sheet.cells[1][8].filled);
    EXPECT_TRUE(sheet.cells[1][13].filled);
    EXPECT_EQ(sheet.cells[1][13].value, 4);
    EXPECT_EQ(sheet.formats[13].label, "X1");
    EXPECT_TRUE(drew_text(r, 14, 190, 7, "Input responses (Yi,Xi), \" / \" for menus, or F5 for <HELP>"));
}

TEST(VantorRandomFill, FillsAnEmptyBlockOnly) {
    run_vantor(kSheet + "<C-R>");
    for (int run = 1; run <= 8; ++run)
        for (int c = 8; c <= 10; ++c) {
            const auto& cell = sheet.cells[run][c];
            ASSERT_TRUE(cell.filled);
            EXPECT_GE(cell.value, 0);
            EXPECT_LE(cell.value, 99);
            EXPECT_EQ(cell.value, std::floor(cell.value));
        }
    EXPECT_FALSE(sheet.cells[9][8].filled);
    EXPECT_FALSE(sheet.cells[1][11].filled);
    run_vantor(kSheet + "5<Enter><C-R>");
    int filled = 0;
    for (int run = 1; run <= 8; ++run)
        for (int c = 8; c <= 10; ++c) filled += sheet.cells[run][c].filled;
    EXPECT_EQ(filled, 1);
}

// Every change of the responses leaves the summary columns out of date: "*" and the flag
// until F9, as typing does. Deleting an empty cell changes nothing.
TEST(VantorRecalcMarker, RandomFillAndDelMarkTheWorksheet) {
    struct Case {
        const char* keys;
        bool pending;
    };
    const Case cases[] = {
        {"<C-R>", true},  {"<C-R><F9><Del>", true}, {"<C-R><F9><Down><Del>", true},
        {"<Del>", false}, {"<C-R><F9>", false},
    };
    for (const Case& c : cases) {
        const auto r = run_vantor(kSheet + c.keys);
        EXPECT_EQ(design.recalc_pending, c.pending) << c.keys;
        const bool marked = r.screen.count(20, 2, 27, 9, 7) > 0;  // "*" in the top-left corner
        EXPECT_EQ(marked, c.pending) << c.keys;
    }
}

TEST(VantorScrolling, PagesAndTheirLimits) {
    // End, PgDn (rows 18..34), two rows down: top_row 20; PgDn shows rows 34..50.
    auto r = run_vantor(kSheet + "<End><PgDn><Down><Down>");
    EXPECT_EQ(view.top_row, 20);
    r = run_vantor(kSheet + "<End><PgDn><Down><Down><PgDn>");
    EXPECT_EQ(view.top_row, 34);
    EXPECT_EQ(view.cur_row, 17);
    EXPECT_TRUE(drew_text(r, 4, y_of(17), 7, " 50"));
    EXPECT_TRUE(drew_text(r, 4, y_of(1), 7, " 34"));
    r = run_vantor(kSheet + "<End><PgDn><PgDn><Down><Down>");
    EXPECT_EQ(view.top_row, 34);  // Down on the last row at the bottom does nothing
    r = run_vantor(kSheet + "<PgDn><PgDn><PgUp>");
    EXPECT_EQ(view.top_row, 17);
    r = run_vantor(kSheet + "<End><PgDn><PgDn><PgUp><PgUp>");
    EXPECT_EQ(view.top_row, 1);
    EXPECT_EQ(view.cur_row, 1);
    r = run_vantor(kSheet + "<Up><Down><Up>");
    EXPECT_EQ(view.top_row, 1);
    EXPECT_EQ(view.cur_row, 1);
}

TEST(VantorScrolling, ColumnsAndTheRightEdge) {
    // Columns 8..13 shown; Right at window column 6 brings column 14 (the last) in.
    auto r = run_vantor(kSheet + repeat("<Right>", 6));
    EXPECT_EQ(view.left_col, 9);
    EXPECT_EQ(view.cur_col, 6);
    r = run_vantor(kSheet + repeat("<Right>", 8));
    EXPECT_EQ(view.left_col, 9);  // last_col visible: nothing more
    EXPECT_EQ(view.cur_col, 6);
    EXPECT_TRUE(drew_text(r, x_of(6) + 8, 19, 7, "S/N"));
    r = run_vantor(kSheet + repeat("<Left>", 9));
    EXPECT_EQ(view.left_col, 1);
    EXPECT_EQ(view.cur_col, 1);
    EXPECT_TRUE(drew_text(r, x_of(1) + 16, 11, 7, "1"));
    EXPECT_TRUE(drew_text(r, x_of(1) + 16, 19, 7, "A"));
}

TEST(VantorScrolling, CornersOfScreenAndSpreadsheet) {
    auto r = run_vantor(kSheet + "<Down><Right><F1>");
    EXPECT_EQ(view.left_col, 1);
    EXPECT_EQ(view.top_row, 1);
    EXPECT_EQ(view.cur_col, 1);
    // F2: bottom row 8 + 12 = 20, so rows 4..20; columns up to the last one (14).
    r = run_vantor(kSheet + "<F2>");
    EXPECT_EQ(view.top_row, 4);
    EXPECT_EQ(view.left_col, 9);
    EXPECT_EQ(view.cur_col, 6);
    EXPECT_EQ(view.cur_row, 17);
    r = run_vantor(kSheet + "<End>");
    EXPECT_EQ(view.cur_col, 6);
    EXPECT_EQ(view.cur_row, 17);
    EXPECT_EQ(view.left_col, 8);
    r = run_vantor(kSheet + "<End><Home>");
    EXPECT_EQ(view.cur_col, 1);
    EXPECT_EQ(view.cur_row, 1);
    // The box moved: erased in black at the old place, drawn light red at the new.
    EXPECT_EQ(r.screen.at(x_of(1) - 2, 9 * 1 + 12), 12);
    EXPECT_EQ(r.screen.at(x_of(6) - 2, 9 * 17 + 12), 0);
}

TEST(VantorHelp, BoxOverTheWorksheetThenTheScreenComesBack) {
    ScratchFolder folder;
    const auto r = run_vantor(kSheet + "5<Enter><shot before.png><F5><shot help.png>x");
    const auto before = read_png(folder.path() + "/before.png");
    const auto help = read_png(folder.path() + "/help.png");
    ASSERT_EQ(before.width, 640);
    ASSERT_EQ(help.width, 640);
    EXPECT_TRUE(drew_text(r, 52, 58, 12, "Help!!!"));
    EXPECT_TRUE(drew_text(r, 52, 58, 7, "        Type:  / to use the menus,  Esc to \"Back up\" one menu"));
    EXPECT_TRUE(drew_text(r, 52, 88, 7, "        F9 Recalculates prediction and spreadsheet"));
    EXPECT_TRUE(drew_text(r, 52, 88, 12, "                                                    Press any key"));
    EXPECT_EQ(help.at(50, 46), 9);
    EXPECT_EQ(help.at(51, 60), 1);
    EXPECT_EQ(help.at(300, 89), 1);
    for (int y = 40; y <= 95; ++y)
        for (int x = 45; x <= 580; ++x) ASSERT_EQ(r.screen.at(x, y), before.at(x, y)) << x << "," << y;
}

TEST(VantorWorksheet, CellsInGeneralFormat) {
    // Levels 12.345678 and 1000 of factor A in column 1 (width 5 after the layout).
    const auto r = run_vantor(vantor_test::to_main_menu() + vantor_test::menu_choice("1") +
                              vantor_test::menu_choice("2") + "3<Enter>1<Enter>1<Enter>12.345678<Enter>100000<Enter>" +
                              repeat("<Enter>", 4) + repeat("<Left>", 7));
    EXPECT_TRUE(drew_text(r, x_of(1), y_of(1), 7, "12.35"));
    EXPECT_TRUE(drew_text(r, x_of(1), y_of(5), 7, "*****"));
    EXPECT_TRUE(drew_text(r, x_of(2) + 24, y_of(1), 7, "-1"));
}

}  // namespace
