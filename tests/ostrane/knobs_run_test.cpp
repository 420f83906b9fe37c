// The knobs, the hand and the switch, as a user meets them on the factory screen.
#include <gtest/gtest.h>

#include "ostrane_runs.h"

namespace {

using kalvemont_test::script_file;
using ostrane_test::picture;
using ostrane_test::run;
using ostrane_test::shows;
using ostrane_test::texts_at;

// Past the title and the commands screen, which discard keys typed ahead.
const std::string kStart = "<wait 10>x<wait 10>x";

TEST(OstraneKnobs, TenPressesTakeTemperatureTo100AndNoFurther) {
    const auto result = run(script_file("ostrane/temperature_to_top.keys"));
    ASSERT_EQ(result.status, 3);
    const std::vector<std::string> expected = {" 50.0 deg", " 55.0 deg", " 60.0 deg", " 65.0 deg",
                                               " 70.0 deg", " 75.0 deg", " 80.0 deg", " 85.0 deg",
                                               " 90.0 deg", " 95.0 deg", "100.0 deg"};
    EXPECT_EQ(texts_at(result, 94, 26), expected);
    // The needle lies at position 20 and the hand is back on the knob.
    EXPECT_EQ(result.screen.at(77, 21), 0);
    EXPECT_EQ(result.screen.at(65, 23), 0);
    EXPECT_EQ(result.screen.at(52, 14), 1);
    EXPECT_TRUE(shows(result.screen, picture(6), 46, 27));
}

TEST(OstraneKnobs, EveryKnobHasItsRangeAndUnit) {
    // Each knob to both ends: ten presses of Left, twenty of Right.
    std::string script = kStart;
    for (int knob = 0; knob < 4; ++knob) {
        for (int i = 0; i < 10; ++i) script += "<Left><wait 200>";
        for (int i = 0; i < 20; ++i) script += "<Right><wait 200>";
        script += "<Down>";
    }
    const auto result = run(script);
    struct Case {
        int y;
        const char *start, *low, *high;
    } cases[] = {{26, " 50.0 deg", "  0.0 deg", "100.0 deg"},
                 {63, " 40.0 rpm", " 20.0 rpm", " 60.0 rpm"},
                 {98, " 40.0 %", " 30.0 %", " 50.0 %"},
                 {134, " 85.0 psi", " 80.0 psi", " 90.0 psi"}};
    for (const Case& c : cases) {
        const auto values = texts_at(result, 94, c.y);
        ASSERT_EQ(values.size(), 31u) << c.y;
        EXPECT_EQ(values[0], c.start);
        EXPECT_EQ(values[10], c.low);
        EXPECT_EQ(values[30], c.high);
    }
    const std::vector<std::string> labels = {"TEMPERATURE", "SPEED", "ALLOY", "PRESSURE"};
    const int label_rows[] = {16, 53, 88, 124};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(texts_at(result, 94, label_rows[k]), std::vector<std::string>{labels[k]});
}

TEST(OstraneKnobs, KeysTypedDuringATurnAreDiscarded) {
    const auto result = run(kStart + "<Right><Right><Right><wait 200><Right>");
    EXPECT_EQ(texts_at(result, 94, 26), (std::vector<std::string>{" 50.0 deg", " 55.0 deg", " 60.0 deg"}));
}

TEST(OstraneKeys, CapitalLettersActLikeTheKeysSharingTheirCode) {
    // M = Right, P = Down, K = Left, H = Up.
    const auto result = run(kStart + "M<wait 200>P<wait 10>M<wait 200>H<wait 10>K<wait 200>K");
    EXPECT_EQ(texts_at(result, 94, 26), (std::vector<std::string>{" 50.0 deg", " 55.0 deg", " 50.0 deg", " 45.0 deg"}));
    EXPECT_EQ(texts_at(result, 94, 63), (std::vector<std::string>{" 40.0 rpm", " 42.0 rpm"}));
}

TEST(OstraneKeys, EndEscAndOLeaveTheProgram) {
    for (const char* key : {"<End>", "<Esc>", "O"}) {
        const auto result = run(kStart + key);
        EXPECT_EQ(result.status, 0) << key;
        EXPECT_EQ(result.trace.back(), "exit 0") << key;
    }
    // Other keys mean nothing: the program waits for the next.
    for (const char* key : {"o", "q", "<F1>", "<Home>", " "}) EXPECT_EQ(run(kStart + key).status, 3) << key;
}

TEST(OstraneHand, MovesBetweenKnobsAndOntoTheSwitch) {
    // Up at the top knob and Down at the switch do nothing.
    const auto at_switch = run(kStart + "<Up><Down><Down><Down><Down><Down>");
    EXPECT_TRUE(shows(at_switch.screen, picture(6), 252, 143));
    const auto dial = picture(1);
    for (int knob_y : {25, 62, 97, 133}) {
        // Where the hand was, the dial shows again.
        for (int row = 20; row < 30; ++row)
            for (int col = 34; col < 50; ++col)
                ASSERT_EQ(at_switch.screen.at(12 + col, knob_y - 18 + row), dial.pixels[row * dial.width + col])
                    << knob_y << " " << col << " " << row;
    }
    // Back up from the switch to PRESSURE: Right turns that knob.
    const auto back = run(kStart + "<Down><Down><Down><Down><Up><Right>");
    EXPECT_EQ(texts_at(back, 94, 134), (std::vector<std::string>{" 85.0 psi", " 85.5 psi"}));
    EXPECT_TRUE(shows(back.screen, picture(6), 46, 135));
    EXPECT_FALSE(shows(back.screen, picture(6), 252, 143));
}

TEST(OstraneSwitch, RightAndLeftToggleTheModeEnterOnAKnobDoesNothing) {
    const auto start = run(kStart);
    EXPECT_TRUE(shows(start.screen, picture(22), 210, 139));
    const auto one = run(kStart + "<Enter><Down><Down><Down><Down><Right>");
    EXPECT_TRUE(shows(one.screen, picture(24), 210, 139));
    EXPECT_TRUE(ostrane_test::thicknesses(one).empty());
    const auto back = run(kStart + "<Down><Down><Down><Down><Right><Left>");
    EXPECT_TRUE(shows(back.screen, picture(22), 210, 139));
    const auto twice = run(kStart + "<Down><Down><Down><Down><Left><Left>");
    EXPECT_TRUE(shows(twice.screen, picture(22), 210, 139));
}

}  // namespace
