/*
 * Checks code page 437 text in both directions: whole strings go to UTF-8 through cp437_to_utf8,
 * and the way back reads one character with next_utf8 and looks it up with unicode_to_cp437.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "formats/cp437.h"

namespace {

TEST(FormatsCp437, TextOfTheFilesAsUtf8) {
    EXPECT_EQ(formats::cp437_to_utf8("Y1"), "Y1");
    EXPECT_EQ(formats::cp437_to_utf8("T\xF8"), "T\xC2\xB0");              // degree sign
    EXPECT_EQ(formats::cp437_to_utf8("\x82t\xE9"), "\xC3\xA9t\xCE\x98");  // e acute, capital theta
    EXPECT_EQ(formats::cp437_to_utf8("\xE0\xE1"), "\xCE\xB1\xC3\x9F");    // alpha, sharp s
    // Byte 0 turns into a space; the explicit length 2 keeps it from ending the string.
    EXPECT_EQ(formats::cp437_to_utf8(std::string("\0\x01", 2)), " \xE2\x98\xBA");
}

TEST(FormatsCp437, EveryByteButZeroComesBackThroughUtf8) {
    // Starts at 1 because byte 0 becomes a space and would come back as 0x20.
    for (int c = 1; c < 256; ++c) {
        const std::string utf8 = formats::cp437_to_utf8(std::string(1, static_cast<char>(c)));
        size_t pos = 0;
        char32_t ch = 0;
        ASSERT_TRUE(formats::next_utf8(utf8, pos, &ch)) << c;
        EXPECT_EQ(pos, utf8.size()) << c;
        uint8_t code = 0;
        ASSERT_TRUE(formats::unicode_to_cp437(ch, &code)) << c;
        EXPECT_EQ(code, c);
    }
}

TEST(FormatsCp437, MalformedUtf8AndCharactersOutsideThePage) {
    const std::string bad[] = {"\x80", "\xC3", "\xE2\x98", "\xFF", "\xC3("};
    for (const std::string& text : bad) {
        size_t pos = 0;
        char32_t ch = 0;
        EXPECT_FALSE(formats::next_utf8(text, pos, &ch)) << text;
        // A failed read leaves pos where it was.
        EXPECT_EQ(pos, 0u);
    }
    uint8_t code = 0;
    EXPECT_FALSE(formats::unicode_to_cp437(U'\u20AC', &code));  // the euro sign came later
}

}  // namespace
