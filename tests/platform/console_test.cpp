// The text console: put events, the cursor, line ends and scrolling, clreol, attributes, the
// text dump and the rendered text screen, and console output over graphics.
#include <gtest/gtest.h>

#include "platform_run.h"

namespace {

using namespace pcsim;
using platform_test::bounding_box;
using platform_test::Box;
using platform_test::run_body;

// Runs short bodies that write to the console of 80 columns by 25 rows, then checks the traced
// events, the rows of text and the rendered pixels. Cursor positions and attributes are read
// inside the body, while the machine is running, and stored in captured variables. Columns and
// rows count from 1 in the console calls but from 0 in the text rows afterwards, so row 3 is found
// in run.text[2].
TEST(PcsimConsole, OutputIsTracedAsOneEventARunOfCells) {
    const auto run = run_body([] {
        gotoxy(5, 3);
        textattr(0x1E);
        cputs("Hi");
        cputs("ab\ncd");  // a line end starts a new event on the next row
        gotoxy(78, 10);
        textcolor(RED);
        cputs("wrap");  // past column 80: continues on the next row
        putch('x');
        cprintf("%d-%s", 42, "z");
        return 0;
    });
    // An event gives column, row, attribute in decimal and text. 0x1E is 30; red then replaces
    // only the foreground, which makes 0x14, or 20. Each call starts its own event even where it
    // continues the last one, as "ab" does at column 7.
    EXPECT_EQ(run.trace_lines("put "), (std::vector<std::string>{
                                           "put 5 3 30 \"Hi\"",
                                           "put 7 3 30 \"ab\"",
                                           "put 1 4 30 \"cd\"",
                                           "put 78 10 20 \"wra\"",
                                           "put 1 11 20 \"p\"",
                                           "put 2 11 20 \"x\"",
                                           "put 3 11 20 \"42-z\"",
                                       }));
    EXPECT_EQ(run.text[2], "    Hiab");
    EXPECT_EQ(run.text[3], "cd");
    // Column 78 is index 77, so only three letters fit before the row ends.
    EXPECT_EQ(run.text[9].substr(77), "wra");
    EXPECT_EQ(run.text[10], "px42-z");
}

TEST(PcsimConsole, CursorMovesAndControlCharacters) {
    std::vector<int> where;
    const auto run = run_body([&] {
        cputs("abc\rX");  // carriage return: back to column 1
        where.push_back(wherex());
        // From column 2 the first backspace goes to column 1 and the second stays there. Y then
        // replaces X, and the cursor is at column 2 again.
        cputs("\b\bY");  // backspace only moves (and not past column 1)
        gotoxy(81, 1);   // off the screen: ignored
        // One coordinate out of range cancels the whole move: the column does not become 10
        // either, so 2 and 1 are read next.
        gotoxy(10, 26);
        where.push_back(wherex());
        where.push_back(wherey());
        gotoxy(80, 25);
        where.push_back(wherex());
        where.push_back(wherey());
        putch(7);  // the bell, nothing written
        return 0;
    });
    EXPECT_EQ(where, (std::vector<int>{2, 2, 1, 80, 25}));
    EXPECT_EQ(run.text[0], "Ybc");
    EXPECT_EQ(run.text[24], "");
    EXPECT_EQ(run.trace_lines("bell").size(), 1u);
}

TEST(PcsimConsole, WritingPastTheLastRowScrollsWithTheCurrentAttribute) {
    uint8_t new_row_attr = 0, moved_attr = 0;
    const auto run = run_body([&] {
        textattr(0x1F);
        cputs("first\n");
        for (int i = 2; i <= 26; ++i) cprintf("line %d\n", i);
        moved_attr = console_attr(1, 1);  // "line 3" carried its attribute up
        textattr(0x40);
        cputs("\n");
        new_row_attr = console_attr(1, 25);
        return 0;
    });
    ASSERT_EQ(run.text.size(), 25u);
    EXPECT_EQ(run.text[0], "line 4");
    EXPECT_EQ(run.text[22], "line 26");
    EXPECT_EQ(run.text[23], "");
    EXPECT_EQ(moved_attr, 0x1F);
    EXPECT_EQ(new_row_attr, 0x40);
}

TEST(PcsimConsole, TheLastCellOfTheScreenScrollsWhenWritten) {
    const auto run = run_body([] {
        gotoxy(1, 1);
        cputs("top");
        gotoxy(80, 25);
        // The scroll comes at once and not with the next character: "top" is pushed off the screen
        // and z ends on row 24.
        putch('z');
        return 0;
    });
    EXPECT_EQ(run.text[0], "");
    EXPECT_EQ(run.text[23], std::string(79, ' ') + "z");
}

TEST(PcsimConsole, ClreolClearsFromTheCursorWithTheCurrentBackground) {
    std::vector<int> attrs, chars;
    int column = 0;
    const auto run = run_body([&] {
        gotoxy(1, 5);
        // Filling all 80 columns moves the cursor to row 6, so it must be placed on row 5 again
        // before clearing.
        cputs(std::string(80, 'x'));
        gotoxy(10, 5);
        textattr(0x07);
        textbackground(BLUE);
        clreol();
        column = wherex();
        for (int c : {9, 10, 80}) {
            chars.push_back(console_char(c, 5));
            attrs.push_back(console_attr(c, 5));
        }
        return 0;
    });
    EXPECT_EQ(run.text[4], std::string(9, 'x'));
    EXPECT_EQ(column, 10);
    EXPECT_EQ(chars, (std::vector<int>{'x', ' ', ' '}));
    // Column 9 keeps its old attribute. Clearing begins at the cursor's own column, 10, and gives
    // the cells blue (1) behind light grey (7), 0x17.
    EXPECT_EQ(attrs, (std::vector<int>{0x07, 0x17, 0x17}));
}

TEST(PcsimConsole, AttributesCombineColourBackgroundAndBlink) {
    std::vector<int> attrs;
    run_body([&] {
        textcolor(YELLOW);
        textbackground(RED);
        attrs.push_back(gettextattr());
        // Blink is the top bit: white on red is 0x4F, and with 0x80 added 0xCF.
        textcolor(WHITE + BLINK);
        attrs.push_back(gettextattr());
        // The value 15 is cut to 7, giving 0x70. Blink and the white foreground stay, so the whole
        // is 0xFF.
        textbackground(LIGHTGRAY + 8);  // backgrounds have three bits
        attrs.push_back(gettextattr());
        textattr(0x2A);
        attrs.push_back(gettextattr());
        return 0;
    });
    EXPECT_EQ(attrs, (std::vector<int>{0x4E, 0xCF, 0xFF, 0x2A}));
}

TEST(PcsimConsole, ClrscrFillsWithTheAttributeAndHomesTheCursor) {
    std::vector<int> seen;
    run_body([&] {
        gotoxy(20, 20);
        textattr(0x3F);
        clrscr();
        seen = {wherex(), wherey(), console_attr(1, 1), console_attr(80, 25), console_char(40, 12)};
        return 0;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 0x3F, 0x3F, ' '}));
}

