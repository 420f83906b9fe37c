// Finding the design file a student handed in among the submissions: a file whose name holds
// the student's DOS name, or a file in a folder of their own.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "host_files.h"

namespace classroom {

// The name holds the stem as a word of its own, without regard to case: at its start or
// after a character that is not a letter or digit, and at its end or before one
// ("asmith.des", "ASMITH-final.DES", "week3_asmith.des", not "asmithson.des").
bool names_stem(const std::string& name, const std::string& stem);

// The submissions folder listed once and indexed by the words of each entry's name and by
// the whole name, so that finding one student's files costs what they handed in, not the
// size of the class. A student's files: the plain files directly in the folder whose names
// hold the stem, and the plain files directly in each folder in it whose name holds the stem
// or is the student's full name (without regard to case). Entries that are neither a plain
// file nor a folder (a link, to a file or a folder, a FIFO, a device) are listed where a file
// or a folder of the student would be, for the reader to refuse: none is followed or walked.
class SubmissionIndex {
public:
    explicit SubmissionIndex(const std::filesystem::path& submissions);

    // Sorted, each once.
    std::vector<std::filesystem::path> student_files(const std::string& stem, const std::string& full_name) const;

private:
    enum class Kind { File, Folder, Other };
    struct Entry {
        Kind kind;
        size_t index;  // into top_'s list of that kind
    };
    const std::filesystem::path& path_of(Entry entry) const;
    void add_stem_matches(const std::string& stem, std::vector<Entry>& matches) const;

    FolderEntries top_;
    // By each distinct word of the name (upper case), every entry; by the whole name (upper
    // case), the folders and others, which a full name also claims.
    std::unordered_map<std::string, std::vector<Entry>> by_word_;
    std::unordered_map<std::string, std::vector<Entry>> by_name_;
};

// One student's files as SubmissionIndex finds them, the folder listed for this one search.
std::vector<std::filesystem::path> student_files(const std::filesystem::path& submissions, const std::string& stem,
                                                 const std::string& full_name);

}  // namespace classroom
