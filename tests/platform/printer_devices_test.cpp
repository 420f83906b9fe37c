// Printers that are not plain files: a command that takes nothing, a FIFO with or without a
// reader, a device. Each is given the printer time limit of 1 s; the tests look at whether
// the job failed, whether the program went on and what is left where the printout went,
// never at how long anything took.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform_run.h"

namespace {

using namespace pcsim;
using platform_test::print_run;

constexpr uint64_t kTimeoutS = 1;
constexpr int kHangGuardMs = 60000;  // only so that a fault fails the test instead of hanging it

bool ready(int status) { return (status & (PRN_TIMEOUT | PRN_IO_ERROR | PRN_OUT_OF_PAPER)) == 0; }

mode_t kind_of(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// The reading end of a FIFO in the current folder, opened before the printer opens it.
class FifoReader {
public:
    explicit FifoReader(const char* name) {
        ::mkfifo(name, 0600);
        fd_ = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ::fcntl(fd_, F_SETPIPE_SZ, 1 << 20);  // room for a whole PDF document
    }
    ~FifoReader() { ::close(fd_); }
    // Everything written until every writer has closed it.
    std::string read_to_end() {
        std::string got;
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, kHangGuardMs) <= 0) return got + "<still held open>";
            char buffer[4096];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) return got;
            got.append(buffer, static_cast<size_t>(n));
        }
    }

private:
    int fd_ = -1;
};

// A command that reads nothing, or reads everything and never ends, fails the job once it
// has taken nothing for the time limit; it is ended with whatever it started, and the next
// job and the program go on.
TEST(PcsimStuckPrinter, ACommandThatTakesNothingFailsTheJobAndIsEnded) {
    struct Case {
        const char* printer;
        size_t job_bytes;
        bool writes_fail;  // the job does not fit the pipe's buffer
    };
    const Case cases[] = {
        {"|exec 3>held; sleep 600 & wait", 10, false},
        {"|exec 3>held; sleep 600 & wait", 1 << 20, true},
        {"|exec 3>held; cat > /dev/null; sleep 600 & wait", 1 << 20, false},
    };
    for (const Case& c : cases) {
        kalvemont_test::ScratchFolder folder;
        FifoReader held("held");  // open while the command or what it started lives
        bool written = false, ended = true, ready_after = false;
        const int status = print_run(
            c.printer,
            [&] {
                written = true;
                for (size_t i = 0; i < c.job_bytes && written; i += 4096)
                    written = printer_write(std::string(4096, 'x'));
                ended = printer_end_job();
                ready_after = ready(printer_status());
            },
            kTimeoutS);
        EXPECT_EQ(status, 0) << c.printer;
        EXPECT_EQ(written, !c.writes_fail) << c.printer;
        EXPECT_FALSE(ended) << c.printer;
        EXPECT_TRUE(ready_after) << c.printer;
        EXPECT_EQ(held.read_to_end(), "") << c.printer;  // the sleep it started was ended too
    }
}

// A FIFO or device named as the printer is written in place, as a printer port is; a FIFO
// that nobody reads fails the job after the time limit. Neither is ever replaced by a file.
TEST(PcsimStuckPrinter, AFifoIsWrittenInPlace) {
    struct Case {
        const char* printer;
        bool reader;
        const char* starts_with;  // empty: the job fails
    };
    const Case cases[] = {
        {"fifo", true, "one line\n"}, {"text:fifo", true, "one line\n"}, {"pdf:fifo", true, "%PDF-"},
        {"fifo", false, ""},          {"text:fifo", false, ""},          {"pdf:fifo", false, ""},
    };
    for (const Case& c : cases) {
        if (std::string(c.printer).rfind("pdf:", 0) == 0 && !KALVEMONT_HAVE_PDF) continue;
        kalvemont_test::ScratchFolder folder;
        ::mkfifo("fifo", 0600);
        FifoReader* reader = c.reader ? new FifoReader("fifo") : nullptr;
        bool ended = false;
        const int status = print_run(
            c.printer,
            [&] {
                printer_write("one line\n");
                ended = printer_end_job();
            },
            kTimeoutS);
        EXPECT_EQ(status, 0) << c.printer;
        EXPECT_EQ(ended, *c.starts_with != '\0') << c.printer;
        EXPECT_EQ(kind_of("fifo"), S_IFIFO) << c.printer;
        if (reader) {
            EXPECT_EQ(reader->read_to_end().rfind(c.starts_with, 0), 0u) << c.printer;
            delete reader;
        }
    }
}

// A device node (made here, a copy of /dev/null's or /dev/full's, which only root may make).
TEST(PcsimStuckPrinter, ADeviceIsWrittenInPlace) {
    struct Case {
        const char* printer;
        unsigned minor;  // 3: null, 7: full
        bool printed;
    };
    const Case cases[] = {{"device", 3, true}, {"pdf:device", 3, true}, {"device", 7, false}, {"pdf:device", 7, false}};
    for (const Case& c : cases) {
        if (std::string(c.printer).rfind("pdf:", 0) == 0 && !KALVEMONT_HAVE_PDF) continue;
        kalvemont_test::ScratchFolder folder;
        if (::mknod("device", S_IFCHR | 0666, makedev(1, c.minor)) != 0) GTEST_SKIP() << "cannot make a device node";
        bool ended = !c.printed;
        print_run(
            c.printer,
            [&] {
                printer_write("one line\n");
                ended = printer_end_job();
            },
            kTimeoutS);
        EXPECT_EQ(ended, c.printed) << c.printer << " " << c.minor;
        EXPECT_EQ(kind_of("device"), S_IFCHR) << c.printer << " " << c.minor;
    }
}

}  // namespace
