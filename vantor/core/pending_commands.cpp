#include "core/pending_commands.h"

#include "core/menu_handlers.h"

namespace vantor {

void draw_graphs() { option_not_available(); }

void analyze_effects(char /*statistic*/) { option_not_available(); }

bool build_central_composite(const std::string& /*definition_file*/) { return false; }

}  // namespace vantor
