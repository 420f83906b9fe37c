#include "host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace classroom {

namespace fs = std::filesystem;

namespace {

ReadResult read_open_file(int fd, std::string& bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return ReadResult::Failed;
    if (!S_ISREG(st.st_mode)) return ReadResult::NotAFile;
    if (static_cast<unsigned long long>(st.st_size) > kMaxInputBytes) return ReadResult::TooLarge;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadResult::Failed;
        if (n == 0) return ReadResult::Ok;
        bytes.append(buffer, static_cast<size_t>(n));
        // Grown since fstat: still no file of the suite.
        if (bytes.size() > kMaxInputBytes) return ReadResult::TooLarge;
    }
}

}  // namespace

ReadResult read_whole_file(const fs::path& path, std::string& bytes, AtALink links) {
    bytes.clear();
    // Non-blocking: a FIFO without a writer is not waited on, and fstat then refuses it.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == AtALink::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        if (error == ELOOP && links == AtALink::Refuse && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return ReadResult::Link;
        if (error == ENOENT || error == ENOTDIR) return ReadResult::Missing;
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return ReadResult::NotAFile;
        return ReadResult::Failed;
    }
    const ReadResult result = read_open_file(fd, bytes);
    ::close(fd);
    if (result != ReadResult::Ok) bytes.clear();
    return result;
}

std::string read_problem(ReadResult result) {
    switch (result) {
        case ReadResult::Ok: return "";
        case ReadResult::Missing: return "there is no such file";
        case ReadResult::NotAFile: return "it is not a plain file";
        case ReadResult::Link: return "it is a link (a link among the submissions is not followed)";
        case ReadResult::TooLarge: return "it is larger than any file of the suite (4 MiB)";
        case ReadResult::Failed: return "it cannot be read";
    }
    return "it cannot be read";
}

FolderEntries list_folder(const fs::path& folder) {
    FolderEntries entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        const fs::file_status status = it->symlink_status(kind);
        if (kind) continue;
        if (fs::is_regular_file(status))
            entries.files.push_back(it->path());
        else if (fs::is_directory(status))
            entries.folders.push_back(it->path());
        else
            entries.others.push_back(it->path());
    }
    std::sort(entries.files.begin(), entries.files.end());
    std::sort(entries.folders.begin(), entries.folders.end());
    std::sort(entries.others.begin(), entries.others.end());
    return entries;
}

}  // namespace classroom
