// Key scripts as a program reads them: what each piece of script text types, and the
// scripts the layer refuses before the program starts.
#include <gtest/gtest.h>

#include <vector>

#include "platform_run.h"

namespace {

using platform_test::run_body;

// The bytes a program reading with getch gets from a script (until the script runs out).
std::vector<int> typed_bytes(const std::string& script, int* status = nullptr) {
    std::vector<int> bytes;
    const auto run = run_body(
        [&]() -> int {
            for (;;) bytes.push_back(pcsim::getch());
        },
        script);
    if (status) *status = run.status;
    return bytes;
}

struct ScriptCase {
    const char* script;
    std::vector<int> bytes;
};

TEST(PcsimKeyScript, EachPieceTypesItsBytes) {
    const ScriptCase cases[] = {
        {"ab 1", {'a', 'b', ' ', '1'}},
        {"a\nb\r\nc\n", {'a', 'b', 'c'}},  // line ends are ignored
        {"# a comment\nx\n#another\n", {'x'}},
        {"x # not a comment", {'x', ' ', '#', ' ', 'n', 'o', 't', ' ', 'a', ' ', 'c', 'o', 'm', 'm', 'e', 'n', 't'}},
        {" #x", {' ', '#', 'x'}},
        {"<Enter><Esc><Tab><S-Tab><BS><Space>", {13, 27, 9, 0, 15, 8, 32}},
        {"<Del><Ins><Home><End><PgUp><PgDn>", {0, 83, 0, 82, 0, 71, 0, 79, 0, 73, 0, 81}},
        {"<Up><Down><Left><Right>", {0, 72, 0, 80, 0, 75, 0, 77}},
        {"<F1><F2><F9><F10>", {0, 59, 0, 60, 0, 67, 0, 68}},
        {"<C-A><C-Z><c-m>", {1, 26, 13}},
        {"<enter><ESC><f5><pgdn>", {13, 27, 0, 63, 0, 81}},  // names without regard to case
        {"<lt>x>", {'<', 'x', '>'}},
        {"<x 0><x 65><x 255>", {0, 65, 255}},
        {"\xC3\xA9\xE2\x94\x82\xE2\x95\x94\xC2\xB0", {130, 179, 201, 248}},  // é │ ╔ ° as code page 437
        {"a\tb", {'a', 9, 'b'}},
        {"<wait 10>a<wait 0>b", {'a', 'b'}},
        {"", {}},
    };
    for (const ScriptCase& c : cases) {
        int status = 0;
        EXPECT_EQ(typed_bytes(c.script, &status), c.bytes) << "script: " << c.script;
        EXPECT_EQ(status, 3) << "script: " << c.script;
    }
}

TEST(PcsimKeyScript, FaultyScriptsStopTheRunBeforeTheProgramStarts) {
    const char* const faulty[] = {
        "<Nope>",       "<wait>", "<wait x>",  "<wait -5>a",  "<x 256>", "<x>", "abc<Enter", "a<wait 5x>",
        "\xE2\x82\xAC", "\xFF",   "<click 1>", "<press a b>", "<shot>",  "<>",  "<F11>",     "<C-1>",
    };
    for (const char* script : faulty) {
        bool started = false;
        const auto run = run_body(
            [&] {
                started = true;
                return 0;
            },
            script);
        EXPECT_EQ(run.status, 2) << "script: " << script;
        EXPECT_FALSE(started) << "script: " << script;
    }
}

TEST(PcsimKeyScript, ExtendedKeysArriveAsZeroThenTheScanCode) {
    std::vector<int> seen;
    run_body(
        [&] {
            EXPECT_TRUE(pcsim::kbhit());
            seen.push_back(pcsim::getch());
            EXPECT_TRUE(pcsim::kbhit());  // the scan code is waiting already
            seen.push_back(pcsim::getch());
            seen.push_back(pcsim::getch());
            seen.push_back(pcsim::getch());
            return 0;
        },
        "<F1><Left>");
    EXPECT_EQ(seen, (std::vector<int>{0, pcsim::SC_F1, 0, pcsim::SC_LEFT}));
}

}  // namespace
