// Reading a whole file and replacing one whole or not at all, on the host.
#pragma once

#include <cstddef>
#include <string>

namespace kalvemont_csv {

// Reads the file at `path` into `bytes`. False, with the reason in `error`, when it cannot
// be opened or read or holds more than `limit` bytes (a device or a wrong file given by
// mistake is not read without end).
bool read_file(const std::string& path, size_t limit, std::string& bytes, std::string& error);

// Writes `bytes` to `path` through a temporary file beside it, flushed to the disk and
// renamed over the old file, so a failure never leaves half a file. A symbolic link is
// kept and its target replaced; the new file keeps the old one's permission bits, or gets
// 0666 less the umask. False, with the reason in `error`, when anything fails; the
// temporary is removed then.
bool replace_file(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace kalvemont_csv
