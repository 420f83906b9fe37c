// vantor's data-file import (plain, comma, semicolon and tab separated text): the first two
// bytes say how many numbers the response block wants (as many as 50 runs of 80
// replicates), the rest is the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int count = (data[0] | data[1] << 8) % 4001;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<double> values;
    bool header_skipped = false;
    const vantor::DataBlock result = vantor::parse_data_block(text, count, values, &header_skipped);
    if (result == vantor::DataBlock::complete)
        FUZZ_CHECK(static_cast<int>(values.size()) == count);
    else
        FUZZ_CHECK(static_cast<int>(values.size()) < count);
    for (double v : values) FUZZ_CHECK(std::isfinite(v));
    return 0;
}
