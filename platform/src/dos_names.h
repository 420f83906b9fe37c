// DOS file-name patterns, as file searches match them.
#pragma once

namespace pcsim::detail {

// A DOS wildcard match without regard to case: '*' any run of characters, '?' one.
bool wildcard(const char* pattern, const char* name);

}  // namespace pcsim::detail
