// Waiting on a printer: a command's pipe, a FIFO or a device. A printer that takes nothing for
// the printer time limit (PCSIM_PRINTER_TIMEOUT) has failed the job, so a stuck spooler
// never hangs the program; the time counts from the last progress. Meanwhile the window
// keeps taking its events, so closing it (or a SIGTERM, which arrives as a close) gives up
// the job too.
#pragma once

#include <chrono>
#include <string>

namespace pcsim::detail {

// Again: ready, interrupted or a slice of the wait over; the caller tries again.
enum class PrinterWaitResult { Again, TimedOut, Closed };

class PrinterWait {
public:
    PrinterWait();
    // The printer took something: the time limit starts over.
    void progress();
    // Waits until `fd` is ready for `events` (poll's bits), or, with `fd` -1, a moment.
    PrinterWaitResult wait(int fd, short events);
    // Why a job whose wait was not Again failed, for its message.
    std::string reason(PrinterWaitResult result) const;

private:
    std::chrono::steady_clock::time_point last_progress_;
    std::chrono::milliseconds limit_;
};

}  // namespace pcsim::detail
