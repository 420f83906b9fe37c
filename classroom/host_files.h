// Whole files and folders on the host, without exceptions: every failure is a result.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace classroom {

// Suite files are small; anything larger than this is no file of theirs.
constexpr size_t kMaxInputBytes = 4u << 20;

enum class ReadResult { ok, missing, not_a_file, too_large, failed };
ReadResult read_whole_file(const std::filesystem::path& path, std::string& bytes);
// What a failed read says, such as "there is no such file".
std::string read_problem(ReadResult result);

// Written under a temporary name beside it and renamed over it when complete, so a failure
// never leaves half a file. False with the reason in `error`.
bool write_whole_file(const std::filesystem::path& path, const std::string& bytes, std::string& error);

// The plain files and the folders directly in a folder, sorted by name; nothing when it
// cannot be read.
struct FolderEntries {
    std::vector<std::filesystem::path> files, folders;
};
FolderEntries list_folder(const std::filesystem::path& folder);

}  // namespace classroom
