#include "printing/print_target.h"

namespace pcsim::detail {

std::unique_ptr<PrintTarget> make_print_target(const std::string& setting) {
    if (!setting.empty() && setting[0] == '|') return make_command_print_target(setting.substr(1));
    return make_file_print_target(setting);
}

}  // namespace pcsim::detail
