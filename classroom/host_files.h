// Whole files and folders on the host, without exceptions: every failure is a result.
// Files are written with host::replace_file (host/replace_file.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace classroom {

// Suite files are small; anything larger than this is no file of theirs.
constexpr size_t kMaxInputBytes = 4u << 20;

enum class ReadResult { Ok, Missing, NotAFile, TooLarge, Failed };
ReadResult read_whole_file(const std::filesystem::path& path, std::string& bytes);
// What a failed read says, such as "there is no such file".
std::string read_problem(ReadResult result);

// The plain files and the folders directly in a folder, sorted by name; nothing when it
// cannot be read.
struct FolderEntries {
    std::vector<std::filesystem::path> files, folders;
};
FolderEntries list_folder(const std::filesystem::path& folder);

}  // namespace classroom
