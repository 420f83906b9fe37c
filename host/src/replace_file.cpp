#include "host/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace host {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryMark = ".kalvemont-";

std::string reason(int error_number) { return std::strerror(error_number); }

// The file a write to `path` replaces: for a link the user named, the end of its chain of
// links; otherwise the path itself.
fs::path written_path(const fs::path& path, LinkAtName links) {
    std::error_code ec;
    if (links == LinkAtName::ReplaceTarget && fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path target = fs::canonical(path, ec);
        if (!ec) return target;
    }
    return path;
}

// Why `target` may not be replaced by rename, or "" when it may: it is missing, a regular
// file, or a link the caller replaces as a link.
std::string unreplaceable(const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) return "";
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return "";
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    return "it is not a regular file (a device, FIFO or socket is never replaced)";
}

mode_t new_file_mode(const fs::path& path) {
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool is_temporary_name(const std::string& name) {
    const size_t mark = name.rfind(kTemporaryMark);
    const size_t suffix = std::strlen(kTemporaryMark) + 6;
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2 || mark + suffix != name.size())
        return false;
    for (size_t i = mark + std::strlen(kTemporaryMark); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

bool replace_file(const fs::path& path, const std::string& bytes, std::string& error, LinkAtName links) {
    const fs::path target = written_path(path, links);
    error = unreplaceable(target);
    if (!error.empty()) return false;
    const fs::path folder = target.parent_path();
    remove_stale_temporaries(folder.empty() ? fs::path(".") : folder);
    std::string name = (folder / ("." + target.filename().string() + kTemporaryMark + "XXXXXX")).string();
    std::vector<char> temporary(name.begin(), name.end());
    temporary.push_back('\0');
    // mkostemp creates the name exclusively (O_CREAT | O_EXCL): a link planted there fails it.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error = reason(errno);
        return false;
    }
    // The lock tells a cleaner of stale temporaries that this one is being written.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const mode_t mode = new_file_mode(target);
    bool ok = write_all(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int failure = errno;
    // Renamed while still locked, so no cleaner takes it between the write and the rename.
    if (ok && ::rename(temporary.data(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) ::unlink(temporary.data());
    ::close(fd);  // after fsync, a failing close loses nothing
    if (!ok) {
        error = reason(failure);
        return false;
    }
    sync_folder(folder);
    return true;
}

}  // namespace host
