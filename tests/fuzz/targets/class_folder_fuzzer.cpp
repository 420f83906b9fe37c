// The teacher's tool's walk of a submissions folder: the input names files and folders made
// in a scratch folder (one a line, "folder/file" one level deep) and, on its first line,
// the student's full name, whose DOS name is looked for. Every file found lies in the
// submissions folder or one folder below it, and a file directly in it is found exactly
// when its name holds the DOS name as a word of its own.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "roster.h"
#include "submissions.h"

namespace {

namespace fs = std::filesystem;

std::string root;

// A name the scratch folder can hold: no folder part, not "." or "..", at most 64 bytes.
bool usable(const std::string& name) {
    return !name.empty() && name.size() <= 64 && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = (fs::temp_directory_path() / "kalvemont-fuzz-class-XXXXXX").string();
    if (!::mkdtemp(root.data())) std::abort();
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
        const std::string& line = lines[i];
        const size_t slash = line.find('/');
        const std::string first = line.substr(0, slash);
        if (!usable(first)) continue;
        if (slash == std::string::npos) {
            if (fs::exists(folder / first, ec)) continue;
            std::ofstream(folder / first) << line;
            top_files.push_back(first);
        } else {
            const std::string second = line.substr(slash + 1);
            if (!usable(second)) continue;
            if (fs::exists(folder / first, ec) && !fs::is_directory(folder / first, ec)) continue;
            fs::create_directory(folder / first, ec);
            if (!fs::exists(folder / first / second, ec)) std::ofstream(folder / first / second) << line;
        }
    }

    const std::vector<fs::path> found = classroom::student_files(folder, stem, full_name);
    for (const fs::path& path : found) {
        const fs::path parent = path.parent_path();
        FUZZ_CHECK(parent == folder || parent.parent_path() == folder);
        FUZZ_CHECK(fs::is_regular_file(path, ec));
    }
    for (const std::string& name : top_files) {
        const bool listed = std::find(found.begin(), found.end(), folder / name) != found.end();
        FUZZ_CHECK(listed == classroom::names_stem(name, stem));
    }
    return 0;
}
