// Replacing a whole file on the host, whole or not at all: what the host tools do whenever
// they write one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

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

// Many files replaced as replace_file replaces one, for a tool that writes a folder of them:
// each is written to its temporary as it is added, all are flushed to the disk together at
// the commit (one flush instead of two for every file), then each is renamed over its old
// file. Still whole or not at all, file by file; an added file's old contents stay until the
// commit. The folders' stale temporaries are removed once, before the first file into each.
class FileBatch {
public:
    explicit FileBatch(LinkAtName links = LinkAtName::ReplaceTarget);
    ~FileBatch();  // the temporaries of files not committed are removed
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // False, with the reason, when the file's temporary cannot be written (or the name is not
    // replaceable, as replace_file says).
    bool add(const std::filesystem::path& path, const std::string& bytes, std::string& error);
    // Replaces every file added; false, with the reason and the position of the file that
    // failed among those added (0 when the flush failed), when anything fails: the files
    // before it are replaced, the rest keep their old contents.
    bool commit(std::string& error, size_t& failed);

private:
    struct Pending {
        std::filesystem::path target;
        std::string temporary;
    };
    LinkAtName links_;
    std::vector<Pending> pending_;
    std::vector<std::filesystem::path> folders_;
};

// True for a name replace_file gives its temporaries: "." NAME ".kalvemont-" and six letters
// or digits.
bool is_temporary_name(const std::string& name);

// Removes the stale temporaries in `folder`: regular files of the temporaries' name, last
// written more than a day ago and locked by no writer. Nothing else is ever removed. A folder
// this process swept in the last hour is not read again.
void remove_stale_temporaries(const std::filesystem::path& folder);

}  // namespace host
