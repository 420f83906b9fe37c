// The printer: the BIOS status bits for each printer state, output appended to the printer
// file, nothing printed when the printer is not ready, and print jobs into files and
// commands that succeed or fail as a whole.
#include <gtest/gtest.h>

#include <functional>

#include "platform_run.h"

namespace {

using namespace pcsim;
using platform_test::print_run;
using platform_test::run_body;
using platform_test::RunOptions;

// What the programs test before printing: none of time-out, I/O error and out of paper.
bool ready(int status) { return (status & (PRN_TIMEOUT | PRN_IO_ERROR | PRN_OUT_OF_PAPER)) == 0; }

TEST(PcsimPrinter, StatusBitsForEachState) {
    struct Case {
        const char* state;
        int status;
        bool is_ready;
    };
    for (const Case& c : {Case{"ready", 0x90, true}, Case{"offline", 0x08, false}, Case{"paperout", 0x38, false}}) {
        RunOptions options;
        options.printer_status = c.state;
        int status = -1;
        bool written = false;
        const auto run = run_body(
            [&] {
                status = printer_status();
                written = printer_write("line\n");
                return 0;
            },
            "", options);
        EXPECT_EQ(status, c.status) << c.state;
        EXPECT_EQ(ready(status), c.is_ready) << c.state;
        EXPECT_EQ(written, c.is_ready) << c.state;
        EXPECT_EQ(run.printer, c.is_ready ? "line\n" : "") << c.state;
        EXPECT_EQ(run.trace_has("print "), c.is_ready) << c.state;
    }
}

TEST(PcsimPrinter, OutputIsAppendedToThePrinterFile) {
    kalvemont_test::ScratchFolder folder;
    kalvemont_test::write_file("earlier.txt", "earlier\n");
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.printer = "earlier.txt";
    const auto entry = [](int, char**) {
        printer_write("Worksheet\r\n");
        printer_write(std::string("\x0C", 1));
        return 0;
    };
    EXPECT_EQ(pcsim::run_program(settings, entry, 0, nullptr), 0);
    EXPECT_EQ(pcsim::run_program(settings, entry, 0, nullptr), 0);
    EXPECT_EQ(kalvemont_test::read_file("earlier.txt"), "earlier\nWorksheet\r\n\x0CWorksheet\r\n\x0C");
}

TEST(PcsimPrinter, OutputCanBePipedIntoACommand) {
    kalvemont_test::ScratchFolder folder;
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.printer = "|tr a-z A-Z > piped.txt";
    EXPECT_EQ(pcsim::run_program(
                  settings, [](int, char**) { return printer_write("to the spooler\n") ? 0 : 1; }, 0, nullptr),
              0);
    EXPECT_EQ(kalvemont_test::read_file("piped.txt"), "TO THE SPOOLER\n");  // the command has ended
}

TEST(PcsimPrinter, AnUnwritablePrinterFileIsNotReady) {
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.printer = "/no/such/folder/lpt1.txt";
    static bool written = true;
    static int status = 0;
    pcsim::run_program(
        settings,
        [](int, char**) {
            status = printer_status();
            written = printer_write("x\n");
            return 0;
        },
        0, nullptr);
    EXPECT_FALSE(ready(status));
    EXPECT_FALSE(written);
}

TEST(PcsimPrintJobs, AJobIntoACommandReachesItWhenTheJobEnds) {
    kalvemont_test::ScratchFolder folder;
    std::string seen_before, seen_after;
    bool written = false, ended = false, second = false;
    const int status = print_run("|cat > out.txt", [&] {
        written = printer_write("Worksheet\r\n") && printer_write("\x0C");
        seen_before = kalvemont_test::read_file("out.txt");  // cat may not have it yet
        ended = printer_end_job();
        seen_after = kalvemont_test::read_file("out.txt");
        second = printer_write("second job\n") && printer_end_job();
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(written);
    EXPECT_TRUE(ended);
    EXPECT_EQ(seen_after, "Worksheet\r\n\x0C");  // printed by now, not only when the program ends
    EXPECT_TRUE(second);
    EXPECT_EQ(kalvemont_test::read_file("out.txt"), "second job\n");  // a fresh run of the command
}

TEST(PcsimPrintJobs, ACommandThatFailsFailsTheJob) {
    kalvemont_test::ScratchFolder folder;
    struct Case {
        const char* printer;
        bool stops_reading;  // a large job's writes fail before its end
    };
    const Case cases[] = {
        {"|false", true},                                     // exits without reading
        {"|exec 0<&-; sleep 0.1", true},                      // stops reading and ends well
        {"|no-such-printer-command-here 2>/dev/null", true},  // cannot start
        {"|cat > /dev/null; exit 1", false},                  // reads everything, then fails
        {"|kill -9 $$", true},                                // killed
    };
    for (const Case& c : cases) {
        bool small_job = true, large_writes = true, ready_after_failed_write = true, large_job = true;
        bool ready_after_end = false;
        const int status = print_run(c.printer, [&] {
            printer_write("one line\n");  // into the pipe's buffer, whether the command reads or not
            small_job = printer_end_job();
            // A job too large for the pipe's buffer.
            for (int i = 0; i < 64 && large_writes; ++i) large_writes = printer_write(std::string(4096, 'x'));
            ready_after_failed_write = ready(printer_status());
            large_job = printer_end_job();
            ready_after_end = ready(printer_status());  // the next job starts afresh
        });
        EXPECT_EQ(status, 0) << c.printer;  // no SIGPIPE death
        EXPECT_FALSE(small_job) << c.printer;
        EXPECT_FALSE(large_job) << c.printer;
        EXPECT_EQ(large_writes, !c.stops_reading) << c.printer;
        EXPECT_EQ(ready_after_failed_write, !c.stops_reading) << c.printer;
        EXPECT_TRUE(ready_after_end) << c.printer;
    }
}

TEST(PcsimPrintJobs, AFailedJobDoesNotStopTheNextOne) {
    kalvemont_test::ScratchFolder folder;
    // Fails the first time it is run, prints every time after.
    const std::string command = "|if [ -e ran ]; then cat >> out.txt; else touch ran; exit 1; fi";
    std::vector<bool> jobs;
    print_run(command, [&] {
        for (const char* text : {"first\n", "second\n", "third\n"}) {
            printer_write(text);
            jobs.push_back(printer_end_job());
        }
    });
    EXPECT_EQ(jobs, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(kalvemont_test::read_file("out.txt"), "second\nthird\n");
}

// A print command runs beside the program: it must not hold the program's files open (a
// design being saved, a file being read), or a printer queue keeps them.
TEST(PcsimPrintJobs, ACommandHoldsNoneOfTheProgramsFiles) {
    kalvemont_test::ScratchFolder folder;
    kalvemont_test::write_file("IN.DAT", "1 2 3\n");
    kalvemont_test::write_file("LOG.TXT", "");
    bool opened = false, printed = false;
    print_run("|cat > /dev/null; ls -l /proc/self/fd > fds.txt", [&] {
        File in, out, log;
        opened = in.open_read("IN.DAT") && out.create("OUT.DES") && log.open_append("LOG.TXT");
        printer_write("worksheet\n");
        printed = printer_end_job();
    });
    ASSERT_TRUE(opened);
    ASSERT_TRUE(printed);
    const std::string fds = kalvemont_test::read_file("fds.txt");
    ASSERT_NE(fds.find("fds.txt"), std::string::npos) << fds;  // the listing is of the command
    for (const char* name : {"IN.DAT", "OUT.DES", "LOG.TXT"})
        EXPECT_EQ(fds.find(name), std::string::npos) << name << "\n" << fds;
}

TEST(PcsimPrintJobs, AFileTargetIsAppendedToJobByJob) {
    kalvemont_test::ScratchFolder folder;
    std::vector<std::string> after_each;
    std::vector<bool> jobs;
    print_run("printer.txt", [&] {
        for (const char* text : {"A\r\n\f", "B\r\n\f"}) {
            printer_write(text);
            jobs.push_back(printer_end_job());
            after_each.push_back(kalvemont_test::read_file("printer.txt"));
        }
        printer_write("unfinished");  // ended with the run
    });
    EXPECT_EQ(jobs, (std::vector<bool>{true, true}));
    EXPECT_EQ(after_each, (std::vector<std::string>{"A\r\n\f", "A\r\n\fB\r\n\f"}));
    EXPECT_EQ(kalvemont_test::read_file("printer.txt"), "A\r\n\fB\r\n\funfinished");
}

TEST(PcsimPrintJobs, AFileThatCannotBeWrittenFailsTheJob) {
    bool written = true, ended = true, ready_after = true;
    print_run("/dev/full", [&] {
        written = printer_write("x\n");
        ready_after = ready(printer_status());
        ended = printer_end_job();
    });
    EXPECT_FALSE(written);
    EXPECT_FALSE(ready_after);
    EXPECT_FALSE(ended);
}

TEST(PcsimPrintJobs, AJobRefusedAsOfflineIsNotComplete) {
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.printer_status = "offline";
    static bool ended = true;
    pcsim::run_program(
        settings,
        [](int, char**) {
            printer_write("x\n");
            ended = printer_end_job();
            return 0;
        },
        0, nullptr);
    EXPECT_FALSE(ended);
}

TEST(PcsimPrintJobs, AFailedJobTheProgramDidNotEndIsReportedAtTheEnd) {
    kalvemont_test::ScratchFolder folder;
    testing::internal::CaptureStderr();
    const int status = print_run("|cat > /dev/null; exit 3", [] { printer_write("lost\n"); });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(said, "pcsim: printing failed: the printer command `cat > /dev/null; exit 3` exited with status 3\n");
}

}  // namespace
