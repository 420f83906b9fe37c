// The parallel printer: output goes to a file (appended) or into a command; the trace gets
// one event per printed line.
#include <cstdio>

#include "machine_state.h"
#include "pcsim/printer.h"

namespace pcsim::detail {
namespace {

struct PrinterPort {
    std::FILE* out = nullptr;
    bool is_pipe = false;
    bool failed = false;
    std::string line;  // the line being printed, for the trace
};

PrinterPort g_port;

void close_port() {
    if (g_port.out) g_port.is_pipe ? pclose(g_port.out) : std::fclose(g_port.out);
    g_port = PrinterPort{};
}

// After a failed write the printer stays not ready for the rest of the run.
void close_port_keeping_failure() {
    close_port();
    g_port.failed = true;
}

bool open_port() {
    if (g_port.out) return true;
    if (g_port.failed) return false;
    const std::string& target = machine().settings.printer;
    if (!target.empty() && target[0] == '|') {
        g_port.out = popen(target.c_str() + 1, "w");
        g_port.is_pipe = true;
    } else {
        g_port.out = std::fopen(target.c_str(), "ab");
    }
    g_port.failed = g_port.out == nullptr;
    return !g_port.failed;
}

}  // namespace

void printer_start() {
    close_port();
    const std::string& status = machine().settings.printer_status;
    int bits = PRN_NOT_BUSY | PRN_SELECTED;
    if (status == "offline") bits = PRN_IO_ERROR;
    if (status == "paperout") bits = PRN_OUT_OF_PAPER | PRN_IO_ERROR | PRN_SELECTED;
    machine().printer_status = bits;
}

void printer_end_of_run() {
    if (!g_port.line.empty()) machine().trace.line("print " + Trace::quote(g_port.line));
    close_port();
}

}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

int printer_status() {
    const int status = machine().printer_status;
    if (status & (PRN_TIMEOUT | PRN_IO_ERROR | PRN_OUT_OF_PAPER)) return status;
    // A printer whose output cannot be written is not ready, so nothing is printed into
    // nowhere while the program believes it was.
    return open_port() ? status : PRN_IO_ERROR;
}

bool printer_write(const std::string& bytes) {
    if (printer_status() & (PRN_TIMEOUT | PRN_IO_ERROR | PRN_OUT_OF_PAPER)) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), g_port.out) != bytes.size() || std::fflush(g_port.out) != 0) {
        g_port.failed = true;
        close_port_keeping_failure();
        return false;
    }
    for (char c : bytes) {
        if (c == '\n') {
            if (!g_port.line.empty() && g_port.line.back() == '\r') g_port.line.pop_back();  // a CR LF line end
            machine().trace.line("print " + Trace::quote(g_port.line));
            g_port.line.clear();
        } else {
            g_port.line += c;
        }
    }
    return true;
}

}  // namespace pcsim
