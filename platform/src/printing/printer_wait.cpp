/*
 * Gives printer code a wait in short slices, bounded by a limit that counts from the last
 * progress. Each call takes the window's events, checks for a close and then for the limit, and
 * only then sleeps, so on Again the caller must retry its own operation and come back.
 */
#include "printing/printer_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "machine_state.h"

namespace pcsim::detail {
namespace {

constexpr int kSliceMs = 10;  // the window's events are taken at least this often

}  // namespace

PrinterWait::PrinterWait()
    : last_progress_(std::chrono::steady_clock::now()),
      limit_(std::chrono::seconds(machine().settings.printer_timeout_s)) {}

void PrinterWait::progress() { last_progress_ = std::chrono::steady_clock::now(); }

PrinterWaitResult PrinterWait::wait(int fd, short events) {
    Machine& m = machine();
    if (!m.backend->headless()) m.backend->poll(input_sink());
    // Tested after the events are taken, so a close among them ends this call.
    if (m.close_requested) return PrinterWaitResult::Closed;
    const auto left = limit_ - (std::chrono::steady_clock::now() - last_progress_);
    const auto left_ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    if (left_ms <= 0) return PrinterWaitResult::TimedOut;
    pollfd p{fd, events, 0};
    // With 3 ms left the slice is 3 ms, not 10. A count of 0 descriptors turns poll into a plain
    // sleep.
    const int n = ::poll(&p, fd < 0 ? 0 : 1, static_cast<int>(std::min<long long>(left_ms, kSliceMs)));
    (void)n;  // readiness, a signal or the end of the slice: the caller tries again
    return PrinterWaitResult::Again;
}

std::string PrinterWait::reason(PrinterWaitResult result) const {
    if (result == PrinterWaitResult::Closed) return "was given up: the window was closed";
    return "took nothing for " + std::to_string(limit_.count() / 1000) + " s";
}

}  // namespace pcsim::detail
