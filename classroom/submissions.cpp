#include "submissions.h"
#include "utf8.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "host_files.h"

namespace classroom {

namespace fs = std::filesystem;

namespace {

bool is_word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The distinct words of an upper-cased name: its longest runs of letters and digits. A DOS
// name (letters and digits only) is a word of its own in the name (names_stem) exactly when
// it is one of these.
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

constexpr size_t kNobody = static_cast<size_t>(-1);

class Assigner {
public:
    Assigner(const std::vector<Student>& students, HandIns& hand_ins) : students_(students), out_(hand_ins) {
        for (size_t i = 0; i < students.size(); ++i) {
            by_stem_.emplace(ascii_upper(students[i].stem), i);
            by_full_name_.emplace(ascii_upper(students[i].name), i);
        }
        out_.files.assign(students.size(), {});
        out_.choice.assign(students.size(), {});
    }

    // The students whose DOS names are words of the name, in the roster's order.
    std::vector<size_t> claimants(const fs::path& path) const {
        std::vector<size_t> found;
        for (const std::string& word : words_of(ascii_upper(path.filename().string()))) {
            const auto it = by_stem_.find(word);
            if (it != by_stem_.end()) found.push_back(it->second);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // A folder's owner: the student it is named for in full, else the one student whose DOS
    // name is a word of its name; kNobody with the reason otherwise.
    size_t folder_owner(const fs::path& folder, std::string& reason) const {
        const auto named = by_full_name_.find(ascii_upper(folder.filename().string()));
        if (named != by_full_name_.end()) return named->second;
        const std::vector<size_t> by_name = claimants(folder);
        if (by_name.size() == 1) return by_name[0];
        reason = by_name.empty() ? "a folder of no student (no full name, no DOS name as a word of its name): "
                                   "not looked into"
                                 : "a folder whose name holds " + stems_of(by_name) + ": not looked into";
        return kNobody;
    }

    // An entry directly in the submissions folder that is not a folder. One that is no plain
    // file (a link, perhaps to a folder) is also claimed by a full name, as a folder would be.
    void loose_entry(const fs::path& path, bool plain) {
        const auto named = plain ? by_full_name_.end() : by_full_name_.find(ascii_upper(path.filename().string()));
        if (named != by_full_name_.end()) {
            give(named->second, path);
            return;
        }
        const std::vector<size_t> by_name = claimants(path);
        if (by_name.size() == 1)
            give(by_name[0], path);
        else if (by_name.empty())
            unassign(path, "no student's DOS name is a word of its name");
        else
            unassign(path, "its name holds " + stems_of(by_name) + ", so either could claim it");
    }

    void folder(const fs::path& folder) {
        std::string reason;
        const size_t owner = folder_owner(folder, reason);
        if (owner == kNobody) {
            unassign(folder, reason);
            return;
        }
        const FolderEntries inside = list_folder(folder);
        for (const fs::path& file : inside.files)
            if (ascii_upper(file.filename().string()) == ascii_upper(kChoiceFile) && out_.choice[owner].empty())
                out_.choice[owner] = file;
            else
                folder_entry(owner, file);
        for (const fs::path& other : inside.others) folder_entry(owner, other);
        for (const fs::path& deeper : inside.folders)
            unassign(deeper, "a folder inside " + students_[owner].stem + "'s folder: not looked into");
    }

    void finish() {
        for (std::vector<fs::path>& files : out_.files) {
            std::sort(files.begin(), files.end());
            files.erase(std::unique(files.begin(), files.end()), files.end());
        }
        std::sort(out_.unassigned.begin(), out_.unassigned.end(),
                  [](const Unassigned& a, const Unassigned& b) { return a.path < b.path; });
    }

private:
    // In the owner's folder: the owner's, unless the name holds another student's DOS name.
    void folder_entry(size_t owner, const fs::path& path) {
        std::vector<size_t> others = claimants(path);
        others.erase(std::remove(others.begin(), others.end(), owner), others.end());
        if (others.empty())
            give(owner, path);
        else
            unassign(path, "it is in " + students_[owner].stem + "'s folder, but its name holds " + stems_of(others));
    }

    std::string stems_of(const std::vector<size_t>& who) const {
        std::string text = who.size() == 1 ? "the DOS name " : "the DOS names ";
        for (size_t i = 0; i < who.size(); ++i)
            text += (i == 0 ? "" : i + 1 == who.size() ? " and " : ", ") + students_[who[i]].stem;
        return text;
    }

    void give(size_t student, const fs::path& path) { out_.files[student].push_back(path); }
    void unassign(const fs::path& path, std::string reason) { out_.unassigned.push_back({path, std::move(reason)}); }

    const std::vector<Student>& students_;
    HandIns& out_;
    std::unordered_map<std::string, size_t> by_stem_, by_full_name_;
};

}  // namespace

bool names_stem(const std::string& name, const std::string& stem) {
    if (stem.empty()) return false;
    const std::string haystack = ascii_upper(name), needle = ascii_upper(stem);
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
        const size_t after = at + needle.size();
        const bool starts = at == 0 || !is_word_character(haystack[at - 1]);
        const bool ends = after == haystack.size() || !is_word_character(haystack[after]);
        if (starts && ends) return true;
    }
    return false;
}

HandIns assign_hand_ins(const fs::path& submissions, const std::vector<Student>& students) {
    HandIns hand_ins;
    Assigner assigner(students, hand_ins);
    const FolderEntries top = list_folder(submissions);
    for (const fs::path& file : top.files)
        if (ascii_upper(file.filename().string()) == ascii_upper(kChoiceFile))
            hand_ins.class_choice = file;
        else
            assigner.loose_entry(file, true);
    for (const fs::path& other : top.others) assigner.loose_entry(other, false);
    for (const fs::path& folder : top.folders) assigner.folder(folder);
    assigner.finish();
    return hand_ins;
}

}  // namespace classroom
