/*
 * Answers each of these commands with option_not_available; the statistic is ignored.
 */
#include "core/pending_commands.h"

#include "core/menu_handlers.h"

namespace vantor {

void draw_graphs() { option_not_available(); }

void analyze_effects(char /*statistic*/) { option_not_available(); }

}  // namespace vantor
