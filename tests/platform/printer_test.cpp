// The printer: the BIOS status bits for each printer state, output appended to the printer
// file, and nothing printed when the printer is not ready.
#include <gtest/gtest.h>

#include "platform_run.h"

namespace {

using namespace pcsim;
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
    settings.video = pcsim::Video::headless;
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
    settings.video = pcsim::Video::headless;
    settings.printer = "|tr a-z A-Z > piped.txt";
    EXPECT_EQ(pcsim::run_program(settings, [](int, char**) { return printer_write("to the spooler\n") ? 0 : 1; },
                                 0, nullptr),
              0);
    EXPECT_EQ(kalvemont_test::read_file("piped.txt"), "TO THE SPOOLER\n");  // the command has ended
}

TEST(PcsimPrinter, AnUnwritablePrinterFileIsNotReady) {
    pcsim::Settings settings;
    settings.video = pcsim::Video::headless;
    settings.printer = "/no/such/folder/lpt1.txt";
    static bool written = true;
    static int status = 0;
    pcsim::run_program(settings, [](int, char**) {
        status = printer_status();
        written = printer_write("x\n");
        return 0;
    }, 0, nullptr);
    EXPECT_FALSE(ready(status));
    EXPECT_FALSE(written);
}

}  // namespace
