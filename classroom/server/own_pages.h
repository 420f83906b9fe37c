// The server's own pages (classroom/server/pages), built into the program by CMake.
#pragma once

#include <cstddef>
#include <string>

namespace classroom::server {

struct OwnPage {
    const char* name;  // the file's name in pages/
    const unsigned char* bytes;
    size_t size;
};

// None when there is no such page.
const OwnPage* find_own_page(const std::string& name);

}  // namespace classroom::server
