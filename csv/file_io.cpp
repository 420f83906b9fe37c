/*
 * Reads a file through host::read_file and turns each outcome into true or a short reason that can
 * follow "cannot read NAME: ".
 */
#include "file_io.h"

#include <cstring>

#include "host/read_file.h"

namespace kalvemont_csv {

bool read_file(const std::string& path, size_t limit, std::string& bytes, std::string& error, Accept accept) {
    int open_error = 0;
    // open_error carries an errno value that is used only for OpenFailed; the other outcomes have
    // fixed wording.
    switch (host::read_file(path, limit, bytes, host::ReadRules{accept == Accept::RegularOnly, true}, &open_error)) {
        case host::ReadOutcome::Read: return true;
        case host::ReadOutcome::OpenFailed: error = std::strerror(open_error); break;
        case host::ReadOutcome::Folder: error = "it is a folder"; break;
        case host::ReadOutcome::NotRegular: error = "it is not a regular file"; break;
        case host::ReadOutcome::TooLarge: error = "it is too large"; break;
        case host::ReadOutcome::Link:
        case host::ReadOutcome::ReadFailed: error = "it cannot be read"; break;
    }
    return false;
}

}  // namespace kalvemont_csv
