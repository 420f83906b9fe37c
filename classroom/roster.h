// The class roster: one student's name a line, and the DOS file names made from the names.
#pragma once

#include <string>
#include <vector>

namespace classroom {

struct RosterResult {
    std::vector<std::string> names;
    std::string problem;  // empty when the roster can be used
};

// One name a line (LF or CR LF), blanks around it dropped, a leading byte-order mark
// dropped; empty lines and lines whose first
// character other than a blank is '#' are skipped. Refused: no name at all, a name that
// appears twice (without regard to case), a name longer than 80 bytes, or bytes that are not
// text (control characters, UTF-8 that is not well formed).
RosterResult read_roster(const std::string& text);

// A DOS file name stem of at most eight characters A-Z and 0-9 for every name, all
// different: the first letter of the first word and the last word ("Ann Smith" ASMITH),
// the word itself for a one-word name, a last word Jr, Sr, II, III or IV (the name's
// suffix, not its surname) left out first, letters with accents as their plain letter and
// other characters left out; a taken stem (or a DOS device name such as CON) ends in 2, 3,
// ... instead, cut to stay within eight; a name with nothing usable is STUDENT.
std::vector<std::string> dos_stems(const std::vector<std::string>& names);

}  // namespace classroom
