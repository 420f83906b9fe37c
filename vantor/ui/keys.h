// Reading keys as pairs: an ordinary character, or a zero followed by the scan code.
#pragma once

#include "core/state.h"

namespace vantor {

Key read_key();
inline bool is_key(const Key& k, int character) { return !k.extended && k.code == character; }
inline bool is_scan(const Key& k, int scan) { return k.extended && k.code == scan; }

}  // namespace vantor
