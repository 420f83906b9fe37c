#include "host/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {
namespace {

ReadOutcome read_open_file(int fd, size_t limit, const ReadRules& rules, std::string& bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return ReadOutcome::ReadFailed;
    if (S_ISDIR(st.st_mode)) return ReadOutcome::Folder;
    if (rules.regular_only && !S_ISREG(st.st_mode)) return ReadOutcome::NotRegular;
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit) return ReadOutcome::TooLarge;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadOutcome::ReadFailed;
        if (n == 0) return ReadOutcome::Read;
        bytes.append(buffer, static_cast<size_t>(n));
        // Grown since fstat, or a pipe or device that goes on: no file of the tool's.
        if (bytes.size() > limit) return ReadOutcome::TooLarge;
    }
}

}  // namespace

ReadOutcome read_file(const std::filesystem::path& path, size_t limit, std::string& bytes, const ReadRules& rules,
                      int* open_error) {
    bytes.clear();
    // Non-blocking where only a regular file is taken: a FIFO without a writer is not waited
    // on, and fstat then refuses it.
    const int flags =
        O_RDONLY | O_CLOEXEC | (rules.regular_only ? O_NONBLOCK : 0) | (rules.follow_links ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int error = errno;
        if (open_error) *open_error = error;
        struct stat st {};
        if (error == ELOOP && !rules.follow_links && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return ReadOutcome::Link;
        return ReadOutcome::OpenFailed;
    }
    const ReadOutcome outcome = read_open_file(fd, limit, rules, bytes);
    ::close(fd);
    if (outcome != ReadOutcome::Read) bytes.clear();
    return outcome;
}

}  // namespace host
