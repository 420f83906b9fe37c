/*
 * Decides which one of a student's files is graded, and reads the choice files that can settle it.
 * Both readers work on trimmed lines, so CR LF endings and indents make no difference, and hand
 * back a file name that the caller passes on as the choice. counted_file tries that choice first
 * and else compares the whole list. No file is opened here and nothing is kept between calls.
 */
#include "counted_file.h"
#include "utf8.h"

#include <cctype>

namespace classroom {

namespace {

std::string trim(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t a = 0, b = s.size();
    while (a < b && blank(s[a])) ++a;
    while (b > a && blank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= makes a text ending in a newline give one more, empty line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(trim(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

std::string files_word(size_t n) { return std::to_string(n) + (n == 1 ? " file" : " files"); }

}  // namespace

Counted counted_file(const std::vector<HandIn>& hand_ins, const std::string& choice, const std::string& chosen_in) {
    Counted counted;
    if (!choice.empty()) {
        const std::string wanted = ascii_upper(choice);
        for (size_t i = 0; i < hand_ins.size(); ++i)
            if (ascii_upper(hand_ins[i].relative) == wanted || ascii_upper(hand_ins[i].name) == wanted) {
                counted.index = i;
                counted.why = "named in " + chosen_in;
                return counted;
            }
        // No return here: the search below still finds the newest, and the note goes out with it.
        counted.note = chosen_in + " names " + choice + ", which is none of your files, so the newest counts";
    }
    bool found = false;
    for (size_t i = 0; i < hand_ins.size(); ++i) {
        const HandIn& a = hand_ins[i];
        if (!found) {
            counted.index = i;
            found = true;
            continue;
        }
        const HandIn& best = hand_ins[counted.index];
        // Being plain outweighs the time, and the greater path settles equal times, so the order
        // of the list does not matter.
        const bool later = a.plain != best.plain       ? a.plain
                           : a.written != best.written ? a.written > best.written
                                                       : a.relative > best.relative;
        if (later) counted.index = i;
    }
    counted.why = hand_ins.size() == 1 ? "your only file" : "the newest of your " + files_word(hand_ins.size());
    if (!hand_ins[counted.index].plain && hand_ins.size() > 1) counted.why = "none of your entries is a plain file";
    return counted;
}

std::map<std::string, std::string> read_class_choices(const std::string& text, std::vector<std::string>& problems) {
    std::map<std::string, std::string> choices;
    const std::vector<std::string> lines = lines_of(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '#') continue;
        const size_t gap = line.find_first_of(" \t");
        const std::string file = gap == std::string::npos ? "" : trim(line.substr(gap));
        if (file.empty()) {
            // Skipped lines are counted too, so the number is the one an editor shows.
            problems.push_back("line " + std::to_string(n + 1) + " is not \"DOSNAME FILE\"");
            continue;
        }
        // Plain assignment lets a later line replace an earlier one. The file keeps its inner
        // blanks: "ASMITH my try.des" stores "my try.des".
        choices[ascii_upper(line.substr(0, gap))] = file;
    }
    return choices;
}

std::string read_own_choice(const std::string& text) {
    for (const std::string& line : lines_of(text))
        if (!line.empty()) return line;
    return "";
}

}  // namespace classroom
