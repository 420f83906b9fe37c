// Whose each hand-in is: the submissions folder listed once and every entry given to the one
// student it belongs to, or listed as unassigned with the reason.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "class_files.h"

namespace classroom {

// The file a student (in their folder) or the teacher (beside the hand-ins) names the counted
// file in; it is not a hand-in.
constexpr const char* kChoiceFile = "choice.txt";

// The name holds the stem as a word of its own, without regard to case: at its start or
// after a character that is not a letter or digit, and at its end or before one
// ("asmith.des", "ASMITH-final.DES", "week3_asmith.des", not "asmithson.des").
bool names_stem(const std::string& name, const std::string& stem);

struct Unassigned {
    std::filesystem::path path;
    std::string reason;  // "its name holds the DOS names of ASMITH and BOKAFOR"
};

struct HandIns {
    // By student, in the roster's order: their entries, sorted. Entries that are neither a
    // plain file nor a folder (a link, a FIFO, a device) are given like files, for the reader
    // to refuse: none is followed or walked.
    std::vector<std::vector<std::filesystem::path>> files;
    // By student: the choice file in their folder, empty when there is none.
    std::vector<std::filesystem::path> choice;
    std::filesystem::path class_choice;  // the submissions folder's choice file, empty when none
    std::vector<Unassigned> unassigned;  // sorted by path
};

// The entries directly in the submissions folder and in the folders of students in it. A
// student's folder is named by their full name, or holds their DOS name as a word and no other
// student's; a file is a student's when it is in their folder or holds their DOS name as a
// word, and no other student's DOS name is a word of its name. Everything else is unassigned:
// a file no name claims or two claim, a folder of no student or of two, a folder inside a
// student's folder (not looked into). The DOS names are looked up in a hash, each word of each
// name once, so the cost is that of the listing, not of the class size times it.
HandIns assign_hand_ins(const std::filesystem::path& submissions, const std::vector<Student>& students);

}  // namespace classroom
