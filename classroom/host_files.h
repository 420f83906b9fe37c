// Whole files and folders on the host, without exceptions: every failure is a result.
// Files are written with host::replace_file (host/replace_file.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace classroom {

// Suite files are small; anything larger than this is no file of theirs (the roster, the
// template and each hand-in are refused by their size before they are read).
constexpr size_t kMaxInputBytes = 4u << 20;

enum class ReadResult { Ok, Missing, NotAFile, Link, TooLarge, Failed };
// Whether a symbolic link at the path itself is followed: the teacher's own arguments are,
// nothing in the students' submissions is.
enum class AtALink { Follow, Refuse };
// Reads a regular file, opened without waiting (a FIFO or device is refused, not read).
ReadResult read_whole_file(const std::filesystem::path& path, std::string& bytes, AtALink links = AtALink::Follow);
// What a failed read says, such as "there is no such file".
std::string read_problem(ReadResult result);

// The entries directly in a folder, each sorted by name, by what they are themselves (a link
// is never taken for what it leads to); nothing when the folder cannot be read.
struct FolderEntries {
    std::vector<std::filesystem::path> files;    // regular files
    std::vector<std::filesystem::path> folders;  // folders
    std::vector<std::filesystem::path> others;   // links, FIFOs, devices, sockets
};
FolderEntries list_folder(const std::filesystem::path& folder);

}  // namespace classroom
