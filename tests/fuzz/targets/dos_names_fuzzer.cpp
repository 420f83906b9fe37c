// DOS file-name rules of the PC layer: wildcard patterns against names (compared with a
// plain table-filling matcher), names looked up without regard to case, and pattern searches
// in a folder of a few files.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dos_names.h"
#include "fuzz_check.h"
#include "pcsim/files.h"

namespace {

namespace fs = std::filesystem;

const char* const kFolderFiles[] = {"Data.DES", "lower.dat", "UPPER.TXT", "a.b.c", "noext"};
std::string folder;

bool same_letter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Whether the whole name matches the pattern, by the table of which prefixes match which.
bool reference_match(const std::string& pattern, const std::string& name) {
    std::vector<std::vector<bool>> m(pattern.size() + 1, std::vector<bool>(name.size() + 1, false));
    m[0][0] = true;
    for (size_t p = 1; p <= pattern.size(); ++p) {
        const char c = pattern[p - 1];
        for (size_t n = 0; n <= name.size(); ++n) {
            if (c == '*')
                m[p][n] = m[p - 1][n] || (n > 0 && m[p][n - 1]);
            else
                m[p][n] = n > 0 && m[p - 1][n - 1] && (c == '?' || same_letter(c, name[n - 1]));
        }
    }
    return m[pattern.size()][name.size()];
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A C string: what a NUL would end anyway is cut there.
std::string c_string(const uint8_t* data, size_t size) {
    std::string s(reinterpret_cast<const char*>(data), size);
    return s.substr(0, s.find('\0'));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = (fs::temp_directory_path() / "kalvemont-fuzz-names-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    for (const char* name : kFolderFiles) std::ofstream(folder + "/" + name) << name;
    fs::create_directory(folder + "/Folder.DES");  // a folder is never a file found
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 600) return 0;
    // The first byte splits the rest into a pattern and a name.
    const size_t split = std::min<size_t>(data[0] % 64, size - 1);
    const std::string pattern = c_string(data + 1, split);
    const std::string name = c_string(data + 1 + split, size - 1 - split);

    FUZZ_CHECK(pcsim::detail::wildcard(pattern.c_str(), name.c_str()) == reference_match(pattern, name));
    pcsim::valid_file_name(name);

    // Looked up in the folder of a few files, and back where libFuzzer keeps its own.
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    const bool plain_name = name.find_first_of("/\\") == std::string::npos;
    if (plain_name && !name.empty() && name != "." && name != "..") {
        // As typed, or the one entry of the folder that differs from it in case only.
        const std::string path = pcsim::dos_path(name);
        FUZZ_CHECK(path == name || (lower(path) == lower(name) && fs::exists(path)));
    }
    if (pattern.find_first_of("/\\") == std::string::npos) {
        const std::string mask = pattern == "*.*" ? "*" : pattern;
        std::vector<std::string> expected;
        for (const char* file : kFolderFiles)
            if (reference_match(mask, file)) expected.push_back(file);
        std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
            return lower(a) != lower(b) ? lower(a) < lower(b) : a < b;
        });
        FUZZ_CHECK(pcsim::find_files(pattern) == expected);
    }
    fs::current_path(previous);
    return 0;
}
