/*
 * Turns the text of a roster into a list of names, and names into distinct file stems of at most
 * eight characters in A-Z and 0-9. read_roster checks line by line and stops at the first bad one,
 * giving a problem and no names. dos_stems builds a stem from the plain letters of each name and
 * numbers it when it is taken or reserved. Stems come out in the order of the names, so the same
 * index pairs them.
 */
#include "roster.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "utf8.h"

namespace classroom {

namespace {

// Counted in bytes of UTF-8, so an accented letter uses up two.
constexpr size_t kMaxNameBytes = 80;
constexpr size_t kStemLength = 8;

std::string trim(const std::string& s) {
    // The '\r' is here for files with Windows line ends, where it is left over once a line is cut
    // at '\n'.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t a = 0, b = s.size();
    while (a < b && blank(s[a])) ++a;
    while (b > a && blank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Well-formed UTF-8 without control characters (a tab is taken as a blank before this).
bool is_text(const std::string& s) { return is_valid_utf8(s) && shown(s) == s; }

// Folds A-Z only; an accented capital stays different from its small letter when names are
// compared.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The plain letter of a Latin-1 letter with an accent (U+00C0..U+00FF), 0 for others.
char plain_letter(unsigned code) {
    static const char* const kLetters =
        "AAAAAAACEEEEIIII"   // C0..CF
        "DNOOOOO OUUUUYTS"   // D0..DF
        "AAAAAAACEEEEIIII"   // E0..EF
        "DNOOOOO OUUUUYTY";  // F0..FF
    if (code < 0xC0 || code > 0xFF) return 0;
    // U+00E9, an e with an acute accent, is at index 41 and gives 'E'.
    const char c = kLetters[code - 0xC0];
    // The blanks in the table hold the places of the multiplication and division signs, which are
    // no letters.
    return c == ' ' ? 0 : c;
}

// The name's words in A-Z and 0-9.
std::vector<std::string> plain_words(const std::string& name) {
    // Starts with one empty word so that words.back() exists from the first letter on.
    std::vector<std::string> words(1);
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        char letter = 0;
        if (c < 0x80) {
            // A hyphen or apostrophe gives no letter and does not end the word either: "O'Neil"
            // becomes ONEIL.
            if (std::isalnum(c)) letter = static_cast<char>(std::toupper(c));
        } else if ((c & 0xE0) == 0xC0 && i + 1 < name.size()) {
            // Joins the five bits of the first byte to the six of the second: C3 A9 gives 3 x 64 +
            // 41 = E9.
            letter = plain_letter(((c & 0x1Fu) << 6) | (static_cast<unsigned char>(name[i + 1]) & 0x3Fu));
            ++i;
        } else {
            while (i + 1 < name.size() && (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) ++i;
            continue;  // other scripts leave no letter and do not split a word
        }
        if (letter != 0)
            words.back() += letter;
        else if (c == ' ' || c == '\t')
            words.emplace_back();
    }
    // Runs of blanks leave empty words behind, as does a name without a usable letter; the result
    // may be empty.
    words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
    return words;
}

// A word that ends a name without being its surname ("Jr", "III").
bool is_name_suffix(const std::string& word) {
    static const std::set<std::string> kSuffixes = {"JR", "SR", "II", "III", "IV"};
    return kSuffixes.count(word) != 0;
}

// First initial and surname: "Ana Maria Lopez Jr" drops JR and gives ALOPEZ. The last remaining
// word is kept even if it looks like a suffix, and a name with no plain letters falls back to
// STUDENT.
std::string base_stem(const std::string& name) {
    std::vector<std::string> words = plain_words(name);
    while (words.size() > 1 && is_name_suffix(words.back())) words.pop_back();
    if (words.empty()) return "STUDENT";
    const std::string stem = words.size() == 1 ? words[0] : words.front().substr(0, 1) + words.back();
    return stem.substr(0, kStemLength);
}

// DOS and Windows reserve these names whatever extension follows, so a file could not be made
// under such a stem.
bool is_device_name(const std::string& stem) {
    static const std::set<std::string> kDevices = {"CON", "PRN", "AUX", "NUL", "CLOCK"};
    if (kDevices.count(stem)) return true;
    return stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) && stem[3] >= '0' &&
           stem[3] <= '9';
}

}  // namespace

RosterResult read_roster(const std::string& roster_text) {
    // A byte order mark left in place would become part of the first line.
    const std::string text = without_byte_order_mark(roster_text);
    RosterResult result;
    std::set<std::string> seen;
    size_t start = 0;
    // Blank and '#' lines are counted as well, so the number matches what an editor shows. A last
    // line without a line end is still read, because start passes text.size() only after it.
    for (int line_number = 1; start <= text.size(); ++line_number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Comes before the text check, which would refuse a tab as a control character.
        std::replace(line.begin(), line.end(), '\t', ' ');
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(line_number);
        if (!is_text(line)) return {{}, where + " is not a name in plain text (UTF-8)"};
        if (line.size() > kMaxNameBytes) return {{}, where + ": a name is at most 80 bytes long"};
        // Returning here drops the names gathered so far, so a caller never gets part of a roster.
        // "Ann Lee" and "ann lee" count as the same name.
        if (!seen.insert(lower(line)).second) return {{}, where + ": \"" + line + "\" is on the roster twice"};
        result.names.push_back(line);
    }
    if (result.names.empty()) result.problem = "it holds no name (one student's name a line)";
    return result;
}

std::vector<std::string> dos_stems(const std::vector<std::string>& names) {
    std::vector<std::string> stems;
    std::set<std::string> taken;
    for (const std::string& name : names) {
        const std::string base = base_stem(name);
        std::string stem = base;
        // Each try starts again from the base, not from the last stem: a second JSMITH becomes
        // JSMITH2 and CON becomes CON2.
        for (int n = 2; taken.count(stem) || is_device_name(stem); ++n) {
            const std::string suffix = std::to_string(n);
            // The base is shortened to make room for the number: BFEATHER goes to BFEATHE2, and at
            // ten to BFEATH10, never beyond eight characters.
            stem = base.substr(0, kStemLength - suffix.size()) + suffix;
        }
        taken.insert(stem);
        stems.push_back(stem);
    }
    return stems;
}

}  // namespace classroom
