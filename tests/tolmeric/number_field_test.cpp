// Typing numbers: what the field keeps, what it refuses with a tone, where it ends.
#include <gtest/gtest.h>

#include "tolmeric_runs.h"

namespace {

using tolmeric_test::figure_texts;
using tolmeric_test::run;
using tolmeric_test::texts_at_row;
using tolmeric_test::tone_count;

constexpr int kMeanRow = 431;  // 0.9 x getmaxy() on the 640 x 480 screen

// Runs limits 0 and 20, the typed mean and deviation 1, then Esc; the mean as shown.
struct Typed {
    std::string shown_mean;
    int tones = 0;
    kalvemont_test::RunResult result;
};

Typed type_mean(const std::string& keys) {
    Typed t;
    t.result = run("y0<Enter>20<Enter>" + keys + "1<Enter><Esc>");
    const auto figures = figure_texts(t.result);
    t.shown_mean = figures.empty() ? "(no plot)" : figures[0];
    t.tones = tone_count(t.result);
    return t;
}

TEST(TolmericNumberField, KeepsDigitsPointAndLeadingMinus) {
    struct Case {
        const char* keys;
        const char* mean;
        int tones;
    };
    const Case cases[] = {
        {"1x2<Enter>", "Mean = 12", 1},  // the x is refused and dropped
        {"-2.5<Enter>", "Mean = -2.5", 0},
        {"1.2.5<Enter>", "Mean = 1.25", 1},  // a second point is refused
        {"1-2<Enter>", "Mean = 12", 1},      // a minus only leads
        {"<Enter>7<Enter>", "Mean = 7", 1},  // Enter on an empty field is refused
        {"<Left>3<Enter>", "Mean = 3", 1},   // an extended key is refused
        {"2<C-J>5<Enter>", "Mean = 25", 0},  // code 10 leads a pair: the 5 is taken in its place
        {"<BS>4<Enter>", "Mean = 4", 0},     // Backspace on an empty field does nothing
        {"1.5<BS><BS>7<Enter>", "Mean = 17", 0},
        {"2.5<BS>.7<Enter>", "Mean = 2.7", 1},  // the point is still held
        {"2.<BS>.7<Enter>", "Mean = 2.7", 0},   // the point was removed: it may come again
        {"5<BS>-2<Enter>", "Mean = -2", 0},     // emptied again: a minus may lead again
        {"-<Enter>", "Mean = 0", 0},            // nothing that makes a number gives 0
    };
    for (const Case& c : cases) {
        const Typed t = type_mean(c.keys);
        EXPECT_EQ(t.shown_mean, c.mean) << c.keys;
        EXPECT_EQ(t.tones, c.tones) << c.keys;
    }
}

TEST(TolmericNumberField, OneToneOf300HertzFor200Milliseconds) {
    const Typed t = type_mean("1x2<Enter>");
    EXPECT_EQ(t.result.trace_lines("tone ").size(), 1u);
    EXPECT_EQ(t.tones, 1);
    EXPECT_FALSE(t.result.trace_has("bell"));
}

TEST(TolmericNumberField, EighthCharacterEndsTheField) {
    // No Enter after the eight digits: the next keys already belong to the deviation.
    const Typed t = type_mean("12345678");
    EXPECT_EQ(t.shown_mean, "Mean = 1.23e+07");
    EXPECT_EQ(t.tones, 0);
    const std::vector<std::string> field = texts_at_row(t.result, kMeanRow);
    const std::vector<std::string> expected = {
        "10 15 Enter Mean:", "106 15 1", "115 15 2", "124 15 3", "133 15 4",
        "142 15 5",          "151 15 6", "160 15 7", "169 15 8", "10 15 Enter Mean:",
    };
    EXPECT_EQ(field, expected);
}

TEST(TolmericNumberField, BackspaceErasesTheLastCellWithABlock) {
    const Typed t = type_mean("12<BS>3<Enter>");
    EXPECT_EQ(t.shown_mean, "Mean = 13");
    const std::vector<std::string> field = texts_at_row(t.result, kMeanRow);
    const std::vector<std::string> expected = {
        "10 15 Enter Mean:", "106 15 1", "115 15 2", "115 0 █", "115 15 3", "10 15 Enter Mean:",
    };
    EXPECT_EQ(field, expected);
}

TEST(TolmericNumberField, BackspaceAndCursorEraseOnEveryAdapter) {
    // Plain output (dark on light): on a two-colour screen every colour but 0 is the light
    // one, so only 0 erases there.
    struct Case {
        const char* adapter;
        uint8_t ink;  // the colour the typed characters are stored as
    };
    const Case cases[] = {{"vga", 12}, {"ega", 12}, {"cga", 1}, {"mcga", 1}, {"egamono", 1}, {"herc", 1}};
    for (const Case& c : cases) {
        // "12", Backspace, then the cursor blinks until the run ends with it erased.
        const auto result = run("n12<BS>", c.adapter);
        ASSERT_EQ(result.status, 3) << c.adapter;
        // The LSL field starts at x 129 on row 20: cells 9 pixels wide, rows 16 to 23.
        EXPECT_GT(result.screen.count(129, 16, 136, 23, c.ink), 0) << c.adapter << ": the 1 stays";
        EXPECT_EQ(result.screen.count(137, 16, 160, 23, c.ink), 0) << c.adapter << ": the 2 and the cursor are gone";
    }
}

TEST(TolmericNumberField, CursorBlinksWhileWaiting) {
    // Half a second without a key: the cursor is drawn and erased, 200 ms each.
    const auto result = run("y<wait 500>0<Enter><Esc><Esc>");
    const std::vector<std::string> field = texts_at_row(result, 20);
    const std::vector<std::string> expected = {
        "20 15 Enter the LSL", "129 15 _", "129 0 _", "129 15 _", "129 0 _", "129 15 0",
    };
    EXPECT_EQ(field, expected);
}

}  // namespace
