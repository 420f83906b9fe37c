// Finding the design file a student handed in among the submissions: a file whose name holds
// the student's DOS name, or a file in a folder of their own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace classroom {

// The name holds the stem as a word of its own, without regard to case: at its start or
// after a character that is not a letter or digit, and at its end or before one
// ("asmith.des", "ASMITH-final.DES", "week3_asmith.des", not "asmithson.des").
bool names_stem(const std::string& name, const std::string& stem);

// A student's files: the plain files directly in the folder whose names hold the stem, and
// the plain files directly in each folder in it whose name holds the stem or is the
// student's full name (without regard to case). Entries that are neither a plain file nor
// a folder (a link, to a file or a folder, a FIFO, a device) are listed where a file or a
// folder of the student would be, for the reader to refuse: none is followed or walked.
// Sorted, each once.
std::vector<std::filesystem::path> student_files(const std::filesystem::path& submissions, const std::string& stem,
                                                 const std::string& full_name);

}  // namespace classroom
