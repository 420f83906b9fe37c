/*
 * Splits a name at its first dot into stem and extension, checks both against the DOS lengths and
 * characters, and builds the numbered name for a second file beside the first. The two public
 * functions cut at the same dot, but conflict_name does not check the name it is given.
 */
#include "folder_names.h"
#include "utf8.h"

#include <cctype>
#include <cstring>

namespace classroom::server {

namespace {

constexpr size_t kStemLength = 8;
constexpr size_t kExtensionLength = 3;

bool dos_character(char c) {
    // strchr also matches the terminating zero, so '\0' has to be excluded first. The cast matters
    // because isalnum is undefined for a negative char.
    return std::isalnum(static_cast<unsigned char>(c)) || (c != '\0' && std::strchr("_-~!#$%&'(){}^@`", c));
}

bool valid_part(const std::string& part, size_t longest) {
    if (part.size() > longest) return false;
    for (char c : part)
        if (!dos_character(c)) return false;
    return true;
}

}  // namespace

bool valid_folder_name(const std::string& name) {
    const size_t dot = name.find('.');
    const std::string stem = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (stem.empty() || (dot != std::string::npos && extension.empty())) return false;
    // A second dot stays in the extension and is refused there as a character: "A.B.C" gives the
    // extension "B.C".
    return valid_part(stem, kStemLength) && valid_part(extension, kExtensionLength);
}

std::string conflict_name(const std::string& name, int k) {
    const std::string mark = "~" + std::to_string(k);
    if (k < 1 || mark.size() >= kStemLength) return "";
    const size_t dot = name.find('.');
    const std::string stem = name.substr(0, dot);
    const std::string rest = dot == std::string::npos ? "" : name.substr(dot);
    // The longer the mark, the shorter the stem: "RESPONSE.DES" with K 12 keeps five characters
    // and gives "RESPO~12.DES".
    std::string beside = stem.substr(0, kStemLength - mark.size()) + mark + rest;
    // A name that ends in the mark already ("ABCD~999.DES" for K 999) is cut one further.
    if (ascii_upper(beside) == ascii_upper(name)) beside = stem.substr(0, kStemLength - mark.size() - 1) + mark + rest;
    return beside;
}

}  // namespace classroom::server
