// The trace a run leaves: one event a line, in order, with its strings escaped.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform_run.h"

namespace {

using namespace pcsim;
using platform_test::run_body;

// Calls and trace lines do not pair one for one. A tone is written when it ends, with its length,
// so sound, delay and nosound give the single line "tone 440 250". The tone begun by sound(1000)
// outlasts closegraph, so its line stands after "mode TEXT".
TEST(PcsimTrace, RecordsEveryKindOfEventInOrderAndTheExitLast) {
    const auto run = run_body([] {
        gotoxy(3, 2);
        // 0x1E is 30 in decimal, the third number of the put line.
        textattr(0x1E);
        cputs("Hi");
        bell();
        sound(440);
        delay(250);
        nosound();
        int driver = EGA, mode = EGALO;
        initgraph(&driver, &mode, "");
        setcolor(LIGHTRED);
        outtextxy(14, 199, "A \"q\" and \\");
        moveto(5, 6);
        outtext("cp");
        // Printer text is traced a line at a time: "second" waits for the next write to end its
        // line. The form feed ends no line and opens the last one as \f, which is traced at the
        // end without a line break.
        printer_write("first line\r\nsecond");
        printer_write(" line\n\fthird, unfinished");
        sound(1000);  // still sounding at the end
        delay(40);
        closegraph();
        return 4;
    });
    EXPECT_EQ(run.trace, (std::vector<std::string>{
                             "put 3 2 30 \"Hi\"",
                             "bell",
                             "tone 440 250",
                             "mode EGALO",
                             "text 14 199 12 \"A \\\"q\\\" and \\\\\"",
                             "text 5 6 12 \"cp\"",
                             "print \"first line\"",
                             "print \"second line\"",
                             "mode TEXT",
                             "tone 1000 40",
                             "print \"\\fthird, unfinished\"",
                             "exit 4",
                         }));
}

TEST(PcsimTrace, ControlBytesAreEscapedAndHighCharactersWrittenAsUnicode) {
    const auto run = run_body([] {
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, "");
        // The count of 8 covers the bytes of the literal, and the NUL is added as a string of its
        // own. The high bytes are code page 437 characters: 0xC9 is ╔ and 0xE3 is π.
        outtextxy(0, 0, std::string("\t\x01\x7F\xC9\xCD\xBB\xE3\xFD", 8) + std::string(1, '\0'));
        return 0;
    });
    // Stops the test here if the text line is missing, since run.trace[1] would then read past the
    // end.
    ASSERT_GE(run.trace.size(), 2u);
    EXPECT_EQ(run.trace[1], "text 0 0 15 \"\\t\\x01\\x7F╔═╗π²\\x00\"");
}

TEST(PcsimTrace, ModeChangesNameTheMode) {
    const auto run = run_body([] {
        int driver = CGA, mode = CGAHI;
        initgraph(&driver, &mode, "");
        driver = VGA;
        mode = VGAHI;
        initgraph(&driver, &mode, "");
        closegraph();
        closegraph();  // already in text mode: nothing
        return 0;
    });
    EXPECT_EQ(run.trace, (std::vector<std::string>{"mode CGAHI", "mode VGAHI", "mode TEXT", "exit 0"}));
}

}  // namespace

namespace {

// Runs a program of a few lines headless with the outputs given; its status.
int run_with_outputs(const std::string& trace, const std::string& script) {
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.keys = script;
    settings.trace_path = trace;
    std::string name = "program";
    char* argv[] = {name.data(), nullptr};
    return pcsim::run_program(
        settings,
        [](int, char**) {
            pcsim::cputs("hello");
            pcsim::getch();
            return 0;
        },
        1, argv);
}

TEST(PcsimTrace, AnOutputThatCannotBeWrittenEndsTheRunWithStatus2) {
    // Declared first, so that the relative names below land in a temporary folder that goes away
    // with the test.
    kalvemont_test::ScratchFolder folder;
    // The plain run gives 0, so a 2 below comes from the output and not from the program.
    EXPECT_EQ(run_with_outputs("trace.txt", "x"), 0);
    // A full disk under the trace; a script's screenshot into a folder that is not there.
    EXPECT_EQ(run_with_outputs("/dev/full", "x"), 2);
    EXPECT_EQ(run_with_outputs("trace.txt", "<shot no/such/folder/shot.png>x"), 2);
    EXPECT_EQ(run_with_outputs("trace.txt", "<shot shot.png>x"), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file("shot.png"));
}

}  // namespace
