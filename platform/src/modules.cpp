/*
 * Finds a module's library file in a list of folders, opens it and hands back the address of one
 * symbol in it. module_folders gives the list and module_entry takes the first folder that has the
 * file.
 */
#include "modules.h"

#include <dlfcn.h>
#include <vector>

#include "suite_files.h"

#ifndef PCSIM_INSTALLED_MODULE_FOLDER
#error "PCSIM_INSTALLED_MODULE_FOLDER: the installed module folder relative to the installed executables"
#endif

namespace pcsim::detail {
namespace {

std::vector<std::string> module_folders(const std::string& chosen) {
    if (!chosen.empty()) return {chosen};
    const std::string here = executable_folder();
    return {here, here + "/" + PCSIM_INSTALLED_MODULE_FOLDER};
}

}  // namespace

void* module_entry(const std::string& name, const char* symbol, const std::string& folder_setting, std::string* why) {
    const std::string file = name + ".so";
    std::string looked;
    for (const std::string& folder : module_folders(folder_setting)) {
        const std::string path = folder + "/" + file;
        looked += (looked.empty() ? "" : ", ") + folder;
        // Only a missing file moves the search on; a file that is there but cannot be opened, or
        // lacks the symbol, ends it with the reason.
        if (!is_regular_file(path)) continue;
        // RTLD_LOCAL: the module's own names stay its own; it is asked for its entry alone.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            // Kept in a variable because dlerror clears its message once read, and a second call
            // would give null.
            const char* error = ::dlerror();
            *why = "cannot open " + path + ": " + (error ? error : "unknown error");
            return nullptr;
        }
        void* entry = ::dlsym(module, symbol);
        if (!entry) *why = path + " is not the suite's " + name + " module (it has no " + symbol + ")";
        return entry;
    }
    *why = "the module " + file + " is missing (looked in " + looked + "; PCSIM_MODULES names its folder)";
    return nullptr;
}

}  // namespace pcsim::detail
