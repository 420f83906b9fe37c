// Replacing a whole file on the host, whole or not at all: what the host tools do whenever
// they write one.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// Writes `bytes` to `path` through a temporary file beside it, flushed to the disk and
// renamed over the old file, so a failure never leaves half a file. A symbolic link is
// kept and its target replaced; the new file keeps the old one's permission bits, or gets
// 0666 less the umask. False, with the reason in `error` (the system's text, such as "No
// such file or directory"), when anything fails; the temporary is removed then.
bool replace_file(const std::filesystem::path& path, const std::string& bytes, std::string& error);

}  // namespace host
