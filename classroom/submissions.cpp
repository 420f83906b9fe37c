#include "submissions.h"

#include <algorithm>
#include <cctype>

namespace classroom {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool is_word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The distinct words of an upper-cased name: its longest runs of letters and digits. A stem
// of letters and digits is a word of its own in the name (names_stem) exactly when it is one
// of these.
std::vector<std::string> words_of(const std::string& upper_name) {
    std::vector<std::string> words;
    for (size_t at = 0; at < upper_name.size();) {
        if (!is_word_character(upper_name[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < upper_name.size() && is_word_character(upper_name[end])) ++end;
        std::string word = upper_name.substr(at, end - at);
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
        at = end;
    }
    return words;
}

bool is_word(const std::string& s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_word_character); }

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

SubmissionIndex::SubmissionIndex(const std::filesystem::path& submissions) : top_(list_folder(submissions)) {
    const auto index = [&](Kind kind, const std::vector<std::filesystem::path>& paths) {
        for (size_t i = 0; i < paths.size(); ++i) {
            const std::string name = upper(paths[i].filename().string());
            for (const std::string& word : words_of(name)) by_word_[word].push_back({kind, i});
            if (kind != Kind::File) by_name_[name].push_back({kind, i});
        }
    };
    index(Kind::File, top_.files);
    index(Kind::Folder, top_.folders);
    index(Kind::Other, top_.others);
}

const std::filesystem::path& SubmissionIndex::path_of(Entry entry) const {
    switch (entry.kind) {
        case Kind::File: return top_.files[entry.index];
        case Kind::Folder: return top_.folders[entry.index];
        case Kind::Other: break;
    }
    return top_.others[entry.index];
}

void SubmissionIndex::add_stem_matches(const std::string& stem, std::vector<Entry>& matches) const {
    const std::string needle = upper(stem);
    if (is_word(needle)) {
        const auto found = by_word_.find(needle);
        if (found != by_word_.end()) matches.insert(matches.end(), found->second.begin(), found->second.end());
        return;
    }
    // A stem that is not one word (the tool makes none) is looked for in every name.
    const auto scan = [&](Kind kind, const std::vector<std::filesystem::path>& paths) {
        for (size_t i = 0; i < paths.size(); ++i)
            if (names_stem(paths[i].filename().string(), stem)) matches.push_back({kind, i});
    };
    scan(Kind::File, top_.files);
    scan(Kind::Folder, top_.folders);
    scan(Kind::Other, top_.others);
}

std::vector<std::filesystem::path> SubmissionIndex::student_files(const std::string& stem,
                                                                  const std::string& full_name) const {
    std::vector<Entry> matches;
    add_stem_matches(stem, matches);
    const auto named = by_name_.find(upper(full_name));
    if (named != by_name_.end()) matches.insert(matches.end(), named->second.begin(), named->second.end());

    std::vector<std::filesystem::path> found, folders;
    for (const Entry& entry : matches) (entry.kind == Kind::Folder ? folders : found).push_back(path_of(entry));
    // A folder both by the DOS name and by the full name is walked once.
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const auto& folder : folders) {
        const FolderEntries inside = list_folder(folder);
        found.insert(found.end(), inside.files.begin(), inside.files.end());
        found.insert(found.end(), inside.others.begin(), inside.others.end());
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::vector<std::filesystem::path> student_files(const std::filesystem::path& submissions, const std::string& stem,
                                                 const std::string& full_name) {
    return SubmissionIndex(submissions).student_files(stem, full_name);
}

}  // namespace classroom
