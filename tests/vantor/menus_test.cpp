// The command menus as the user drives them: "/", the highlight, Esc, every entry of the
// main bar and of the submenus, both text variants.
#include <gtest/gtest.h>

#include "core/state.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::RunOptions;
using vantor::design;
using vantor::menus;
using vantor::view;
using vantor_test::bells;
using vantor_test::bells_after;
using vantor_test::count_text;
using vantor_test::drew_text;
using vantor_test::l8_worksheet;
using vantor_test::menu_choice;
using vantor_test::run_vantor;
using vantor_test::to_main_menu;

// Each test sends one whole key script that starts with one of these prefixes, so a case begins
// from a fresh worksheet and not from the end of the case before. The globals `design`, `menus`,
// `view` and `sheet` show the state the latest run ended in, so they must be checked before the
// next `run_vantor`.
const std::string kL8 = l8_worksheet(2);
// The 6 counts the level prompts answered with their defaults: three factors at two levels here,
// two factors at three levels in `kL9`. The four-factor L8 further down passes 8 for the same
// reason.
const std::string kFactorialL8 =
    to_main_menu() + menu_choice("2") + menu_choice("2") + "3<Enter>" + vantor_test::responses_and_default_levels(2, 6);
const std::string kL9 =
    to_main_menu() + menu_choice("1") + menu_choice("3") + "2<Enter>" + vantor_test::responses_and_default_levels(2, 6);

// Left edge of the text of entry i, counted from 1: 8 for entry 1, 100 for entry 2, 560 for entry
// 7. The highlight box runs from 4 pixels left of the text to 2 past its end, so even a
// ten-character entry ends at x + 82, short of the next box at x + 88.
int entry_x(int i) { return 8 + 92 * (i - 1); }

std::string repeat(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key;
    return s;
}

// A match means the text was drawn on the message line at some time in the run, not that it still
// stands there: one run in GraphChoices finds two different messages at this same spot. What is on
// show at the end is read from `r.screen`.
bool message(const kalvemont_test::RunResult& r, const std::string& text) { return drew_text(r, 14, 199, 7, text); }

TEST(VantorMenus, SlashOpensTheMainBarAndTheHighlightGoesRound) {
    auto r = run_vantor(kL8 + "/");
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Menus);
    EXPECT_EQ(menus.menu_id, 5);
    EXPECT_EQ(menus.menu_depth, 1);
    const char* const entries[] = {"Worksheet", "Graph", "Print", "Analyze", "Files", "Display", "Main Menu"};
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(drew_text(r, entry_x(i), 190, 7, entries[i - 1])) << i;
    EXPECT_EQ(r.screen.at(4, 180), 12);  // the box of entry 1: x - 4 .. x + 8 x 9 + 2
    // Nine characters of 8 pixels take 72, which puts the right edge at x = 82, clear of the
    // second box at 96.
    EXPECT_EQ(r.screen.at(8 + 72 + 2, 185), 12);
    // Six steps reach entry 7 and the seventh wraps to entry 1. The pixel checks below want the
    // new box drawn and the old one gone, colour 0 at x = 556.
    r = run_vantor(kL8 + "/" + repeat("<Right>", 7));
    EXPECT_EQ(menus.menu_item, 1);
    EXPECT_EQ(r.screen.at(4, 180), 12);
    EXPECT_EQ(r.screen.at(entry_x(7) - 4, 180), 0);
    r = run_vantor(kL8 + "/<Left>");
    EXPECT_EQ(menus.menu_item, 7);
    EXPECT_EQ(r.screen.at(entry_x(7) - 4, 180), 12);
    EXPECT_EQ(r.screen.at(4, 180), 0);
}

