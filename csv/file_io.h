// Reading a whole file on the host, for kalvemont-csv (host/read_file.h reads it,
// host/replace_file.h writes one).
#pragma once

#include <cstddef>
#include <string>

namespace kalvemont_csv {

// What read_file accepts at the path.
enum class Accept {
    AnyFile,      // a regular file, or a pipe or device read as it comes (up to the limit)
    RegularOnly,  // a regular file; anything else is refused without waiting on it
};

// Reads the file at `path` into `bytes`. False, with the reason in `error`, when it cannot
// be opened or read or holds more than `limit` bytes (a regular file is refused by its size
// before it is read; a device or a wrong file given by mistake is not read without end).
bool read_file(const std::string& path, size_t limit, std::string& bytes, std::string& error,
               Accept accept = Accept::AnyFile);

}  // namespace kalvemont_csv
