/*
 * Writes printer bytes to a file, FIFO or device through a non-blocking descriptor. open and write
 * each try the system call and, when it cannot go on yet, pause in a PrinterWait of their own and
 * try again, until it works, fails for good or the wait gives up. The object owns one descriptor
 * at most, and -1 stands for closed.
 */
#include "printing/printer_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "printing/printer_wait.h"

namespace pcsim::detail {

bool is_printer_device(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool PrinterOutput::open(const std::string& path, std::string* why) {
    close(nullptr);
    PrinterWait wait;
    for (;;) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
        if (fd_ >= 0) return true;
        // A FIFO nobody reads yet: ENXIO until a reader opens it.
        const int error = errno;
        if (error != ENXIO && error != EINTR) {
            if (why) *why = std::strerror(error);
            return false;
        }
        // There is no descriptor to poll yet, so -1 makes this a short pause before the next
        // attempt.
        const PrinterWaitResult result = wait.wait(-1, 0);
        if (result != PrinterWaitResult::Again) {
            if (why) *why = "no reader: it " + wait.reason(result);
            return false;
        }
    }
}

bool PrinterOutput::write(const std::string& bytes, std::string* why) {
    if (fd_ < 0) return false;
    PrinterWait wait;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            wait.progress();
            continue;
        }
        // A result of 0 sets no errno, so it is given one that ends the job as a full device
        // would.
        const int error = n < 0 ? errno : ENOSPC;
        if (error != EAGAIN && error != EWOULDBLOCK && error != EINTR) {
            if (why) *why = std::strerror(error);
            return false;
        }
        const PrinterWaitResult result = wait.wait(fd_, POLLOUT);
        if (result != PrinterWaitResult::Again) {
            if (why) *why = "it " + wait.reason(result);
            return false;
        }
    }
    return true;
}

bool PrinterOutput::close(std::string* why) {
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    if (!ok && why) *why = std::strerror(errno);
    // Cleared even after a failure: Linux releases the number anyway, and a second close could hit
    // a descriptor that has reused it.
    fd_ = -1;
    return ok;
}

}  // namespace pcsim::detail
