// Which of a student's hand-ins counts: the newest, unless a choice file names one.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace classroom {

struct HandIn {
    std::string name;       // the file's name, "ASMITH-2.DES"
    std::string relative;   // its path under the submissions folder, with '/', "ASMITH/try2.des"
    bool plain = true;      // a plain file (a link, FIFO or device is not)
    long long written = 0;  // nanoseconds since the epoch, of the entry itself
};

struct Counted {
    size_t index = 0;  // into the hand-ins
    std::string why;   // "the newest of your 3 files", "named in choice.txt"
    std::string note;  // a choice that could not be followed, and why; empty else
};

// The counted one of a student's hand-ins (at least one). A choice (empty: none) names a file
// by its name or by its path under the submissions folder, without regard to case; where
// `chosen_in` names the choice file. Without a choice that names one of them: the newest plain
// file (then the last by path); a link or FIFO only when there is nothing else, to be refused.
Counted counted_file(const std::vector<HandIn>& hand_ins, const std::string& choice, const std::string& chosen_in);

// The submissions folder's choice file: a line "DOSNAME FILE" a student (blank lines and lines
// starting with '#' skipped), DOS names without regard to case, the last line of a name
// counting. Lines that are not of this form come back in `problems`, with their numbers.
std::map<std::string, std::string> read_class_choices(const std::string& text, std::vector<std::string>& problems);

// A student's own choice file: the file named on its first line that is not blank.
std::string read_own_choice(const std::string& text);

}  // namespace classroom
