// Temporaries left by a writer that was killed (kill -9, a power cut) are removed when the
// folder is next written: only regular files of replace_file's own name, older than a day,
// that no live writer holds locked.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <map>
#include <string>

#include "host/replace_file.h"

namespace host {

namespace {

constexpr time_t kStaleSeconds = 24 * 60 * 60;
// A folder written again and again by one process (a class set of thousands of files) is
// swept once an hour at most: a temporary only turns stale after a day, and a sweep reads
// the whole folder.
constexpr time_t kSweepEverySeconds = 60 * 60;

void remove_if_stale(int folder_fd, const char* name) {
    const int fd = ::openat(folder_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    struct stat named {};
    const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                       opened.st_mtime + kStaleSeconds < std::time(nullptr) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Still the same file under the name (not renamed away and replaced meanwhile).
    if (stale && ::fstatat(folder_fd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        ::unlinkat(folder_fd, name, 0);
    ::close(fd);
}

}  // namespace

void remove_stale_temporaries(const std::filesystem::path& folder) {
    static std::map<std::string, time_t> last_sweep;
    const time_t now = std::time(nullptr);
    const auto [at, first] = last_sweep.emplace(folder.lexically_normal().string(), now);
    if (!first && now - at->second < kSweepEverySeconds) return;
    at->second = now;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int folder_fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir))
        if (is_temporary_name(entry->d_name)) remove_if_stale(folder_fd, entry->d_name);
    ::closedir(dir);
}

}  // namespace host
