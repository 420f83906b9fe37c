// The keys of the custom worksheet while the cursor has the keyboard: what differs from the
// design worksheets (every cell takes a number and Del, Ctrl+T imports at the cursor, its
// own help box); every other key goes the common way.
#pragma once

#include "core/state.h"

namespace vantor {

// Writes sheet, design, view, menus and column_rules.
void custom_cursor_key(const Key& key);

}  // namespace vantor
