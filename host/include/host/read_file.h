// Reading a whole file of bounded size on the host: a regular file is refused by its size
// before any of it is read, a FIFO or device is not waited on unless asked for, and a link at
// the name itself is refused where a tool must not follow one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace host {

enum class ReadOutcome {
    Read,
    OpenFailed,  // the name could not be opened; the reason is the error number
    Folder,
    NotRegular,  // a FIFO, device or socket, where only a regular file is taken
    Link,        // a symbolic link, where links are not followed
    TooLarge,    // more than the limit, by its size or as read
    ReadFailed,
};

struct ReadRules {
    // A FIFO or device is read as it comes (up to the limit), opened blocking, when false.
    bool regular_only = true;
    bool follow_links = true;
};

// Reads the file at `path` into `bytes` (empty unless Read). `open_error` gets the error
// number of a failed open.
ReadOutcome read_file(const std::filesystem::path& path, size_t limit, std::string& bytes, const ReadRules& rules,
                      int* open_error = nullptr);

}  // namespace host
