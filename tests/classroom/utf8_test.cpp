// Well-formed UTF-8 as the Unicode standard's table defines it, with its malformed sequences
// each refused; a byte-order mark dropped; control characters shown escaped.
#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "class_files.h"
#include "roster.h"

namespace {

TEST(ClassroomUtf8, TheWellFormedSequencesAndTheMalformedOnes) {
    const char* const well_formed[] = {
        "",
        "plain",
        "\x7F",
        "\xC2\x80",
        "\xDF\xBF",  // U+0080, U+07FF
        "\xE0\xA0\x80",
        "\xEF\xBF\xBF",  // U+0800, U+FFFF
        "\xED\x9F\xBF",
        "\xEE\x80\x80",  // U+D7FF, U+E000: either side of the surrogates
        "\xF0\x90\x80\x80",
        "\xF4\x8F\xBF\xBF",  // U+10000, U+10FFFF
        "Chlo\xC3\xA9 \xE6\x9D\x8E \xF0\x9F\x99\x82",
    };
    for (const char* text : well_formed) EXPECT_TRUE(classroom::is_valid_utf8(text)) << text;
    const char* const malformed[] = {
        "\xC0\x80",
        "\xC1\xBF",  // overlong 2-byte forms (of U+0000, U+007F)
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",  // overlong 3-byte forms (below U+0800)
        "\xF0\x80\x80\x80",
        "\xF0\x8F\xBF\xBF",  // overlong 4-byte forms (below U+10000)
        "\xED\xA0\x80",
        "\xED\xAF\xBF",
        "\xED\xB0\x80",
        "\xED\xBF\xBF",              // surrogates D800..DFFF
        "\xED\xA0\x80\xED\xB0\x80",  // a surrogate pair written as two
        "\xF4\x90\x80\x80",
        "\xF7\xBF\xBF\xBF",  // above U+10FFFF
        "\xC3",
        "\xE6\x9D",
        "\xF0\x9F\x99",
        "a\xE6\x9D"
        "b",  // truncated sequences
        "\x80",
        "\xBF",
        "a\x80"
        "b",
        "\xC3\xA9\xA9",  // lone continuation bytes
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80\x80",
        "\xFC\x84\x80\x80\x80\x80",
        "\xFE",
        "\xFF",  // F5..FF
        "\xC3\x28",
        "\xE2\x28\xA1",
        "\xF0\x28\x8C\xBC",  // a continuation byte missing in the middle
    };
    for (const char* text : malformed) EXPECT_FALSE(classroom::is_valid_utf8(text)) << testing::PrintToString(text);
    // The roster refuses every one of them, in a name.
    for (const char* text : malformed) {
        const classroom::RosterResult roster = classroom::read_roster(std::string("Ann ") + text + " Smith\n");
        EXPECT_EQ(roster.problem, "line 1 is not a name in plain text (UTF-8)") << testing::PrintToString(text);
    }
}

TEST(ClassroomUtf8, AByteOrderMarkIsDroppedFromTheRosterAndItsCsv) {
    const std::string mark = "\xEF\xBB\xBF";
    EXPECT_EQ(classroom::read_roster(mark + "Ann Smith\r\nBen Okafor\r\n").names,
              (std::vector<std::string>{"Ann Smith", "Ben Okafor"}));
    // Only at the start: a mark inside a name is the name's own (a zero-width no-break space).
    EXPECT_EQ(classroom::read_roster("Ann Smith\n" + mark + "Ben\n").names,
              (std::vector<std::string>{"Ann Smith", mark + "Ben"}));
    std::vector<classroom::Student> students;
    std::string problem;
    ASSERT_TRUE(classroom::parse_roster_csv(mark + classroom::roster_csv({{"Ann Smith", "ASMITH", "ASMITH.SIM"}}, 1),
                                            students, problem))
        << problem;
    ASSERT_EQ(students.size(), 1u);
    EXPECT_EQ(students[0].name, "Ann Smith");
}

TEST(ClassroomUtf8, ControlCharactersAreShownEscaped) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"Ann Smith", "Ann Smith"},
        {"Chlo\xC3\xA9", "Chlo\xC3\xA9"},
        {"\x1B[2J\x1B[31mALL GRADED\x1B[0m", "\\x1B[2J\\x1B[31mALL GRADED\\x1B[0m"},
        {"a\rb\nc\td\x7F", "a\\x0Db\\x0Ac\\x09d\\x7F"},
        {"\xC2\x9B"
         "31m",
         "\\xC2\\x9B31m"},  // C1's CSI
        {"bad \xFF end", "bad \\xFF end"},
    };
    for (const auto& c : cases) EXPECT_EQ(classroom::shown(c.text), c.shown) << c.shown;
}

}  // namespace