TEST(PcsimConsole, TextDumpIsUtf8WithBoxCharactersAndNoTrailingBlanks) {
    const auto run = run_body([] {
        // The three blanks at the end must not appear in the dump.
        cputs("\xC9\xCD\xCD\xBB   \n");
        cputs("\xBA\xB0\xDB\xBA\n");
        // A hex escape takes in every hex digit that follows it, so a letter from a to f directly
        // after one would change the character; r and the blanks do not.
        cputs("\xC8\xCD\xCD\xBC caf\x82 \xE3r\xFD \x10\n");
        return 0;
    });
    ASSERT_EQ(run.text.size(), 25u);
    EXPECT_EQ(run.text[0], "╔══╗");
    EXPECT_EQ(run.text[1], "║░█║");
    EXPECT_EQ(run.text[2], "╚══╝ café πr² ►");
    for (int row = 3; row < 25; ++row) EXPECT_EQ(run.text[row], "") << row;
}

TEST(PcsimConsole, TheTextScreenIsRenderedWithTheFontAt640By400) {
    const auto run = run_body([] {
        gotoxy(3, 2);
        textattr(0x4E);  // yellow on red
        putch(0xDB);     // a full block: every pixel in the foreground
        putch(' ');
        return 0;
    });
    const auto& s = run.screen;
    ASSERT_EQ(s.width, 640);
    ASSERT_EQ(s.height, 400);
    EXPECT_EQ(bounding_box(s, YELLOW), (Box{16, 16, 23, 31}));  // 8 x 8, each row shown twice
    EXPECT_EQ(bounding_box(s, RED), (Box{24, 16, 31, 31}));
    EXPECT_EQ(s.palette[YELLOW], (std::array<uint8_t, 3>{255, 255, 85}));
}

TEST(PcsimConsole, OutputInAGraphicsModeIsDrawnOnTheTextGrid) {
    const auto run = run_body([] {
        int driver = EGA, mode = EGALO;
        initgraph(&driver, &mode, "");
        setfillstyle(SOLID_FILL, BLUE);
        // The blue ground makes the cleared cell visible, as black would not stand out on an empty
        // screen.
        bar(0, 0, 639, 199);
        gotoxy(3, 2);
        textcolor(LIGHTGREEN);
        putch(0xDB);
        putch(' ');  // drawn opaquely: the cell is cleared to black
        return 0;
    });
    const auto& s = run.screen;
    EXPECT_EQ(bounding_box(s, LIGHTGREEN), (Box{16, 8, 23, 15}));
    EXPECT_EQ(bounding_box(s, BLACK), (Box{24, 8, 31, 15}));
    EXPECT_EQ(run.trace_lines("put "), (std::vector<std::string>{"put 3 2 10 \"█\"", "put 4 2 10 \" \""}));
}

TEST(PcsimConsole, ClosegraphReturnsToAClearedTextScreen) {
    const auto run = run_body([] {
        cputs("before");
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, "");
        closegraph();
        cputs("after");
        return 0;
    });
    // The text stands on the first row, so the cursor was sent home as well as the screen cleared.
    EXPECT_EQ(run.text[0], "after");
    // The height is the text screen's 400 lines again, not the 480 of the graphics mode.
    EXPECT_EQ(run.screen.height, 400);
}

}  // namespace
