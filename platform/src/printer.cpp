// The parallel printer: bytes go to the print target of the setting (a file, a command), a
// job at a time; the trace gets one event per printed line.
#include <cstdio>

#include "machine_state.h"
#include "pcsim/printer.h"
#include "printing/print_target.h"

namespace pcsim::detail {
namespace {

struct PrinterPort {
    std::unique_ptr<PrintTarget> target;
    bool job_failed = false;  // something of the current job was not taken
    std::string document;     // as the program named it
    std::string line;         // the line being printed, for the trace
};

PrinterPort g_port;

PrintTarget& target() {
    if (!g_port.target) {
        g_port.target = make_print_target(machine().settings);
        g_port.target->name_document(g_port.document);
    }
    return *g_port.target;
}

bool not_ready(int status) { return (status & (PRN_TIMEOUT | PRN_IO_ERROR | PRN_OUT_OF_PAPER)) != 0; }

// Ends the current job; false when any of it was not taken.
bool end_job() {
    const bool taken = target().end() && !g_port.job_failed;
    g_port.job_failed = false;
    return taken;
}

}  // namespace

void printer_start() {
    g_port = PrinterPort{};
    const std::string& status = machine().settings.printer_status;
    int bits = PRN_NOT_BUSY | PRN_SELECTED;
    if (status == "offline") bits = PRN_IO_ERROR;
    if (status == "paperout") bits = PRN_OUT_OF_PAPER | PRN_IO_ERROR | PRN_SELECTED;
    machine().printer_status = bits;
}

void printer_end_of_run() {
    if (!g_port.line.empty()) machine().trace.line("print " + Trace::quote(g_port.line));
    // A job the program did not end is ended for it; since it can no longer hear of a
    // failure, the user does.
    if (g_port.target && !g_port.target->end())
        std::fprintf(stderr, "pcsim: printing failed: %s\n", g_port.target->failure().c_str());
    g_port = PrinterPort{};
}

}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

int printer_status() {
    const int status = machine().printer_status;
    if (not_ready(status)) return status;
    // A printer whose output cannot be written is not ready, so nothing is printed into
    // nowhere while the program believes it was.
    return !g_port.job_failed && target().ready() ? status : PRN_IO_ERROR;
}

bool printer_write(const std::string& bytes) {
    if (not_ready(printer_status()) || !target().begin() || !target().write(bytes)) {
        g_port.job_failed = true;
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

bool printer_end_job() { return end_job(); }

void printer_document_name(const std::string& name) {
    g_port.document = name;
    if (g_port.target) g_port.target->name_document(name);
}

}  // namespace pcsim
