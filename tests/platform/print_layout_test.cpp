// How a printout stands on paper: overprinted characters and underlines in a line, and the
// lines on pages (length, width, form feeds).
#include <gtest/gtest.h>

#include "printing/pages.h"
#include "printing/print_head.h"

namespace {

using pcsim::detail::PageLayout;
using pcsim::detail::PaperFeed;
using pcsim::detail::PrintHead;
using pcsim::detail::PrintLine;
using pcsim::detail::PrintPage;

// The lines of a printout as text, each with a second string marking underlined cells.
struct Lines : PaperFeed {
    std::vector<std::string> text, underlined;
    int form_feeds = 0;
    void line(const PrintLine& cells) override {
        std::string t, u;
        for (const auto& c : cells) {
            t += static_cast<char>(c.code);
            u += c.underline ? '^' : ' ';
        }
        while (!u.empty() && u.back() == ' ') u.pop_back();
        text.push_back(t);
        underlined.push_back(u);
    }
    void form_feed() override { ++form_feeds; }
};

Lines printed(const std::string& bytes) {
    Lines lines;
    PrintHead head;
    head.feed(bytes, lines);
    head.finish(lines);
    return lines;
}

TEST(PcsimPrintHead, OverprintingShowsTheCharacterAndUnderlinesIt) {
    struct Case {
        const char* bytes;
        const char* text;
        const char* underlined;
    };
    const Case cases[] = {
        {"     Lab\r   _____", "     Lab", "   ^^^^^"},      // a header underlined, blanks too
        {"Name: ____\r      Jo", "Name: Jo__", "      ^^"},  // text typed over underscores
        {"A\b_B\b_", "AB", "^^"},                            // underlined by backspacing
        {"B\bB", "B", ""},                                   // struck twice: bold, one character
        {"____\r    X", "____X", ""},                        // blanks take nothing away
        {"a_b", "a_b", ""},                                  // an underscore of its own
        {"ab\tc", "ab      c", ""},                          // tab stops every 8 columns
        {"x\x1b\x07y\x7f", "xy", ""},                        // other control codes print nothing
        {"one\r\n", "one", ""},
    };
    for (const Case& c : cases) {
        const Lines lines = printed(c.bytes);
        ASSERT_EQ(lines.text.size(), 1u) << c.bytes;
        EXPECT_EQ(lines.text[0], c.text) << c.bytes;
        EXPECT_EQ(lines.underlined[0], c.underlined) << c.bytes;
    }
}

TEST(PcsimPrintHead, LineAndFormFeedsMoveThePaper) {
    const Lines lines = printed("a\nb\r\n\r\nc\fd\r\f");
    EXPECT_EQ(lines.text, (std::vector<std::string>{"a", "b", "", "c", "d"}));
    EXPECT_EQ(lines.form_feeds, 2);
    EXPECT_TRUE(printed("").text.empty());
    EXPECT_TRUE(printed("\r").text.empty());  // the head moved, nothing was printed
}

std::vector<PrintPage> pages_of(const std::string& bytes) {
    PageLayout layout;
    PrintHead head;
    head.feed(bytes, layout);
    head.finish(layout);
    return layout.finish();
}

std::string lines(int n, const std::string& text = "x") {
    std::string s;
    for (int i = 0; i < n; ++i) s += text + "\r\n";
    return s;
}

TEST(PcsimPageLayout, PagesOfSixtySixLinesOfEightyColumns) {
    struct Case {
        std::string bytes;
        std::vector<size_t> lines_per_page;
    };
    const Case cases[] = {
        {lines(66), {66}},
        {lines(67), {66, 1}},
        {lines(66) + "\f", {66}},                     // the closing form feed of a full page
        {lines(3) + "\r\f", {3}},                     // no empty last sheet
        {"\f" + lines(2), {2}},                       // at the top of a form already
        {lines(2) + "\f\f" + lines(1), {2, 0, 1}},    // a blank sheet asked for
        {std::string(170, 'w') + "\r\n", {3}},        // 80 + 80 + 10
        {lines(65) + std::string(81, 'w'), {66, 1}},  // a wrapped line goes on the next sheet
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<size_t> got;
        for (const PrintPage& p : pages_of(c.bytes)) got.push_back(p.lines.size());
        EXPECT_EQ(got, c.lines_per_page) << c.bytes.size() << " bytes";
    }
    const auto wrapped = pages_of(std::string(80, 'a') + "bc\r\n");
    ASSERT_EQ(wrapped[0].lines.size(), 2u);
    EXPECT_EQ(wrapped[0].lines[0].size(), 80u);
    EXPECT_EQ(wrapped[0].lines[1].size(), 2u);
    EXPECT_EQ(wrapped[0].lines[1][0].code, 'b');
}

}  // namespace
