#include "core/pending_commands.h"

namespace vantor {

void open_menus() {}

void menu_key(const Key& /*key*/) {}

void recalculation_key() {}

void read_data_file() {}

bool load_design() { return false; }

bool build_central_composite(const std::string& /*definition_file*/) { return false; }

}  // namespace vantor
