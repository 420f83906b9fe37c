// The teacher's tool's walk of a submissions folder: the input names entries made in a
// scratch folder (one a line, "folder/file" one level deep) and, on its first line, the
// student's full name, whose DOS name is looked for. A line starting with '>' makes a link
// to a file outside the submissions, '}' a link to a folder outside, '|' a FIFO; any other
// line a plain file. Every entry found lies in the submissions folder or one folder below
// it, reading it never gives the bytes of anything outside (no link is followed) and never
// waits (a FIFO has no writer), and a plain file directly in it is found exactly when its
// name holds the DOS name as a word of its own, by a rule written here independently.
#include <sys/stat.h>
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

#include "fuzz_check.h"
#include "host_files.h"
#include "roster.h"
#include "submissions.h"

namespace {

namespace fs = std::filesystem;

std::string root;
const std::string kOutsideBytes = "outside the submissions";

// A name the scratch folder can hold: no folder part, not "." or "..", at most 64 bytes.
bool usable(const std::string& name) {
    return !name.empty() && name.size() <= 64 && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

// The rule for a file directly in the folder: some run of letters and digits of the name,
// in capitals, is the stem.
bool holds_stem_as_word(const std::string& name, const std::string& stem) {
    std::string word;
    for (size_t i = 0; i <= name.size(); ++i) {
        const unsigned char c = i < name.size() ? static_cast<unsigned char>(name[i]) : 0;
        if (i < name.size() && std::isalnum(c)) {
            word += static_cast<char>(std::toupper(c));
        } else {
            if (!word.empty() && word == stem) return true;
            word.clear();
        }
    }
    return false;
}

void make_entry(const fs::path& path, char kind, const std::string& line) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) return;
    switch (kind) {
        case '>': fs::create_symlink(fs::path(root) / "outside" / "secret.des", path, ec); return;
        case '}': fs::create_symlink(fs::path(root) / "outside", path, ec); return;
        case '|': ::mkfifo(path.c_str(), 0600); return;
        default: std::ofstream(path) << line;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = (fs::temp_directory_path() / "kalvemont-fuzz-class-XXXXXX").string();
    if (!::mkdtemp(root.data())) std::abort();
    fs::create_directory(fs::path(root) / "outside");
    std::ofstream(fs::path(root) / "outside" / "secret.des") << kOutsideBytes;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 2048) return 0;
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    if (lines.size() > 24) return 0;
    const std::string full_name = lines[0];
    const std::string stem = classroom::dos_stems({full_name})[0];

    const fs::path folder = fs::path(root) / "in";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directory(folder, ec);
    std::vector<std::string> top_files;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        char kind = 0;
        if (!line.empty() && (line[0] == '>' || line[0] == '}' || line[0] == '|')) {
            kind = line[0];
            line.erase(0, 1);
        }
        const size_t slash = line.find('/');
        const std::string first = line.substr(0, slash);
        if (!usable(first)) continue;
        if (slash == std::string::npos) {
            if (fs::exists(fs::symlink_status(folder / first, ec))) continue;
            make_entry(folder / first, kind, line);
            if (kind == 0) top_files.push_back(first);
        } else {
            const std::string second = line.substr(slash + 1);
            if (!usable(second)) continue;
            const fs::file_status status = fs::symlink_status(folder / first, ec);
            if (fs::exists(status) && !fs::is_directory(status)) continue;
            fs::create_directory(folder / first, ec);
            make_entry(folder / first / second, kind, line);
        }
    }

    const classroom::HandIns hand_ins = classroom::assign_hand_ins(folder, {{full_name, stem, stem + ".SIM"}});
    const std::vector<fs::path>& found = hand_ins.files[0];
    for (const fs::path& path : found) {
        const fs::path parent = path.parent_path();
        FUZZ_CHECK(parent == folder || parent.parent_path() == folder);
        // Read as grading reads a hand-in: a link or FIFO is refused, nothing outside is read.
        std::string bytes;
        const classroom::ReadResult read = classroom::read_whole_file(path, bytes, classroom::AtALink::Refuse);
        FUZZ_CHECK(bytes != kOutsideBytes);
        FUZZ_CHECK((read == classroom::ReadResult::Ok) == fs::is_regular_file(fs::symlink_status(path, ec)));
    }
    for (const std::string& name : top_files) {
        const bool listed = std::find(found.begin(), found.end(), folder / name) != found.end();
        FUZZ_CHECK(listed == (holds_stem_as_word(name, stem) && hand_ins.class_choice != folder / name));
        // Each top-level file is the student's, the teacher's choice file, or unassigned.
        const bool unassigned = std::any_of(hand_ins.unassigned.begin(), hand_ins.unassigned.end(),
                                            [&](const classroom::Unassigned& u) { return u.path == folder / name; });
        FUZZ_CHECK(listed + unassigned + (hand_ins.class_choice == folder / name) == 1);
    }
    return 0;
}
