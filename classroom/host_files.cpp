/*
 * Reads one file whole or lists one folder for the class tools, turning each outcome of the host
 * layer into a ReadResult or a sorted list. read_whole_file leaves the reading to host::read_file
 * and only sorts out why it failed; read_problem then words that result for an error message.
 * list_folder stands apart and reports no error of its own.
 */
#include "host_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "host/read_file.h"

namespace classroom {

namespace fs = std::filesystem;

ReadResult read_whole_file(const fs::path& path, std::string& bytes, AtALink links) {
    // Looked at only after OpenFailed, where it tells a missing path from one that exists but
    // cannot be opened.
    int open_error = 0;
    switch (
        host::read_file(path, kMaxInputBytes, bytes, host::ReadRules{true, links == AtALink::Follow}, &open_error)) {
        case host::ReadOutcome::Read: return ReadResult::Ok;
        case host::ReadOutcome::OpenFailed: {
            // ENOTDIR counts as missing too: in "a.txt/b" with a.txt a plain file, nothing can
            // exist at b.
            if (open_error == ENOENT || open_error == ENOTDIR) return ReadResult::Missing;
            struct stat st {};
            // Some things fail at the open itself, a socket for one, so the path is looked at once
            // more to say "not a plain file" instead of a bare failure.
            if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return ReadResult::NotAFile;
            return ReadResult::Failed;
        }
        case host::ReadOutcome::Folder:
        case host::ReadOutcome::NotRegular: return ReadResult::NotAFile;
        case host::ReadOutcome::Link: return ReadResult::Link;
        case host::ReadOutcome::TooLarge: return ReadResult::TooLarge;
        case host::ReadOutcome::ReadFailed: return ReadResult::Failed;
    }
    // Reached only by a value outside the cases above; it counts as a failure, never as a read.
    return ReadResult::Failed;
}

std::string read_problem(ReadResult result) {
    // Each phrase is a clause without a capital or full stop, since callers put it after "cannot
    // read ...: ".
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
    // A folder that cannot be opened leaves the iterator at its end, so the loop does not run and
    // the lists stay empty.
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        const fs::file_status status = it->symlink_status(kind);
        // An entry whose own type cannot be told goes into none of the three lists; the walk goes
        // on with the next.
        if (kind) continue;
        if (fs::is_regular_file(status))
            entries.files.push_back(it->path());
        else if (fs::is_directory(status))
            entries.folders.push_back(it->path());
        else
            entries.others.push_back(it->path());
    }
    // The system gives entries in no set order; sorting makes repeated runs go through them alike.
    std::sort(entries.files.begin(), entries.files.end());
    std::sort(entries.folders.begin(), entries.folders.end());
    std::sort(entries.others.begin(), entries.others.end());
    return entries;
}

}  // namespace classroom
