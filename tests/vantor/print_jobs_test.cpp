// Every printout is one print job: a printer command runs once for it and must take all of
// it, and a command that fails is a printer error the user is told of, after which the
// program goes on with the worksheet intact.
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/design_file.h"
#include "vantor_run.h"

namespace {

namespace fs = std::filesystem;

using kalvemont_test::read_file;
using kalvemont_test::RunOptions;
using kalvemont_test::RunResult;
using kalvemont_test::ScratchFolder;
using kalvemont_test::script_file;
using vantor_test::l8_worksheet;
using vantor_test::menu_choice;
using vantor_test::run_vantor;
using vantor_test::to_main_menu;

const std::string kPrinterError = "Printer error! Printing stopped.  Hit any key to continue...";

RunOptions printer(const std::string& setting) {
    RunOptions options;
    options.printer = setting;
    return options;
}

// The trace line where a text is first drawn at or after line `from`; -1 when it is not.
int drawn_at(const RunResult& r, const std::string& text, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < r.trace.size(); ++i)
        if (r.trace[i].rfind("text ", 0) == 0 && r.trace[i].find("\"" + text + "\"") != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

struct Printout {
    const char* name;
    std::string to_print;  // keys up to the printout
    std::string after;     // keys after the message's key
    const char* next;      // a text the program draws after that
};

const std::string kWorksheet = l8_worksheet(2) + "12<Enter>/px";

const Printout kPrintouts[] = {
    {"worksheet", kWorksheet, "/fs", "Enter filename to save to (use .des): "},
    {"regression table", script_file("vantor/l8_responses.keys") + "/amm<Enter>y<Enter>", "",
     "Model/Predict? (Y or N):"},
    {"model results", script_file("vantor/predictor_l8.keys") + "<F3>y<Enter>", "",
     "Enter levels or experimental settings for main effects. Select the effects to"},
    {"alias pattern", to_main_menu() + menu_choice("1") + menu_choice("2") + "4<Enter>7<Enter>y<Enter>y<Enter>", "",
     "Is this pattern OK? <Y or N>"},
    {"fixed alias pattern", to_main_menu() + menu_choice("1") + menu_choice("1") + "3<Enter>y<Enter>y<Enter>", "",
     "Any key to continue..."},
};

TEST(VantorPrintJobs, EveryPrintoutReportsACommandThatFails) {
    for (const Printout& p : kPrintouts) {
        SCOPED_TRACE(p.name);
        // What a working printer gets, to be sure the keys reach the printout.
        EXPECT_FALSE(run_vantor(p.to_print).printer.empty());
        const RunResult r = run_vantor(p.to_print + "x" + p.after, printer("|false"));
        EXPECT_EQ(r.status, 3);
        const int error = drawn_at(r, kPrinterError);
        ASSERT_GE(error, 1);
        EXPECT_EQ(r.trace[static_cast<size_t>(error) - 1], "bell");
        EXPECT_GT(drawn_at(r, p.next, error), error);
    }
}

TEST(VantorPrintJobs, ACommandThatCannotRunOrExitsWithAFailureIsAPrinterError) {
    struct Case {
        const char* command;
        bool printed;
    };
    const Case cases[] = {
        {"|cat >/dev/null", true},         {"|cat >/dev/null; exit 1", false},
        {"|head -c 10 >/dev/null", false},  // stops reading early
        {"|/no/such/printer", false},      {"|kill -TERM $$", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const RunResult r = run_vantor(kWorksheet + "x", printer(c.command));
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(drawn_at(r, kPrinterError) >= 0, !c.printed);
    }
}

// A command that takes nothing (never reads, or never ends) is a printer error once the
// printer time limit has passed, and the program goes on.
TEST(VantorPrintJobs, AStuckCommandIsAPrinterErrorAfterTheTimeLimit) {
    for (const char* command : {"|sleep 600", "|cat >/dev/null; sleep 600"}) {
        SCOPED_TRACE(command);
        RunOptions options = printer(command);
        options.printer_timeout_s = 1;
        const RunResult r = run_vantor(kWorksheet + "x/fs", options);
        EXPECT_EQ(r.status, 3);
        const int error = drawn_at(r, kPrinterError);
        ASSERT_GE(error, 0);
        EXPECT_GT(drawn_at(r, "Enter filename to save to (use .des): ", error), error);
    }
}

// The worksheet typed before a failed printout is still there: saved afterwards, the file
// holds it.
TEST(VantorPrintJobs, TheWorksheetIsKeptAfterAFailedPrintout) {
    ScratchFolder folder;
    const RunResult r = run_vantor(kWorksheet + "x" + "/fskept.des<Enter>", printer("|false"));
    EXPECT_GE(drawn_at(r, kPrinterError), 0);
    EXPECT_EQ(r.status, 3);
    formats::DesignFile file;
    ASSERT_TRUE(formats::decode_design_file(read_file("kept.des"), file));
    ASSERT_EQ(file.cells.size(), 8u * 3 + 1);  // the factor settings and the response typed
    const auto typed = std::find_if(file.cells.begin(), file.cells.end(),
                                    [](const formats::CellRecord& c) { return c.row == 1 && c.col == 8; });
    ASSERT_NE(typed, file.cells.end());
    EXPECT_EQ(typed->value, 12);
}

// Each printout runs the command once, when it is complete, and the command gets all of it.
TEST(VantorPrintJobs, EachPrintoutIsOneRunOfTheCommandAndGetsAllOfIt) {
    ScratchFolder folder;
    const std::string expected = run_vantor(kWorksheet).printer;
    ASSERT_NE(expected.find("Page: 1"), std::string::npos);
    const RunResult r = run_vantor(kWorksheet + "<Esc>/px", printer("|cat > \"job-$$.txt\""));
    EXPECT_LT(drawn_at(r, kPrinterError), 0);
    std::vector<std::string> jobs;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().filename().string().rfind("job-", 0) == 0) jobs.push_back(read_file(entry.path().string()));
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0], expected);
    EXPECT_EQ(jobs[1], expected);
}

}  // namespace