TEST(VantorMenus, EscBacksUpOneMenuAtATime) {
    auto r = run_vantor(kL8 + "/w");
    EXPECT_EQ(menus.menu_id, 6);
    EXPECT_EQ(menus.menu_depth, 2);
    EXPECT_TRUE(drew_text(r, entry_x(4), 190, 7, "Redo Levls"));
    r = run_vantor(kL8 + "/w<Esc>");
    // Back on the bar, the highlight is on the entry that had opened the submenu. One more Esc
    // closes the bar too, which is menu 0 at depth 0, and hands the keys back to the sheet's
    // cursor.
    EXPECT_EQ(menus.menu_id, 5);
    EXPECT_EQ(menus.menu_item, 1);
    r = run_vantor(kL8 + "/w<Esc><Esc>");
    EXPECT_EQ(menus.menu_id, 0);
    EXPECT_EQ(menus.menu_depth, 0);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Cursor);
    EXPECT_EQ(count_text(r, "Input responses (Yi)"), 2);  // when the worksheet opened, and now
    // Enter takes the highlighted entry: Right, Enter is Graph.
    r = run_vantor(kL8 + "/<Right><Enter>");
    EXPECT_EQ(menus.menu_id, 7);
    EXPECT_TRUE(message(r, "Select the Draw option to view graphs..."));
    // Keys of the worksheet do nothing in the menus; after Esc they do again.
    r = run_vantor(kL8 + "/5<Esc>5<Enter>");
    // Only the 5 typed after Esc lands in row 1, column 8, the first response column of the
    // worksheet.
    EXPECT_EQ(vantor::sheet.cells[1][8].value, 5);
}

TEST(VantorMenus, TheFactorialVariantHasItsOwnGraphAndAnalyzeEntries) {
    auto r = run_vantor(kFactorialL8 + "/g");
    EXPECT_TRUE(drew_text(r, entry_x(4), 190, 7, "BarD/2 big"));
    r = run_vantor(kFactorialL8 + "/gs");
    // ThreeGraphs is also the choice a run starts with, so the value alone would not show that S
    // was ignored. The missing message does.
    EXPECT_EQ(menus.graph_choice, vantor::GraphChoice::ThreeGraphs);
    EXPECT_FALSE(r.trace_has("Graph mode switched"));
    r = run_vantor(kFactorialL8 + "/gbx");
    EXPECT_EQ(menus.graph_choice, vantor::GraphChoice::ThirdStatBig);
    r = run_vantor(kFactorialL8 + "/a");
    // Without the signal-to-noise mode, which is entry 4 in the array variant, the later entries
    // move up by one: the alias pattern from 5 to 4 and regression from 6 to 5.
    EXPECT_EQ(menus.menu.count, 5);
    EXPECT_TRUE(drew_text(r, entry_x(4), 190, 7, "Alias Pat"));
    r = run_vantor(kFactorialL8 + "/as");
    EXPECT_FALSE(r.trace_has("Enter mode"));
    EXPECT_EQ(menus.menu_item, 1);
    // Enter on entry 4 is the alias pattern, on entry 5 regression.
    r = run_vantor(kFactorialL8 + "/a" + repeat("<Right>", 3) + "<Enter>");
    EXPECT_TRUE(message(r, "Your design is a full factorial! Any key to cont..."));
}

TEST(VantorMenus, GraphChoices) {
    struct Case {
        std::string keys;
        vantor::GraphChoice choice;
        int entry;  // highlighted
        std::string text;
    };
    using vantor::GraphChoice;
    // The loop adds a last "x" to each script to answer the closing message. In "mx3" the inner x
    // answers the first message, so that 3 reaches the menu and goes back from the big mean graph
    // to three graphs. "d" is refused for want of responses and leaves the starting choice, yet
    // the highlight still moves to its entry.
    const Case cases[] = {
        {"m", GraphChoice::MeanBig, 2, "Graph mode switched as requested... Any key to cont..."},
        {"l", GraphChoice::LnSBig, 3, "Graph mode switched as requested... Any key to cont..."},
        {"s", GraphChoice::ThirdStatBig, 4, "Graph mode switched as requested... Any key to cont..."},
        {"mx3", GraphChoice::ThreeGraphs, 1, "Graph mode switched as requested... Any key to cont..."},
        {"i", GraphChoice::Interactions, 5, "Graph mode switched as requested... Any key to cont..."},
        {"d", GraphChoice::ThreeGraphs, 6, "Must complete entry of replicates! <any key to cont...>"},
    };
    for (const Case& c : cases) {
        const auto r = run_vantor(kL8 + "/g" + c.keys + "x");
        EXPECT_EQ(menus.graph_choice, c.choice) << c.keys;
        EXPECT_TRUE(message(r, c.text)) << c.keys;
        EXPECT_EQ(menus.menu_item, c.entry) << c.keys;
    }
    // Three levels: no interaction graphs, the choice stays.
    const auto r = run_vantor(kL9 + "/gmxix");
    EXPECT_EQ(menus.graph_choice, vantor::GraphChoice::MeanBig);
    EXPECT_TRUE(message(r, "Can't graph interactions w/3 levs..Any key to cont..."));
    EXPECT_TRUE(message(r, "Select the Draw option to view graphs..."));
}

