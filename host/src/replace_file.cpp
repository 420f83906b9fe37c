#include "host/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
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

namespace {

// Flushed to the disk now, or left for one flush of the whole batch.
enum class Flush { Now, Later };

// Writes `bytes` to a new temporary beside `target` with the mode the target keeps; its file,
// still open and locked, in `fd` and its name in `temporary`. False, with the reason, and
// nothing left behind, when anything fails.
bool write_temporary(const fs::path& target, const std::string& bytes, Flush flush, int& fd, std::string& temporary,
                     std::string& error) {
    const fs::path folder = target.parent_path();
    std::string name = (folder / ("." + target.filename().string() + kTemporaryMark + "XXXXXX")).string();
    std::vector<char> chars(name.begin(), name.end());
    chars.push_back('\0');
    // mkostemp creates the name exclusively (O_CREAT | O_EXCL): a link planted there fails it.
    fd = ::mkostemp(chars.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error = reason(errno);
        return false;
    }
    temporary = chars.data();
    // The lock tells a cleaner of stale temporaries that this one is being written.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const mode_t mode = new_file_mode(target);
    if (write_all(fd, bytes) && ::fchmod(fd, mode) == 0 && (flush == Flush::Later || ::fsync(fd) == 0)) return true;
    error = reason(errno);
    ::unlink(temporary.c_str());
    ::close(fd);
    return false;
}

fs::path folder_of(const fs::path& target) {
    const fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

bool replace_file(const fs::path& path, const std::string& bytes, std::string& error, LinkAtName links) {
    const fs::path target = written_path(path, links);
    error = unreplaceable(target);
    if (!error.empty()) return false;
    remove_stale_temporaries(folder_of(target));
    int fd = -1;
    std::string temporary;
    if (!write_temporary(target, bytes, Flush::Now, fd, temporary, error)) return false;
    // Renamed while still locked, so no cleaner takes it between the write and the rename.
    const bool ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    const int failure = errno;
    if (!ok) ::unlink(temporary.c_str());
    ::close(fd);  // after fsync, a failing close loses nothing
    if (!ok) {
        error = reason(failure);
        return false;
    }
    sync_folder(target.parent_path());
    return true;
}

FileBatch::FileBatch(LinkAtName links) : links_(links) {}

FileBatch::~FileBatch() {
    for (const Pending& file : pending_) ::unlink(file.temporary.c_str());
}

bool FileBatch::add(const fs::path& path, const std::string& bytes, std::string& error) {
    const fs::path target = written_path(path, links_);
    error = unreplaceable(target);
    if (!error.empty()) return false;
    const fs::path folder = folder_of(target);
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) {
        remove_stale_temporaries(folder);
        folders_.push_back(folder);
    }
#ifdef __linux__
    const Flush flush = Flush::Later;  // syncfs at the commit flushes them all at once
#else
    const Flush flush = Flush::Now;
#endif
    int fd = -1;
    std::string temporary;
    if (!write_temporary(target, bytes, flush, fd, temporary, error)) return false;
    // A temporary this young is no cleaner's, locked or not: its file is not kept open.
    ::close(fd);
    pending_.push_back({target, temporary});
    return true;
}

bool FileBatch::commit(std::string& error, size_t& failed) {
#ifdef __linux__
    // One flush of every file written, before any of them is renamed over its old file.
    for (const fs::path& folder : folders_) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool flushed = fd >= 0 && ::syncfs(fd) == 0;
        const int failure = errno;
        if (fd >= 0) ::close(fd);
        if (!flushed) {
            error = reason(failure);
            failed = 0;
            return false;
        }
    }
#endif
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (::rename(pending_[i].temporary.c_str(), pending_[i].target.c_str()) != 0) {
            error = reason(errno);
            failed = i;
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(i));
            return false;
        }
    }
    pending_.clear();
    for (const fs::path& folder : folders_) sync_folder(folder);
    return true;
}

}  // namespace host
