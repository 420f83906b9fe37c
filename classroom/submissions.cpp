#include "submissions.h"

#include <algorithm>
#include <cctype>

#include "host_files.h"

namespace classroom {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool is_word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool names_stem(const std::string& name, const std::string& stem) {
    if (stem.empty()) return false;
    const std::string haystack = upper(name), needle = upper(stem);
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
        const size_t after = at + needle.size();
        const bool starts = at == 0 || !is_word_character(haystack[at - 1]);
        const bool ends = after == haystack.size() || !is_word_character(haystack[after]);
        if (starts && ends) return true;
    }
    return false;
}

std::vector<std::filesystem::path> student_files(const std::filesystem::path& submissions, const std::string& stem,
                                                 const std::string& full_name) {
    std::vector<std::filesystem::path> found;
    const auto students = [&](const std::filesystem::path& entry) {
        const std::string name = entry.filename().string();
        return names_stem(name, stem) || upper(name) == upper(full_name);
    };
    const FolderEntries top = list_folder(submissions);
    for (const auto& file : top.files)
        if (names_stem(file.filename().string(), stem)) found.push_back(file);
    // A link (to a file or a folder), FIFO or device named for the student is handed in as
    // it is, and refused when read: it is never followed.
    for (const auto& other : top.others)
        if (students(other)) found.push_back(other);
    for (const auto& folder : top.folders) {
        if (!students(folder)) continue;
        const FolderEntries inside = list_folder(folder);
        found.insert(found.end(), inside.files.begin(), inside.files.end());
        found.insert(found.end(), inside.others.begin(), inside.others.end());
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace classroom
