// vantor's reader of the central composite definition file ("ff4.def"): what it accepts
// fits the worksheet with ten centre points and two axial runs a factor.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/state.h"
#include "design/central_composite.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vantor::CodedRuns part;
    if (!vantor::parse_definition(text, part)) return 0;
    FUZZ_CHECK(part.runs >= 1 && part.factors >= 1 && part.factors <= vantor::kMaxArrayCols);
    FUZZ_CHECK(part.runs + 10 + 2 * part.factors <= vantor::kSheetRows);
    for (int r = 1; r <= part.runs; ++r)
        for (int f = 1; f <= part.factors; ++f) FUZZ_CHECK(part.levels[r][f] >= -1 && part.levels[r][f] <= 1);
    return 0;
}
