// The line editors, the prompts built on them, the file list and the small digits, each run
// on a bare graphics screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "pcsim/pcsim.h"

#include "core/state.h"
#include "ui/field_editor.h"
#include "ui/file_list.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "ui/small_digit.h"
#include "vantor_run.h"

namespace {

using kalvemont_test::run_headless;
using vantor_test::bells;
using vantor_test::drew_text;

// What the entry functions below were asked to do and what they got.
struct Probe {
    int number = 1;  // max_len of the editors, or the default of ask_column
    // Input and output at once: the default that edit_default starts from and writes back to, or
    // the words ask_column puts into its prompt.
    std::string text;
    int result = 0;
    // The return value of edit_field, or the answer of ask_yes_no.
    bool typed = false;
} g_probe;

// Gives each entry function fresh program state and a 640 x 200 screen. With bottom justification,
// text drawn at y 199 fills rows 191 to 198, the band the pixel counts look at, and light gray is
// the colour 7 they expect.
void start_screen() {
    vantor::initialize_state();
    vantor::reset_worksheet();
    int driver = pcsim::EGA, mode = pcsim::EGALO;
    pcsim::initgraph(&driver, &mode, "");
    pcsim::settextjustify(pcsim::LEFT_TEXT, pcsim::BOTTOM_TEXT);
    pcsim::setcolor(pcsim::LIGHTGRAY);
}

int field_entry(int, char**) {
    start_screen();
    pcsim::outtextxy(100, 199, "XYZ");  // a default shown in the field
    g_probe.typed = vantor::edit_field(100, 199, g_probe.number, g_probe.text);
    return 0;
}

// The caller draws the default itself; edit_default gets the same text so that it can place its
// cursor behind it.
int default_entry(int, char**) {
    start_screen();
    pcsim::outtextxy(100, 199, g_probe.text);
    g_probe.result = vantor::edit_default(100, 199, g_probe.number, g_probe.text);
    return 0;
}

int column_entry(int, char**) {
    start_screen();
    // Sets the highest column ask_column accepts, after start_screen because that resets the
    // state.
    vantor::design.last_col = 13;
    g_probe.result = vantor::ask_column(g_probe.number, g_probe.text);
    return 0;
}

int yes_no_entry(int, char**) {
    start_screen();
    g_probe.typed = vantor::ask_yes_no("Would you like this to be a global change? <Y or N>", 430);
    return 0;
}

int files_entry(int, char**) {
    start_screen();
    vantor::show_files({"des"});
    // Takes one key of its own, so every script for this entry needs a last key after any answer
    // to the MORE question.
    pcsim::getch();
    vantor::restore_region();
    return 0;
}

int digits_entry(int, char**) {
    start_screen();
    // 0 and 6 lie outside the figures and must draw nothing.
    for (int k = 0; k <= 6; ++k) vantor::small_digit(k, 10 + 10 * k, 50);
    return 0;
}

kalvemont_test::RunResult field(int max_len, const std::string& keys) {
    g_probe = Probe{};
    g_probe.number = max_len;
    return run_headless(field_entry, keys);
}

TEST(VantorEditField, OneCharacterFieldRingsForTheSecond) {
    // "a" fills the field, "b" rings, Backspace takes "a" away and "c" fits again.
    auto r = field(1, "ab<BS>c<Enter>");
    EXPECT_EQ(bells(r), 1);
    EXPECT_TRUE(g_probe.typed);
    EXPECT_EQ(g_probe.text, "c");
    EXPECT_TRUE(drew_text(r, 100, 199, 7, "_"));
    EXPECT_TRUE(drew_text(r, 100, 199, 7, "a_"));
}

TEST(VantorEditField, ExtendedAndControlKeysRingAndAddNothing) {
    // The field has room for five characters, so the three bells come from the kind of key and not
    // from a full field.
    auto r = field(5, "1<Right>2<C-A><F1><Enter>");
    EXPECT_EQ(bells(r), 3);
    EXPECT_EQ(g_probe.text, "12");
    r = field(5, "<BS>x<Enter>");
    EXPECT_EQ(bells(r), 1);  // Backspace on the empty field
    EXPECT_EQ(g_probe.text, "x");
}

TEST(VantorEditField, EscAndEmptyEnterAreToldApart) {
    // Both ways out return false, so the text tells them apart: a single zero byte for Esc, which
    // also drops the typed "ab", and a carriage return for Enter on an empty field.
    field(3, "ab<Esc>");
    EXPECT_FALSE(g_probe.typed);
    ASSERT_EQ(g_probe.text.size(), 1u);
    EXPECT_EQ(g_probe.text[0], 0);
    EXPECT_TRUE(vantor::was_escape(g_probe.text));
    field(3, "<Enter>");
    EXPECT_FALSE(g_probe.typed);
    EXPECT_EQ(g_probe.text, "\r");
    EXPECT_FALSE(vantor::was_escape(g_probe.text));
}

TEST(VantorEditField, FirstCharacterErasesTheDefaultAndBackspaceTheLast) {
    auto r = field(3, "12");
    // "XYZ" was erased over three cells; "1_" then "2_" drawn: only the underscore is left
    // where "Z" stood.
    EXPECT_EQ(r.screen.count(116, 191, 123, 198, 7), 8);
    EXPECT_TRUE(drew_text(r, 108, 199, 7, "2_"));
    // No Enter follows, so the underscore is still on the screen. It is 8 pixels wide, one full
    // character cell, and Backspace moves it from x 116 back to 108.
    r = field(3, "12<BS>");
    EXPECT_EQ(r.screen.count(108, 191, 115, 198, 7), 8);  // only the underscore where "2" was
    EXPECT_EQ(r.screen.count(116, 191, 123, 198, 7), 0);
    EXPECT_TRUE(drew_text(r, 108, 199, 7, "_"));
}

TEST(VantorEditDefault, StartsAfterTheDefaultText) {
    // Two characters of 8 pixels put the cursor at 100 + 16 = 116. Emptying the field and pressing
    // Enter reports an empty Enter but leaves the caller's "12" as it was.
    g_probe = Probe{3, "12"};
    auto r = run_headless(default_entry, "<BS><BS><Enter>");
    EXPECT_TRUE(drew_text(r, 116, 199, 7, "_"));
    EXPECT_EQ(g_probe.result, vantor::kEditEmptyEnter);
    EXPECT_EQ(g_probe.text, "12");
    // An arrow ends the edit and keeps the change, its code telling the caller which way to move
    // on; Esc gives 0 and leaves the default untouched.
    const std::pair<const char*, int> keys[] = {
        {"<Up>", 2}, {"<Right>", 3}, {"<Down>", 4}, {"<Left>", 5}, {"<Esc>", 0}};
    for (const auto& [key, result] : keys) {
        g_probe = Probe{3, "7"};
        r = run_headless(default_entry, std::string("4") + key);
        EXPECT_EQ(g_probe.result, result) << key;
        EXPECT_EQ(g_probe.text, result == 0 ? "7" : "74") << key;
    }
    // The default counts towards max_len: "9" leaves room for "1" alone.
    g_probe = Probe{2, "9"};
    r = run_headless(default_entry, "123<F1><Enter>");
    EXPECT_EQ(g_probe.result, vantor::kEditEnter);
    EXPECT_EQ(g_probe.text, "91");
    EXPECT_EQ(bells(r), 3);  // "2" and "3" beyond max_len, and F1
}

TEST(VantorAskColumn, DefaultRangeAndEsc) {
    struct Case {
        int def;
        const char* what;
        const char* keys;
        int result;
        int bell_count;
        const char* prompt;
        int field_x;
    };
    // The prompt starts at x 14 and its 22 characters up to the default end at 14 + 176 = 190; "
    // Y" adds two more, giving 206. The cursor stands on the default, not behind it, and -1 means
    // there is no default. In the fifth case x, 0 and 14 are all turned down, with one bell
    // between them, before 13 is taken.
    const Case cases[] = {
        {5, "", "<Enter>", 5, 0, "Enter column number : 5", 190},
        {12, "", "<Enter>", 12, 0, "Enter column number : 12", 190},
        {-1, "", "<Enter>", -1, 0, "Enter column number :", 190},
        {5, "", "<Esc>", -1, 0, "Enter column number : 5", 190},
        {5, "", "x<Enter>0<Enter>14<Enter>13<Enter>", 13, 1, "Enter column number : 5", 190},
        {3, " Y", "7<Enter>", 7, 0, "Enter Y column number : 3", 206},
    };
    for (const Case& c : cases) {
        g_probe = Probe{c.def, c.what};
        const auto r = run_headless(column_entry, c.keys);
        EXPECT_EQ(g_probe.result, c.result) << c.keys;
        EXPECT_EQ(bells(r), c.bell_count) << c.keys;
        EXPECT_TRUE(drew_text(r, 14, 199, 7, c.prompt)) << c.prompt;
        EXPECT_TRUE(drew_text(r, c.field_x, 199, 7, "_")) << c.keys;
    }
}

TEST(VantorYesNo, OnlyYIsYes) {
    // Esc, a bare Enter and any other letter count as no.
    const std::pair<const char*, bool> cases[] = {{"y<Enter>", true}, {"Y<Enter>", true}, {"n<Enter>", false},
                                                  {"<Esc>", false},   {"<Enter>", false}, {"x<Enter>", false}};
    for (const auto& [keys, yes] : cases) {
        const auto r = run_headless(yes_no_entry, keys);
        EXPECT_EQ(g_probe.typed, yes) << keys;
        EXPECT_TRUE(drew_text(r, 430, 199, 7, "_"));
        EXPECT_EQ(r.screen.count(13, 191, 638, 198, 7), 0) << "message line cleared after";
    }
}

// The file list shows up in the trace as "put" lines (column, row, colour, text), unlike the
// "text" lines of the prompts.
std::vector<std::string> puts_of(const kalvemont_test::RunResult& r) { return r.trace_lines("put "); }

TEST(VantorFileList, TwentyFourNamesAPageThenMore) {
    kalvemont_test::ScratchFolder folder;
    for (int i = 1; i <= 30; ++i) {
        char name[16];
        // Zero padding makes alphabetical order the same as numeric order.
        std::snprintf(name, sizeof name, "F%02d.DES", i);
        kalvemont_test::write_file(folder.path() + "/" + name, "x");
    }
    kalvemont_test::write_file(folder.path() + "/OTHER.DAT", "x");
    // "y" asks for the second page and "x" is the key files_entry waits for. Five names go on a
    // row, so the 24 names of a page end in the fourth place of row 11, and MORE takes the fifth
    // at column 60.
    auto r = run_headless(files_entry, "yx");
    auto puts = puts_of(r);
    ASSERT_FALSE(puts.empty());
    EXPECT_EQ(puts.front(), "put 8 7 7 \"     F01.DES\"");
    EXPECT_TRUE(r.trace_has("put 8 8 7 \"     F06.DES\""));
    EXPECT_TRUE(r.trace_has("put 60 11 7 \"***MORE? Y/N\""));
    EXPECT_TRUE(r.trace_has("put 8 7 7 \"     F25.DES\""));
    EXPECT_TRUE(r.trace_has("put 8 8 7 \"     F30.DES\""));
    EXPECT_FALSE(r.trace_has("OTHER"));
    // The screen under the list is back.
    EXPECT_EQ(r.screen.count(50, 46, 572, 90, 0), 523 * 45);

    // After "n" the question is overwritten with twelve blanks, its own length, and the first page
    // stays up.
    r = run_headless(files_entry, "nx");
    EXPECT_TRUE(r.trace_has("put 60 11 7 \"            \""));
    EXPECT_FALSE(r.trace_has("F25.DES"));
}

TEST(VantorFileList, NoFilesLeavesTheBoxEmpty) {
    kalvemont_test::ScratchFolder folder;
    const auto r = run_headless(files_entry, "<Enter>");
    EXPECT_TRUE(puts_of(r).empty());
}

TEST(VantorSmallDigit, FiguresOneToFive) {
    const auto r = run_headless(digits_entry, "");
    // Lit pixels in the box 3 wide and 5 high whose lower left corner is the point given to
    // small_digit. The 5 for figure 1 is a single upright stroke, at x 20 + 1 = 21.
    const int expected[] = {0, 5, 8, 8, 9, 11, 0};
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(r.screen.count(10 + 10 * k, 46, 12 + 10 * k, 50, 7), expected[k]) << k;
    EXPECT_EQ(r.screen.at(21, 46), 7);  // 1: the stroke in the middle
    EXPECT_EQ(r.screen.at(20, 50), 0);
}

}  // namespace
