// Replacing a whole file on the host, whole or not at all: what the host tools do whenever
// they write one.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// What a symbolic link at the written name stands for.
enum class LinkAtName {
    ReplaceTarget,  // the user named it: the link is kept and the file it leads to replaced
    ReplaceLink,    // a name the tool chose: the link itself is replaced, its target untouched
};

// Writes `bytes` to `path` through a temporary file beside it (created exclusively, never
// through a link, and flock-locked while it is written), flushed to the disk and renamed
// over the old file, so a failure never leaves half a file. Only a regular file, or a new
// name, is replaced: a folder, device, FIFO or socket is refused. The new file keeps the old
// one's permission bits, or gets 0666 less the umask. Stale temporaries of this function's
// own pattern in the folder (older than a day and not locked) are removed first. False, with
// the reason in `error` (the system's text, such as "No such file or directory"), when
// anything fails; the temporary is removed then.
bool replace_file(const std::filesystem::path& path, const std::string& bytes, std::string& error,
                  LinkAtName links = LinkAtName::ReplaceTarget);

// True for a name replace_file gives its temporaries: "." NAME ".kalvemont-" and six letters
// or digits.
bool is_temporary_name(const std::string& name);

// Removes the stale temporaries in `folder`: regular files of the temporaries' name, last
// written more than a day ago and locked by no writer. Nothing else is ever removed.
void remove_stale_temporaries(const std::filesystem::path& folder);

}  // namespace host
