// kalvemont-csv, the design file's worksheet as comma-separated values: any file the decoder
// accepts becomes a table (none only when no column is used), and each cell's number, as
// written, reads back as the value the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "design_table.h"
#include "formats/csv_writer.h"
#include "formats/design_file.h"
#include "formats/real48.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    formats::DesignFile file;
    if (!formats::decode_design_file(bytes, file)) return 0;
    const std::string table = kalvemont_csv::design_table_csv(file);
    if (!file.cells.empty()) FUZZ_CHECK(!table.empty());
    if (!table.empty()) FUZZ_CHECK(table.size() >= 2 && table.compare(table.size() - 2, 2, "\r\n") == 0);
    for (const formats::CellRecord& cell : file.cells) {
        const double shown = formats::shortest_real48_decimal(cell.value);
        FUZZ_CHECK(formats::encode_real48(shown) == formats::encode_real48(cell.value));
        const std::string text = formats::csv_number(shown);
        FUZZ_CHECK(std::strtod(text.c_str(), nullptr) == shown);
    }
    return 0;
}
