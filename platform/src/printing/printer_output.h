// A printer file written in place: a regular file appended to, or a FIFO or device written
// as a printer port is. Opened non-blocking, so a FIFO with no reader and a device that takes
// nothing are waits that the printer time limit ends (printer_wait.h), never a hang.
#pragma once

#include <string>

namespace pcsim::detail {

// Whether `path` names something other than a regular file or a folder (a FIFO, a device).
bool is_printer_device(const std::string& path);

class PrinterOutput {
public:
    PrinterOutput() = default;
    PrinterOutput(const PrinterOutput&) = delete;
    PrinterOutput& operator=(const PrinterOutput&) = delete;
    ~PrinterOutput() { close(nullptr); }

    // Opens `path` to append, creating a regular file when nothing is there. False with the
    // reason in `why`.
    bool open(const std::string& path, std::string* why);
    bool is_open() const { return fd_ >= 0; }
    bool write(const std::string& bytes, std::string* why);
    bool close(std::string* why);

private:
    int fd_ = -1;
};

}  // namespace pcsim::detail
