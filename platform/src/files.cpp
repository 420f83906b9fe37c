// DOS file rules on a Linux disk.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "dos_names.h"
#include "machine_state.h"
#include "pcsim/files.h"
#include "suite_files.h"

#ifndef PCSIM_INSTALLED_DATA_FOLDER
#error "PCSIM_INSTALLED_DATA_FOLDER: the installed data folder relative to the installed executables"
#endif

namespace pcsim::detail {
namespace {

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool less_no_case(const std::string& a, const std::string& b) {
    const std::string la = lower(a), lb = lower(b);
    return la != lb ? la < lb : a < b;
}

std::vector<std::string> folder_entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), less_no_case);
    return names;
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

bool wildcard(const char* pattern, const char* name) {
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // Matched left to right; on a mismatch the last '*' takes one character more. Going
    // back to that star alone is enough, so the time grows with the lengths' product, not
    // exponentially with the stars.
    const char* star = nullptr;
    const char* star_name = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            star_name = name;
        } else if (*pattern && (*pattern == '?' || same(*pattern, *name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++star_name;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

namespace {

// Temporary files of a save in progress are named `.pcsim-save-NAME-XXXXXX`; one left by a run
// that was killed is no file of the user's and is never listed. The writer holds an flock on
// its temporary while it writes, so a stale one is told from one being written.
constexpr const char* kTempPrefix = ".pcsim-save-";
constexpr size_t kTempUniqueLength = 6;  // the XXXXXX that mkostemp fills in
constexpr time_t kStaleTemporarySeconds = 24 * 60 * 60;
constexpr int kMaxLinkHops = 40;

bool is_temporary(const std::string& name) { return name.compare(0, std::strlen(kTempPrefix), kTempPrefix) == 0; }

// Exactly the names mkostemp makes from our template: the prefix, a name, a dash and six
// letters or digits.
bool is_our_temporary_name(const std::string& name) {
    const size_t prefix = std::strlen(kTempPrefix);
    if (name.size() < prefix + 1 + kTempUniqueLength + 1 || !is_temporary(name)) return false;
    const size_t unique = name.size() - kTempUniqueLength;
    if (name[unique - 1] != '-') return false;
    for (size_t i = unique; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path stands for once symbolic links are followed: saving through a link
// replaces its target, and the link stays. A link whose target is missing gives the target's
// path (the save creates it). False for a chain of links that does not end.
bool follow_links(std::string path, std::string* target) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *target = path;
            return true;
        }
        std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n <= 0 || static_cast<size_t>(n) >= to.size()) return false;
        to.resize(static_cast<size_t>(n));
        const std::string folder = folder_of(path);
        path = (to[0] == '/' || folder.empty()) ? to : join(folder, to);
    }
    return false;
}

// DOS's read-only attribute: a file whose owner may not write it. Judged by the mode, not by
// access(), which lets root write anything.
bool read_only(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0; }

bool is_read_only(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && read_only(st);
}

// The permission bits a new file gets, as fopen would give it.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes a rename in the folder last through a crash; a folder that cannot be synced (some
// file systems) is no failure of the save.
void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Removes the temporaries that killed runs left in the folder: our names only, plain files only
// (never a link), untouched for a day and locked by no writer.
void remove_stale_temporaries(const std::string& folder) {
    const time_t now = ::time(nullptr);
    for (const std::string& name : folder_entries(folder)) {
        if (!is_our_temporary_name(name)) continue;
        const std::string path = join(folder, name);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || now - st.st_mtime < kStaleTemporarySeconds)
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened;
        // The file opened is the one judged, and no writer holds it.
        if (::fstat(fd, &opened) == 0 && opened.st_ino == st.st_ino && opened.st_dev == st.st_dev &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

// Opens an old plain file for writing in place, neither truncated nor followed if it became
// a link; -1 when it cannot be written or is no longer a plain file.
int open_in_place(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The backend keeps the folder: where that is not this disk alone (the browser's storage,
// shared with other pages), it is read afresh before a file is used and each change is kept.
Backend& folder_keeper() { return *machine().backend; }

// Where the fixed data files are looked for after the current folder: the folder of
// PCSIM_DATA alone when it is set; else `data` beside the executable (a build tree), then the
// installed data folder, found from the executable's own folder so that an installed tree
// moved to another prefix still finds its files.
std::vector<std::string> data_folders() {
    const std::string& chosen = machine().settings.data_folder;
    if (!chosen.empty()) return {chosen};
    const std::string here = executable_folder();
    return {join(here, "data"), join(here, PCSIM_INSTALLED_DATA_FOLDER)};
}

}  // namespace

bool is_regular_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string executable_folder() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string suite_data_file(const std::string& name) {
    for (const std::string& folder : data_folders()) {
        const std::string candidate = dos_path(join(folder, name));
        if (is_regular_file(candidate)) return candidate;
    }
    return "";
}

}  // namespace pcsim::detail

namespace pcsim {

using namespace detail;

std::string dos_path(const std::string& name) {
    std::string typed = name;
    std::replace(typed.begin(), typed.end(), '\\', '/');
    if (typed.empty() || exists(typed)) return typed;
    // Walk the path, matching each part that does not exist as typed without regard to case.
    std::string resolved = typed[0] == '/' ? "/" : "";
    size_t pos = typed[0] == '/' ? 1 : 0;
    while (pos <= typed.size()) {
        size_t slash = typed.find('/', pos);
        if (slash == std::string::npos) slash = typed.size();
        const std::string part = typed.substr(pos, slash - pos);
        std::string next = join(resolved, part);
        if (!part.empty() && !exists(next)) {
            const std::string want = lower(part);
            for (const std::string& entry : folder_entries(resolved)) {
                if (lower(entry) == want) {
                    next = join(resolved, entry);
                    break;
                }
            }
            if (!exists(next)) return join(resolved, typed.substr(pos));  // a new name, as typed
        }
        resolved = next;
        pos = slash + 1;
    }
    return resolved;
}

FileError file_error_of(int error_number) {
    switch (error_number) {
        case ENOSPC:
        case EDQUOT: return FileError::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS: return FileError::WriteRefused;
        default: return FileError::Other;
    }
}

bool valid_file_name(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c < 32 || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|') return false;
    if (machine_running() && machine().settings.files_in_current_folder_only &&
        name.find_first_of("/\\") != std::string::npos)
        return false;
    return name.back() != '/' && name.back() != '\\';
}

bool file_exists(const std::string& name) {
    if (!valid_file_name(name)) return false;
    folder_keeper().folder_before_use();
    return is_regular_file(dos_path(name));
}

bool remove_file(const std::string& name) {
    if (!valid_file_name(name)) return false;
    folder_keeper().folder_before_use();
    const std::string path = dos_path(name);
    if (std::remove(path.c_str()) != 0) return false;
    folder_keeper().file_removed(path);
    return true;
}

std::vector<std::string> find_files(const std::string& pattern) {
    folder_keeper().folder_before_use();
    std::string p = pattern;
    std::replace(p.begin(), p.end(), '\\', '/');
    const size_t slash = p.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : dos_path(p.substr(0, slash + 1));
    std::string mask = slash == std::string::npos ? p : p.substr(slash + 1);
    if (mask == "*.*") mask = "*";  // DOS: every name
    std::vector<std::string> found;
    for (const std::string& entry : folder_entries(folder))
        if (!is_temporary(entry) && wildcard(mask.c_str(), entry.c_str()) && is_regular_file(join(folder, entry)))
            found.push_back(entry);
    return found;
}

std::string data_file(const std::string& name) {
    if (file_exists(name)) return dos_path(name);
    const std::string installed = suite_data_file(name);
    return installed.empty() ? name : installed;
}

File::~File() {
    if (!temp_path_.empty())
        discard();
    else if (handle_)
        std::fclose(handle_);
}

void File::note_failure() {
    if (error_ == FileError::None) error_ = file_error_of(errno);
}

bool File::open_read(const std::string& name) {
    if (handle_) return false;
    error_ = FileError::Other;
    if (!valid_file_name(name)) return false;
    folder_keeper().folder_before_use();
    const std::string path = dos_path(name);
    if (!is_regular_file(path)) return false;
    final_path_.clear();  // nothing to keep when it is closed
    // "e": closed in a print command the program starts, which must not hold its files.
    error_ = FileError::None;
    handle_ = std::fopen(path.c_str(), "rbe");
    if (!handle_) note_failure();
    return handle_ != nullptr;
}

bool File::create(const std::string& name) {
    if (handle_) return false;
    error_ = FileError::Other;
    in_place_ = false;
    if (!valid_file_name(name)) return false;
    folder_keeper().folder_before_use();
    if (!follow_links(dos_path(name), &final_path_)) return false;
    struct stat old;
    const bool replacing = ::stat(final_path_.c_str(), &old) == 0;
    // Only a plain file is replaced: a device, a FIFO or a folder under the name stays.
    if (replacing && (!S_ISREG(old.st_mode) || read_only(old))) return false;  // DOS refused a read-only one
    error_ = FileError::None;
    const std::string folder = folder_of(final_path_);
    remove_stale_temporaries(folder);
    // The temporary goes beside the file it replaces, so the rename stays in one file system.
    std::string temp = join(folder, kTempPrefix + base_name(final_path_).substr(0, 200) + "-XXXXXX");
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        note_failure();
        // A folder that takes no new file may still hold a file that can be written: it is
        // written in place, as DOS wrote it, the one case where a failure can leave half a file.
        const int old_fd = replacing ? open_in_place(final_path_) : -1;
        if (old_fd < 0) return false;
        handle_ = ::fdopen(old_fd, "wb");
        if (!handle_) {
            ::close(old_fd);
            return false;
        }
        error_ = FileError::None;
        in_place_ = true;
        failed_ = false;
        return true;
    }
    ::flock(fd, LOCK_EX);  // marks the temporary as being written
    if (replacing) {
        // The new file is the old one's successor: its permissions, and its owner where we
        // may (a user other than root can keep at most the group).
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            const int group_only = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
            (void)group_only;  // a file of another group gets ours, as any new file would
        }
        ::fchmod(fd, old.st_mode & 0777);
    } else {
        ::fchmod(fd, new_file_mode());
    }
    handle_ = ::fdopen(fd, "wb");
    if (!handle_) {
        note_failure();
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    temp_path_ = temp;
    failed_ = false;
    return true;
}

bool File::create_new(const std::string& name) { return !file_exists(name) && create(name); }

bool File::open_append(const std::string& name) {
    if (handle_) return false;
    error_ = FileError::Other;
    if (!valid_file_name(name)) return false;
    folder_keeper().folder_before_use();
    const std::string path = dos_path(name);
    if (is_read_only(path)) return false;
    error_ = FileError::None;
    handle_ = std::fopen(path.c_str(), "abe");
    if (!handle_) note_failure();
    failed_ = false;
    final_path_ = handle_ ? path : "";
    return handle_ != nullptr;
}

bool File::read_byte(uint8_t& byte) { return read(&byte, 1) == 1; }

size_t File::read(void* data, size_t count) {
    if (!handle_ || count == 0) return 0;
    return std::fread(data, 1, count, handle_);
}

ReadResult File::read_line(std::string& line, size_t max_length) {
    line.clear();
    if (!handle_) return ReadResult::Failed;
    int c;
    bool any = false;
    while ((c = std::fgetc(handle_)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() == max_length) {
            // The CR of a CR/LF line end is no part of the line, so it may follow a full one.
            const int next = c == '\r' ? std::fgetc(handle_) : c;
            if (next == '\n' || (c == '\r' && next == EOF)) return ReadResult::Read;
            std::ungetc(next, handle_);
            return ReadResult::TooLarge;
        }
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any ? ReadResult::Read : ReadResult::Failed;
}

ReadResult File::read_all(std::string& text, size_t cap) {
    text.clear();
    if (!handle_) return ReadResult::Failed;
    struct stat st;
    const long at = std::ftell(handle_);
    if (::fstat(::fileno(handle_), &st) == 0 && S_ISREG(st.st_mode) && at >= 0 && st.st_size - at > 0 &&
        static_cast<uint64_t>(st.st_size - at) > cap)
        return ReadResult::TooLarge;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, handle_)) > 0) {
        if (n > cap - text.size()) {
            text.clear();
            return ReadResult::TooLarge;
        }
        text.append(buf, n);
    }
    if (std::ferror(handle_)) {
        text.clear();
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

bool File::at_end() {
    if (!handle_) return true;
    const int c = std::fgetc(handle_);
    if (c == EOF) return true;
    std::ungetc(c, handle_);
    return false;
}

bool File::write(const void* data, size_t count) {
    if (!handle_) return false;
    const bool ok = std::fwrite(data, 1, count, handle_) == count;
    if (!ok) note_failure();
    failed_ = failed_ || !ok;
    return ok;
}

bool File::close() {
    if (!handle_) return false;
    std::FILE* f = handle_;
    handle_ = nullptr;
    const bool in_place = in_place_;
    in_place_ = false;
    // Each step's failure is noted as it happens, so that error() tells its cause.
    const auto step = [this](bool done) {
        if (!done) note_failure();
        return done;
    };
    bool ok = step(std::fflush(f) == 0 && !std::ferror(f)) && !failed_;
    if (ok && in_place) {
        const off_t length = ::ftello(f);
        ok = step(length >= 0 && ::ftruncate(::fileno(f), length) == 0);
    }
    // A replacement reaches the disk before it takes the old file's place.
    if (!temp_path_.empty() || in_place) ok = step(::fsync(::fileno(f)) == 0) && ok;
    ok = step(std::fclose(f) == 0) && ok;
    // The file written (empty for a file read), kept by the folder's keeper once complete.
    const std::string written = final_path_;
    final_path_.clear();
    if (temp_path_.empty()) {
        if (ok && !written.empty()) folder_keeper().file_saved(written);
        return ok;
    }
    const std::string temp = temp_path_;
    temp_path_.clear();
    if (!ok || !step(std::rename(temp.c_str(), written.c_str()) == 0)) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_folder(folder_of(written));
    folder_keeper().file_saved(written);
    return true;
}

void File::discard() {
    if (handle_) std::fclose(handle_);
    handle_ = nullptr;
    in_place_ = false;
    if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
    temp_path_.clear();
    final_path_.clear();
}

}  // namespace pcsim
