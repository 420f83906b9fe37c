#include "file_io.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kalvemont_csv {
namespace {

namespace fs = std::filesystem;

std::string reason(int error_number) { return std::strerror(error_number); }

}  // namespace

bool read_file(const std::string& path, size_t limit, std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = reason(errno);
        return false;
    }
    std::vector<char> buffer(limit + 1);
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (in.bad()) {
        // A folder opens but cannot be read.
        error = fs::is_directory(path) ? "it is a folder" : "it cannot be read";
        return false;
    }
    const size_t got = static_cast<size_t>(in.gcount());
    if (got > limit) {
        error = "it is too large";
        return false;
    }
    bytes.assign(buffer.data(), got);
    return true;
}

}  // namespace kalvemont_csv
