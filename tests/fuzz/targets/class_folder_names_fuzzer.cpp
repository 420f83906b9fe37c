// The class server's file names: any text is a DOS name of a server folder or not, and the
// names a save beside a newer version takes are DOS names too, each different from the name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "folder_names.h"
#include "fuzz_check.h"

using namespace classroom::server;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64) return 0;
    const std::string name(reinterpret_cast<const char*>(data), size);
    if (!valid_folder_name(name)) return 0;
    FUZZ_CHECK(name.find_first_of("/\\") == std::string::npos);
    for (int k : {1, 9, 10, 999, 999999}) {
        const std::string beside = conflict_name(name, k);
        FUZZ_CHECK(valid_folder_name(beside));
        FUZZ_CHECK(beside != name);
        FUZZ_CHECK(beside.find("~" + std::to_string(k)) != std::string::npos);
    }
    FUZZ_CHECK(conflict_name(name, 10000000).empty());
    return 0;
}
