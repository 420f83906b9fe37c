#include "host_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace classroom {

namespace fs = std::filesystem;

ReadResult read_whole_file(const fs::path& path, std::string& bytes) {
    bytes.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return ReadResult::Missing;
    if (!fs::is_regular_file(status)) return ReadResult::NotAFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::Failed;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        if (bytes.size() > kMaxInputBytes) {
            bytes.clear();
            return ReadResult::TooLarge;
        }
    }
    return in.bad() ? ReadResult::Failed : ReadResult::Ok;
}

std::string read_problem(ReadResult result) {
    switch (result) {
        case ReadResult::Ok: return "";
        case ReadResult::Missing: return "there is no such file";
        case ReadResult::NotAFile: return "it is not a plain file";
        case ReadResult::TooLarge: return "it is larger than any file of the suite (4 MiB)";
        case ReadResult::Failed: return "it cannot be read";
    }
    return "it cannot be read";
}

FolderEntries list_folder(const fs::path& folder) {
    FolderEntries entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind))
            entries.files.push_back(it->path());
        else if (it->is_directory(kind))
            entries.folders.push_back(it->path());
    }
    std::sort(entries.files.begin(), entries.files.end());
    std::sort(entries.folders.begin(), entries.folders.end());
    return entries;
}

}  // namespace classroom