TEST(VantorMenus, ResponseTypeAndSignalToNoiseModeSwitches) {
    const std::string two_types = to_main_menu() + menu_choice("1") + menu_choice("2") +
                                  "3<Enter>2<Enter>1<Enter>1<Enter>" + repeat("<Enter>", 6);
    // The digit 3 is outside 1..2 and Right is no digit, so each rings once and the prompt stays.
    // The 2 is taken at once without Enter, and x answers the message.
    auto r = run_vantor(two_types + "/ar3<Right>2x");
    EXPECT_TRUE(message(r, "Enter new response type  [1..2] : 1"));
    EXPECT_EQ(bells_after(r, "Enter new response type"), 2);  // "3" and an extended key
    EXPECT_TRUE(message(r, "Type  switched to 2... Any key to cont. "));
    EXPECT_EQ(design.current_type, 2);
    // Switching the type marks the results as out of date, shown by the asterisk at (20, 9). Esc
    // at the prompt, in the next run, leaves both type and flag alone.
    EXPECT_TRUE(design.recalc_pending);
    EXPECT_TRUE(drew_text(r, 20, 9, 7, "*"));
    r = run_vantor(two_types + "/ar<Esc>");
    EXPECT_EQ(design.current_type, 1);
    EXPECT_FALSE(design.recalc_pending);
    r = run_vantor(kL8 + "/as4<Enter>");
    EXPECT_TRUE(message(r, "Enter mode <1 - smaller, 2 - nominal, 3 - larger> : 2"));
    // The one bell is for the 4. Enter then accepts the 2 already shown in the prompt.
    EXPECT_EQ(bells_after(r, "Enter mode"), 1);
    EXPECT_EQ(design.sn_mode, vantor::SnMode::NominalTheBest);
    r = run_vantor(kL8 + "/as3x");
    EXPECT_TRUE(message(r, "Mode switched to 3... Any key to cont. "));
    EXPECT_EQ(design.sn_mode, vantor::SnMode::LargerTheBetter);
    EXPECT_EQ(menus.menu_item, 4);
}

TEST(VantorMenus, AliasPatternAndRegressionByDesign) {
    auto r = run_vantor(kL8 + "/aax");
    // Three two-level factors need 2 x 2 x 2 = 8 runs, just what the L8 has, so no effects are
    // aliased and there is no pattern to draw.
    EXPECT_TRUE(message(r, "Your design is a full factorial! Any key to cont..."));
    r = run_vantor(kL9 + "/aax");
    EXPECT_TRUE(message(r, "Not available for this design... Any key to cont..."));
    r = run_vantor(kL9 + "/amx");
    EXPECT_TRUE(message(r, "Regression not recommended for this design... Any key to cont..."));
    r = run_vantor(kL8 + "/amx");
    EXPECT_TRUE(message(r, "Need at least one response! <any key to cont...>"));
    EXPECT_EQ(menus.menu_item, 6);
    for (const char* key : {"y", "l"}) {
        r = run_vantor(kL8 + "/a" + key + "x");
        EXPECT_TRUE(message(r, "Must complete entry of replicates! <any key to cont...>")) << key;
    }
    // Four factors on the L8 (D on column 7): the pattern, then the worksheet again.
    r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("2") + "4<Enter>7<Enter>n<Enter>" +
                   vantor_test::responses_and_default_levels(2, 8) + "/aan<Enter>x");
    EXPECT_TRUE(drew_text(r, 168, 10, 7, "Alias Pattern - Design is Resolution "));
    EXPECT_TRUE(message(r, "Any key to continue... "));
    EXPECT_EQ(count_text(r, "Ybar Anova"), 2);  // the Analyze line, drawn again after the pattern
    EXPECT_EQ(r.screen.at(entry_x(5) - 4, 180), 12);
    // The four-run design with three factors: the fixed pattern in the right half.
    r = run_vantor(to_main_menu() + menu_choice("1") + menu_choice("1") + "3<Enter>n<Enter>" +
                   vantor_test::responses_and_default_levels(1, 6) + "/aan<Enter>x");
    // Three factors in four runs are half of the eight combinations, which makes main effects
    // alias with two-factor interactions: resolution 3.
    EXPECT_TRUE(drew_text(r, 325, 15, 7, "Alias Pattern - Design is resolution 3"));
    EXPECT_TRUE(message(r, "Any key to continue..."));
}

