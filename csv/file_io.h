// Reading a whole file on the host (host/replace_file.h writes one).
#pragma once

#include <cstddef>
#include <string>

namespace kalvemont_csv {

// Reads the file at `path` into `bytes`. False, with the reason in `error`, when it cannot
// be opened or read or holds more than `limit` bytes (a device or a wrong file given by
// mistake is not read without end).
bool read_file(const std::string& path, size_t limit, std::string& bytes, std::string& error);

}  // namespace kalvemont_csv
