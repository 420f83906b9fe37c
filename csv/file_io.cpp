#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace kalvemont_csv {
namespace {

std::string reason(int error_number) { return std::strerror(error_number); }

// Reads at most `limit` + 1 bytes: one more than allowed tells a file that is too large.
bool read_up_to(int fd, size_t limit, std::string& bytes) {
    std::vector<char> buffer(limit + 1);
    size_t got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.assign(buffer.data(), got);
    return true;
}

}  // namespace

bool read_file(const std::string& path, size_t limit, std::string& bytes, std::string& error, Accept accept) {
    // Non-blocking, so that opening a FIFO without a writer does not wait for one.
    const int flags = O_RDONLY | O_CLOEXEC | (accept == Accept::RegularOnly ? O_NONBLOCK : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        error = reason(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = reason(errno);
    } else if (S_ISDIR(st.st_mode)) {
        ok = false;
        error = "it is a folder";
    } else if (accept == Accept::RegularOnly && !S_ISREG(st.st_mode)) {
        ok = false;
        error = "it is not a regular file";
    } else if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit) {
        ok = false;
        error = "it is too large";
    } else if (!read_up_to(fd, limit, bytes)) {
        ok = false;
        error = "it cannot be read";
    } else if (bytes.size() > limit) {
        ok = false;
        bytes.clear();
        error = "it is too large";
    }
    ::close(fd);
    return ok;
}

}  // namespace kalvemont_csv