TEST(VantorMenus, PrintWaitsForThePrinterUntilEsc) {
    RunOptions offline;
    offline.printer_status = "offline";
    const auto r = run_vantor(kL8 + "/px<Esc>", offline);
    // The x makes the program try the printer again, still offline, hence a second message and
    // bell. Esc then gives up with nothing printed and the menus still open on Print.
    EXPECT_EQ(count_text(r, "Printer not ready!  Please fix and hit any key to cont (Esc to abort)."), 2);
    EXPECT_EQ(bells(r), 2);
    EXPECT_EQ(r.printer, "");
    EXPECT_EQ(menus.menu_item, 3);
    EXPECT_EQ(design.family, vantor::DesignFamily::Array);
    EXPECT_EQ(view.focus, vantor::SheetFocus::Menus);
}

TEST(VantorMenus, DisplayBigAndSmall) {
    auto r = run_vantor(kL8 + "/dy<Enter>");
    EXPECT_TRUE(message(r, "OK to make spread sheet big <Y or N> ? "));
    EXPECT_TRUE(view.full_width);
    EXPECT_EQ(r.screen.at(400, 20), 10);  // the header line across the right half
    EXPECT_EQ(view.col_gap, 2);           // the gap of the columns that fit the whole width
    EXPECT_TRUE(r.trace_has("text 282 11 7 \"13\""));
    // The same entry works both ways: its question offers the size the sheet does not have now, so
    // the second pass asks about small.
    r = run_vantor(kL8 + "<Down><Right>/dy<Enter>/dy<Enter>");
    EXPECT_TRUE(message(r, "OK to make spread sheet small <Y or N> ? "));
    EXPECT_FALSE(view.full_width);
    EXPECT_EQ(view.cur_col, 1);
    EXPECT_EQ(view.cur_row, 1);
    EXPECT_EQ(r.screen.at(319, 100), 10);  // the divider
    r = run_vantor(kL8 + "/dn<Enter>");
    EXPECT_FALSE(view.full_width);
}

TEST(VantorMenus, MainMenuAsksFirst) {
    auto r = run_vantor(kL8 + "5<Enter>/mn<Enter>");
    EXPECT_TRUE(message(r, "OK to return to main menu without saving <Y or N> ? "));
    EXPECT_FALSE(menus.leave_sheet);
    EXPECT_EQ(vantor::sheet.cells[1][8].value, 5);
    r = run_vantor(kL8 + "5<Enter>/my<Enter><wait 100>7<Enter>");
    // Once on the way in and once after leaving the worksheet. The 7 then ends the program from
    // the main menu, with status 0.
    EXPECT_EQ(count_text(r, "Select Your Menu Choice:"), 2);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(vantor::sheet.cells[1][8].filled);  // the worksheet was reset
}

TEST(VantorMenus, WorksheetEntriesReachTheirCommands) {
    auto r = run_vantor(kL8 + "/wr");
    EXPECT_TRUE(message(r, "Low level for factor A is : "));
    EXPECT_EQ(menus.menu_item, 4);
    r = run_vantor(kL8 + "/w<Right><Right><Enter>");
    // Two steps right from entry 1 reach entry 3. Its prompt comes up already filled with 8, the
    // first response column.
    EXPECT_TRUE(message(r, "Enter column number : 8"));
}

}  // namespace
